#pragma once

// The lookup of a town in the municipalities tables: its postal code (or tax-code municipality
// code), province and region.

#include <QString>

namespace qo {

// The results of the last lookup.
extern QString ComuneTrovato;
extern QString CapTrovato;
extern QString ProvinciaTrovata;
extern QString RegioneTrovata;
// Puts the results back to their start values (AzzeraStatoArchivi calls it); a global added
// to this file gets its start value there too.
void AzzeraStatoComuni();

// True when the town was resolved (postal-code table with cap, else the tax-code table); with
// forzaElenco the list window opens even after a unique match.
bool CercaComune(const QString& citta, bool cap, bool forzaElenco);

}  // namespace qo
