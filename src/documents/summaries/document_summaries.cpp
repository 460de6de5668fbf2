/*
 * Keeps two global integers that hold their last value until AzzeraStatoRiepiloghi zeroes both;
 * the two operations pass their arguments to QO_NON_ANCORA_COSTRUITO.
 */
#include "documents/summaries/document_summaries.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

int AzioneFE = 0;
int SottoModoFE = 0;

void AzzeraStatoRiepiloghi() {
  AzioneFE = 0;
  SottoModoFE = 0;
}

void ApriRiepilogo(int tipoDocumento, int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogo", tipoDocumento, modo);
}

void CreaMappaAnagrafiche(RecArchivio* archivio, bool daRiepilogo) {
  QO_NON_ANCORA_COSTRUITO("CreaMappaAnagrafiche", archivio, daRiepilogo);
}

}  // namespace qo
