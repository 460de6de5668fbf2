#include "admin/archive_check.h"

#include "platform/placeholder.h"

namespace qo {

void ControlloIntegritaArchivi(int utente) {
  QO_NON_ANCORA_COSTRUITO("ControlloIntegritaArchivi", utente);
}

}  // namespace qo
