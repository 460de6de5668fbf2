#pragma once

// What the document editor uses of the price lists and the bills of materials.

namespace qo {

// Loads the party's personal price list.
void CaricaListinoPersonale(int codiceIntestatario, bool avvisa);
// Updates the party's personal price lists from the current rows at the date.
void AggiornaListiniPersonalizzati(int codiceIntestatario, int giorno, int mese, int anno);
// Merges the current rows with equal code and prices by the grouping mode.
void RaggruppaRighe(int modo, bool conDescrizione);
// Gives every row whose bill-of-materials link is negative a copy of its bill.
void DuplicaDistinteRighe();

}  // namespace qo
