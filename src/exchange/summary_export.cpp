/*
 * Turns the summary's linked list into a vector of year, series and number, in list order; a null
 * list gives an empty vector.
 */
#include "exchange/summary_export.h"

#include "documents/store/document_lists.h"
#include "exchange/fieldexport/summary_export_window.h"

namespace qo {

void ApriEsportaRiepilogo(int tipo, const ElemElencoDoc* lista, const QString& titolo) {
  std::vector<DocumentoRiepExp> documenti;
  for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ)
    documenti.push_back({e->Anno, e->Bollettario, e->NumDoc});
  ApriEsportaRiepilogo(tipo, documenti, titolo);
}

}  // namespace qo
