#include "admin/registry_tools.h"
#include "admin/start_services.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void OrdinaArchivio(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("OrdinaArchivio", archivio);
}

void OrdinaElementiArchivio(RecArchivio* archivio, int campo1, int campo2, bool interattivo,
                            bool crescente) {
  QO_NON_ANCORA_COSTRUITO("OrdinaElementiArchivio", archivio, campo1, campo2, interattivo,
                          crescente);
}

}  // namespace qo
