#include "admin/registry_tools.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void PersonalizzazioneAnagrafica(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("PersonalizzazioneAnagrafica", archivio);
}

}  // namespace qo
