#pragma once

// The plain operations of the rows editor: emptying, inserting and deleting a row, moving a
// block of rows, sorting by a column, deleting rows by a criterion or by an equal cell,
// grouping rows of one article or completing them from the registry, a row's category from the
// category boxes, the warehouses column and finding a phrase again. The list operations are
// done on the document's rows (row_list_operations.h): the grid is copied into the rows and the
// rows changed; the grid then moves its rows as the rows went (insert, delete, move) or shows
// the rows again (the deletions by a cell, grouping). Emptying a row, sorting (the sort window
// sorts the grid), a category box and finding work on the grid.

namespace qo {

// Every cell of the row after column 0 emptied (row above 0); the found-cell highlight
// forgotten in any case.
void SvuotaRigaDettaglio(int riga);
// "Inserisci riga": the rows from the current one move one row down, the current row left
// empty.
void InserisciRigaDettaglio();
// "Cancella": the rows below the current one move one row up.
void EliminaRigaDettaglio();
// The block of rows that ends at the current row (its size from "N. righe") moved one row
// down or up, the cursor following.
void SpostaRigheBlocco(bool giu);
// Row riga swapped with the next (giu) or the previous one when there is one.
void SpostaRiga(bool giu, int riga);
// The up button enabled below row 1, the down button above the last grid row.
void AbilitaSpostaRighe();
// The rows in use sorted by the column through the sort window: numbers for the numeric
// columns (price, quantity, discount, amount, VAT, cost), text for the others.
void OrdinaRighe(int colonna);
// The grid stored into the row list and the rows of the criterion deleted there (1 code and
// quantity zero, 2 no code and quantity zero, 3 empty rows); the rows shown again when some
// went. opzione not 0: the person is told how many.
void EliminaRigheSpeciali(int criterio, int opzione);
// Every row whose cell in the column equals, trimmed and in upper case, the given cell's is
// emptied, then the gaps are closed and the count is told. A negative column or row means
// the current one.
void CancellaRigheCon(int colonna, int riga);
// "Raggruppa Articoli" (true): rows of equal article and prices merged; "Dati dettaglio non
// valorizzati" (false): the empty data of every row filled from its article.
void RaggruppaRigheDettaglio(bool raggruppa);
// A change of category box n (1-4): the category whose number starts the box's text selected
// in it and written into the current row's category column.
void ApplicaCodiceProdotto(int n);
inline void ScegliCodiceProdotto1() { ApplicaCodiceProdotto(1); }
inline void ScegliCodiceProdotto2() { ApplicaCodiceProdotto(2); }
inline void ScegliCodiceProdotto3() { ApplicaCodiceProdotto(3); }
inline void ScegliCodiceProdotto4() { ApplicaCodiceProdotto(4); }
// The warehouses chosen per row in the multi-warehouse window into column 13 of the rows in
// use, one "|" item per row.
void DistribuisciColonnaRighe();
// "Trova" (chiedi 1: asks the phrase) and "Trova succ." (0): the next cell holding the phrase;
// "Trova succ." enabled when something was found.
void TrovaSuccessivo(int chiedi);
// The row's description is longer than the description line width (a width of 15 or less
// is no limit).
bool DescrizioneOltreLarghezza(int riga);

}  // namespace qo
