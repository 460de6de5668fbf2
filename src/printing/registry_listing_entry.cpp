#include "platform/placeholder.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void StampaAnagraficaSelezionati(RecArchivio* archivio, int tipo) {
  QO_NON_ANCORA_COSTRUITO("StampaAnagraficaSelezionati", archivio, tipo);
}

}  // namespace qo
