#include "office/state_reset.h"

#include "office/mail/mail_sending.h"

namespace qo {

void AzzeraStatoUfficio() {
  AzzeraStatoPosta();
}

}  // namespace qo
