#include "einvoice/deadline_check.h"

#include "platform/placeholder.h"

namespace qo {

void ControlloInvioFatture(int automatico) {
  QO_NON_ANCORA_COSTRUITO("ControlloInvioFatture", automatico);
}

}  // namespace qo
