#include "registry/windows/categories_window.h"

#include "platform/placeholder.h"

namespace qo {

void PersonalizzaCategorie(int tipo) {
  QO_NON_ANCORA_COSTRUITO("PersonalizzaCategorie", tipo);
}

}  // namespace qo
