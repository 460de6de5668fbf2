#include "platform/placeholder.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void StampaModuloArchivio(RecArchivio* archivio, bool stampa, bool chiediSelezione) {
  QO_NON_ANCORA_COSTRUITO("StampaModuloArchivio", archivio, stampa, chiediSelezione);
}

}  // namespace qo
