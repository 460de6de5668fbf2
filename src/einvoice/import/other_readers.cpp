#include "einvoice/import/other_readers.h"

#include "documents/store/document.h"
#include "platform/placeholder.h"

namespace qo {

bool LeggiDocumentoCsv(RecArchivio* registro, bool& nuovaControparte, const QString& file) {
  QO_NON_ANCORA_COSTRUITO("LeggiDocumentoCsv", registro != nullptr, nuovaControparte, file);
  return false;
}

bool EsportaDocumentoCsv(const Documento& doc, const QString& file, bool& istruzioni) {
  QO_NON_ANCORA_COSTRUITO("EsportaDocumentoCsv", doc.Numero, file, istruzioni);
  return false;
}

void ParametriImportazioneCsv(int tipo) {
  QO_NON_ANCORA_COSTRUITO("ParametriImportazioneCsv", tipo);
}

}  // namespace qo
