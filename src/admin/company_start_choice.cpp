#include "admin/company_start_choice.h"

#include "platform/placeholder.h"

namespace qo {

bool ChiediAziendaAllAvvio() {
  QO_NON_ANCORA_COSTRUITO("ChiediAziendaAllAvvio");
  return false;
}

}  // namespace qo
