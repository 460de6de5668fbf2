#include "cashjournal/journal_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriRiepilogoPrimaNota() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoPrimaNota");
}

}  // namespace qo
