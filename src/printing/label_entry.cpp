#include "platform/placeholder.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void StampaEtichette(RecArchivio* archivio, bool stampa, bool chiediPrima, bool documento,
                     bool schedaTestata, bool singolo, bool controllaArchivio) {
  QO_NON_ANCORA_COSTRUITO("StampaEtichette", archivio, stampa, chiediPrima, documento,
                          schedaTestata, singolo, controllaArchivio);
}

}  // namespace qo
