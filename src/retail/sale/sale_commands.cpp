#include "retail/sale/sale_commands.h"

#include "retail/sale/sale_window.h"

namespace qo {

void CreaComandiVendita(FinestraVendita&) {}
void AggiornaStatoComandiVendita(FinestraVendita&) {}
void InserisciRigaVendita(FinestraVendita&) {}
void CancellaRigaVendita(FinestraVendita&) {}
void ResoMerceRigaVendita(FinestraVendita&) {}
void AzzeraTuttoVendita(FinestraVendita& f) {
  f.AzzeraTuttoClick();
}
void AzzeraRigheVendita(FinestraVendita&) {}
void ScaricaVenditaSenzaDomanda(FinestraVendita& f) {
  f.AggiornaClick(false);
}
void RicercaClienteVendita(FinestraVendita&) {}
void EmettiDocumentoVendita(FinestraVendita&, int) {}
void StampaScontrinoVendita(FinestraVendita&) {}
void AggiornaComandiRegistratore(FinestraVendita&) {}

}  // namespace qo
