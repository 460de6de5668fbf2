#include "printing/registry_printing.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void StampaAnagraficaSelezionati(RecArchivio* archivio, int tipo) {
  QO_NON_ANCORA_COSTRUITO("StampaAnagraficaSelezionati", archivio, tipo);
}

void StampaEtichette(RecArchivio* archivio, bool stampa, bool chiediPrima, bool documento,
                     bool schedaTestata, bool singolo, bool controllaArchivio) {
  QO_NON_ANCORA_COSTRUITO("StampaEtichette", archivio, stampa, chiediPrima, documento,
                          schedaTestata, singolo, controllaArchivio);
}

void StampaModuloArchivio(RecArchivio* archivio, bool stampa, bool chiediSelezione) {
  QO_NON_ANCORA_COSTRUITO("StampaModuloArchivio", archivio, stampa, chiediSelezione);
}

}  // namespace qo
