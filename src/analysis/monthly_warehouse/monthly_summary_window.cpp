#include "analysis/analysis_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriRiepilogoMensileMagazzino() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoMensileMagazzino");
}

}  // namespace qo
