#include "admin/registry_tools.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void ApriImportaDati(RecArchivio* archivio, int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriImportaDati", archivio, modo);
}

}  // namespace qo
