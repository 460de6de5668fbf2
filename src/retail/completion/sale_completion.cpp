#include "retail/completion/sale_completion.h"

#include "platform/placeholder.h"

namespace qo {

int ContabilizzaVenditeOffLine() {
  QO_NON_ANCORA_COSTRUITO("ContabilizzaVenditeOffLine");
  return 0;
}

}  // namespace qo
