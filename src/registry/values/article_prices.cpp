#include "registry/values/article_prices.h"

#include "platform/placeholder.h"

namespace qo {

int CampoArticoloColonnaAgg(int colonna) {
  QO_NON_ANCORA_COSTRUITO("CampoArticoloColonnaAgg");
  if (colonna >= 1 && colonna <= 6) return 72 + colonna;
  if (colonna >= 7 && colonna <= 11) return 82 + colonna;
  return 94;
}

}  // namespace qo
