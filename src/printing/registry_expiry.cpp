#include "printing/registry_expiry.h"

#include "platform/placeholder.h"

namespace qo {

void ControllaScadenzeArchivio(RecArchivio* archivio, int silenzioso) {
  QO_NON_ANCORA_COSTRUITO("ControllaScadenzeArchivio");
}

}  // namespace qo
