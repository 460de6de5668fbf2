#include "admin/registry_tools.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

bool ParametriArchivio(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("ParametriArchivio", archivio);
  return false;
}

}  // namespace qo
