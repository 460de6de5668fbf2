#include "retail/register/receipt_window.h"

#include "retail/register/serial_register.h"

namespace qo {

void AzzeraStatoRegistratoreCassa() {
  ChiusoDaAnteprima = false;
  AzzeraStatoPortaRegistratore();
}

bool StampaScontrinoFiscale(StatoVendita&, const RigheDocumento&, const QString&, const QString&,
                            const QString&, int&, int) {
  return false;
}

}  // namespace qo
