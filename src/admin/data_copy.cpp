#include "admin/data_tools.h"

#include "platform/placeholder.h"

namespace qo {

void ApriEsportaArchivi() {
  QO_NON_ANCORA_COSTRUITO("ApriEsportaArchivi");
}

bool ApriRipristinaArchivi() {
  QO_NON_ANCORA_COSTRUITO("ApriRipristinaArchivi");
  return false;
}

bool ApriCopiaDatiAssistenza() {
  QO_NON_ANCORA_COSTRUITO("ApriCopiaDatiAssistenza");
  return false;
}

}  // namespace qo
