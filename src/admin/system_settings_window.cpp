#include "admin/system_settings_window.h"

#include "platform/placeholder.h"

namespace qo {

void ApriDatiSistema(int pagina) {
  QO_NON_ANCORA_COSTRUITO("ApriDatiSistema", pagina);
}

}  // namespace qo
