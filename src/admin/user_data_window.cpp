#include "admin/user_data_window.h"

#include "platform/placeholder.h"

namespace qo {

void ApriFinestraDatiUtente(int modo, int flag) {
  QO_NON_ANCORA_COSTRUITO("ApriFinestraDatiUtente");
}

}  // namespace qo
