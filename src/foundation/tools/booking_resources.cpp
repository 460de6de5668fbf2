/*
 * Holds the appointment book's shared state in plain globals, with accessors that check the
 * resource number and routines that restore or complete the values.
 */
#include "foundation/tools/booking_resources.h"

namespace qo {

// One element longer than the number of resources, so a resource number is used directly as the
// index.
std::array<QString, NumeroRisorsePrenotazione + 1> NomiRisorsePrenotazione;
std::array<QString, NumeroRisorsePrenotazione + 1> FerieRisorsePrenotazione;
int ColoreFerie = ColoreFeriePredefinito;
int ColorePrenotazioni = ColorePrenotazioniPredefinito;

void AzzeraStatoRisorsePrenotazione() {
  NomiRisorsePrenotazione.fill(QString());
  FerieRisorsePrenotazione.fill(QString());
  ColoreFerie = ColoreFeriePredefinito;
  ColorePrenotazioni = ColorePrenotazioniPredefinito;
}

QString NomeRisorsaPrenotazione(int risorsa) {
  if (risorsa < 1 || risorsa > NumeroRisorsePrenotazione) return QString();
  return NomiRisorsePrenotazione[size_t(risorsa)];
}

QString FerieRisorsaPrenotazione(int risorsa) {
  if (risorsa < 1 || risorsa > NumeroRisorsePrenotazione) return QString();
  return FerieRisorsePrenotazione[size_t(risorsa)];
}

// Positive colours stay as they are, so calling this again changes nothing.
void ColoriPrenotazioniDefault() {
  if (ColoreFerie <= 0) ColoreFerie = ColoreFeriePredefinito;
  if (ColorePrenotazioni <= 0) ColorePrenotazioni = ColorePrenotazioniPredefinito;
}

}  // namespace qo
