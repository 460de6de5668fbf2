/*
 * Passes its name to QO_NON_ANCORA_COSTRUITO, then answers false on each call.
 */
#include "admin/backup_state.h"

#include "platform/placeholder.h"

namespace qo {

bool SalvataggioDovuto() {
  QO_NON_ANCORA_COSTRUITO("SalvataggioDovuto");
  return false;
}

}  // namespace qo
