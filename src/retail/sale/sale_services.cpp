#include "retail/sale/sale_services.h"

#include "retail/sale/sale_window.h"

namespace qo {

void CreaPaginaStampaVendita(FinestraVendita&) {}
void StampaVendita(FinestraVendita&) {}
void StampaVenditaTesto(FinestraVendita&) {}
bool StampaVenditaModulo(FinestraVendita&, bool, bool) {
  return false;
}
QString NomeModuloVendita(const FinestraVendita&) {
  return QString();
}
void AnteprimaVenditaModulo(FinestraVendita&) {}
void PdfVendita(FinestraVendita&) {}
void MostraSceltaModulo(FinestraVendita&) {}
void ConvertiLireEuro(FinestraVendita&, bool) {}
void AssegnaTotale(FinestraVendita&) {}
void LanciaProduzioneVendita(FinestraVendita&, bool) {}
void ApplicaParametriVendita(FinestraVendita&) {}
void SalvaParametriVendita(FinestraVendita&) {}
void AggiornaComandiVendita(FinestraVendita&) {}
int PaginaAttivaVendita(const FinestraVendita&) {
  return 1;
}
bool PaginaTouchAttiva(const FinestraVendita& f) {
  const int p = PaginaAttivaVendita(f);
  return p == 6 || p == 7 || p == 9;
}
void UsaPrezzoListinoVendita(FinestraVendita&, int) {}
void CategoriaArticoloVendita(FinestraVendita&, int) {}
void AggiornaEtichetteCategorieVendita(FinestraVendita&) {}
void CatalogoFotoVendita(FinestraVendita&) {}
void MostraFotoVendita(FinestraVendita&) {}
void DistintaBaseVendita(FinestraVendita&) {}

}  // namespace qo
