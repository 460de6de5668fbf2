#include "exchange/summary_export.h"

#include "documents/store/document_lists.h"
#include "platform/placeholder.h"

namespace qo {

void ApriEsportaRiepilogo(const ElemElencoDoc* lista, const QString& titolo) {
  QO_NON_ANCORA_COSTRUITO("ApriEsportaRiepilogo", ContaElemElenco(lista), titolo);
}

}  // namespace qo
