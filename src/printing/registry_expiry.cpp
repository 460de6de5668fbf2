#include "printing/registry_expiry.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void ControllaScadenzeArchivio(RecArchivio* archivio, int silenzioso) {
  QO_NON_ANCORA_COSTRUITO("ControllaScadenzeArchivio", archivio, silenzioso);
}

}  // namespace qo
