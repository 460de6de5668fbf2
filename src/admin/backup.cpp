/*
 * Hands a backup request to the platform's placeholder macro, by name.
 */
#include "admin/backup.h"

#include "platform/placeholder.h"

namespace qo {

void SalvataggioPeriodico(bool manuale) {
  QO_NON_ANCORA_COSTRUITO("SalvataggioPeriodico");
}

}  // namespace qo
