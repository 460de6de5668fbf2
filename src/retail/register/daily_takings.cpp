#include "retail/register/daily_takings.h"

namespace qo {

bool ApriRiepilogoIncassi() {
  return false;
}

}  // namespace qo
