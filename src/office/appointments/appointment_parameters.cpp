#include "office/office_windows.h"

#include "platform/placeholder.h"

namespace qo {

bool ApriParametriAgenda(bool riempiPredefiniti) {
  QO_NON_ANCORA_COSTRUITO("ApriParametriAgenda", riempiPredefiniti);
  return false;
}

}  // namespace qo
