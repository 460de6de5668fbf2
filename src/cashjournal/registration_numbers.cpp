#include "cashjournal/registration_numbers.h"

#include "cashjournal/active_account.h"
#include "cashjournal/movement_codes.h"
#include "platform/placeholder.h"

#include <QtGlobal>

namespace qo {

int NumProgrPNota = 1000;
int NumProgrPNota2 = 1000;

void AzzeraStatoPrimaNota() {
  NumProgrPNota = 1000;
  NumProgrPNota2 = 1000;
  AzzeraStatoContoAttivo();
  AzzeraStatoCodiciMovimento();
}

void LoadNumProgrPNota(bool forza) {
  QO_NON_ANCORA_COSTRUITO("LoadNumProgrPNota");
  Q_UNUSED(forza);
}

void SaveNumProgrPNota(bool flag) {
  QO_NON_ANCORA_COSTRUITO("SaveNumProgrPNota");
  Q_UNUSED(flag);
}

}  // namespace qo
