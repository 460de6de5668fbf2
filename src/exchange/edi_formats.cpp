#include "exchange/edi_formats.h"

#include "platform/placeholder.h"

namespace qo {

int FormatoEdi = 0;

void ApriListaTracciatiDaMenu(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriListaTracciatiDaMenu", tipoDocumento);
}

bool DatiMittenteEuritmo() {
  QO_NON_ANCORA_COSTRUITO("DatiMittenteEuritmo");
  return false;
}

void AzzeraStatoScambio() {
  FormatoEdi = 0;
}

}  // namespace qo
