#pragma once

// The resources of the appointment book: up to five bookable people or rooms with their
// holiday lists, and the colours of the holiday and booking panels.

#include <QString>

#include <array>

namespace qo {

constexpr int NumeroRisorsePrenotazione = 5;
constexpr int ColoreFeriePredefinito = 15327181;
constexpr int ColorePrenotazioniPredefinito = 13819903;

// Index 1..5 (index 0 unused).
extern std::array<QString, NumeroRisorsePrenotazione + 1> NomiRisorsePrenotazione;
extern std::array<QString, NumeroRisorsePrenotazione + 1> FerieRisorsePrenotazione;
extern int ColoreFerie;
extern int ColorePrenotazioni;
// Puts the four globals above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoRisorsePrenotazione();

// The name and the holiday list of resource 1..5; empty for any other number.
QString NomeRisorsaPrenotazione(int risorsa);
QString FerieRisorsaPrenotazione(int risorsa);
// A colour of 0 or less becomes its default.
void ColoriPrenotazioniDefault();

}  // namespace qo
