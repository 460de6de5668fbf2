#include "registry/windows/categories.h"

#include "platform/placeholder.h"

namespace qo {

// The category tables are not read yet: the number alone.
QString CategoriaNumNome(int tipo, int n) {
  QO_NON_ANCORA_COSTRUITO("CategoriaNumNome");
  return n == 0 ? QString() : QString::number(n);
}

}  // namespace qo
