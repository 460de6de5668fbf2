#include "exchange/edi_formats.h"

#include "platform/placeholder.h"

namespace qo {

int FormatoEdi = 0;

bool DatiMittenteEuritmo() {
  QO_NON_ANCORA_COSTRUITO("DatiMittenteEuritmo");
  return false;
}

void AzzeraStatoScambio() {
  FormatoEdi = 0;
}

}  // namespace qo
