/*
 * Tests the box's own hidden flag and tick; a hidden parent does not matter.
 */
#include "foundation/windows/control_states.h"

#include <QCheckBox>

namespace qo {

bool SpuntaAttiva(const QCheckBox& casella) {
  return !casella.isHidden() && casella.isChecked();
}

}  // namespace qo
