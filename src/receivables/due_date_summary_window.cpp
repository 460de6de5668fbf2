#include "receivables/due_date_register.h"

#include "platform/placeholder.h"

namespace qo {

void ApriRiepilogoScadenze() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoScadenze");
}

}  // namespace qo
