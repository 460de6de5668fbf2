#include "admin/registry_tools.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void ModificaRapidaAnagrafica(RecArchivio* archivio, bool serie) {
  QO_NON_ANCORA_COSTRUITO("ModificaRapidaAnagrafica", archivio, serie);
}

}  // namespace qo
