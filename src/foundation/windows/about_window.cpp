/*
 * Hands the name of MostraVersione to the platform layer's placeholder macro.
 */
#include "foundation/windows/about_window.h"

#include "platform/placeholder.h"

namespace qo {

void MostraVersione() {
  QO_NON_ANCORA_COSTRUITO("MostraVersione");
}

}  // namespace qo
