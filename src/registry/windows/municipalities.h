#pragma once

// The municipalities table: the town of a record resolved into its province, postal code and
// region.

#include <QString>

namespace qo {

// The results of the last CercaComune that resolved a town.
extern QString ComuneTrovato;
extern QString CapTrovato;
extern QString ProvinciaTrovata;
extern QString RegioneTrovata;
// The four results back to their start values, empty (AzzeraStatoArchivi calls it).
void AzzeraStatoComuni();

// Resolves a town (modoCap: the postal-code mode; forzaLista opens the list even after a
// unique match); true when resolved, the results in the four texts above.
bool CercaComune(const QString& citta, bool modoCap, bool forzaLista);

}  // namespace qo
