#include "einvoice/import/other_readers.h"

#include "platform/placeholder.h"

namespace qo {

bool LeggiDocumentoCsv(RecArchivio* registro, bool& nuovaControparte, const QString& file) {
  QO_NON_ANCORA_COSTRUITO("LeggiDocumentoCsv", registro != nullptr, nuovaControparte, file);
  return false;
}

void ParametriImportazioneCsv(int tipo) {
  QO_NON_ANCORA_COSTRUITO("ParametriImportazioneCsv", tipo);
}

}  // namespace qo
