#pragma once

// The totals under the rows grid: refreshed after every change of the rows (from the store's
// computation when "Calcola il totale complessivo che si avrà nella stampa" is ticked, else
// from the grid), with the current row's article kept as the current article, and the lock
// banner of the totals. The rest of the current-row panel (prices, stock, credit, colours of
// the row) is not built yet.

namespace qo {

// The row the panel showed last (0 none).
extern int RigaPannelloMostrata;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoPannelloDettaglio();

void AggiornaPannelloDettaglio(bool totali);
// Every row recomputed, then the panel refreshed.
void RicalcolaImportiRighe();
void MostraStatoBlocco();
// On the description column, "Lung. " + its length + "/" + the line width (highlighted and with
// a beep when the description grew beyond the width); empty on the other columns.
void MostraDescrizioneRiga();

}  // namespace qo
