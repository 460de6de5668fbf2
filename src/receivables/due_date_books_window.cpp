#include "receivables/due_date_register.h"

#include "platform/placeholder.h"

namespace qo {

void ApriGestioneScadenzari() {
  QO_NON_ANCORA_COSTRUITO("ApriGestioneScadenzari");
}

}  // namespace qo
