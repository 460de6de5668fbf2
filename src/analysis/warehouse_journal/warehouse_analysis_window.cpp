#include "analysis/analysis_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriAnalisiMagazzino() {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiMagazzino");
}

}  // namespace qo
