#pragma once

// How rows get into the retail sale grid: a committed cell, Enter and clicks, a typed or scanned
// code resolved into articles, the article search, an article filling a row with its data and
// the price of the active price list, the default quantity and discount, and the row's amount
// computed again.

#include <QString>

namespace qo {

class FinestraVendita;
class RigheVendita;
struct ELEM;

// A cell the cursor goes to.
struct CellaCursoreVendita {
  int riga = 0;
  int colonna = 0;
  bool operator==(const CellaCursoreVendita&) const = default;
};

// A committed cell (column and row of the grid), only while the window's modal loop runs.
void ConfermaCella(FinestraVendita& f, int colonna, int riga);
// A click or a cursor move: the remembered cell committed when its text changed, at its own
// position; then the new cell remembered.
void CambioCellaVendita(FinestraVendita& f);
// The current cell committed; then the cell as it now stands remembered.
void ConfermaCellaAttivaVendita(FinestraVendita& f);
// The current cell and its text remembered, for committing it when it changes.
void RicordaCellaCorrenteVendita(FinestraVendita& f);
// Where Enter goes from a cell when a column is marked with "Digita fino a" (colonnaFinoA > 0):
// from the code, after an article put in without description typing (saltoDescrizione 2) and
// with the mark at the quantity or beyond, as from the description; from the marked column, the
// last column, or with the mark on column 1, to column 1 of the next row (the last row stays);
// else to the next column.
CellaCursoreVendita CellaDopoInvioVendita(const RigheVendita& righe, int colonnaFinoA,
                                          int saltoDescrizione, int colonna, int riga);
// Enter and Tab in the grid, after the cell's edit ended (AvanzaCella for Enter); true when the
// key was taken.
bool TastoGrigliaVendita(FinestraVendita& f, int tasto);
// A typed or scanned code: the article inserted, a search by partial code, a new article or a
// beep.
void ElaboraCodiceLetto(FinestraVendita& f, const QString& codice);
// "Ricerca" and "Ricerca Rapida": the chosen articles inserted from the current row.
void RicercaArticoloVendita(FinestraVendita& f, bool rapida);
// The new-article editor with the code preset, then the new article inserted.
void NuovoArticoloDaCodice(FinestraVendita& f, const QString& codice);
// Every selected article of the articles archive, from its current element on, into
// consecutive rows from the current row.
void InserisciArticoliSelezionati(FinestraVendita& f);
// One article into row riga (and its continuation rows); riga moves past them, ultimaRiga is
// the last article row and senzaCodice is set when the article has no code.
void ArticoloInRiga(FinestraVendita& f, ELEM* articolo, int& riga, int& ultimaRiga,
                    bool& senzaCodice);

// The defaults of a new row from the current article (ChiaveArticolo).
QString QuantitaIniziale(FinestraVendita& f);
QString ScontoIniziale(FinestraVendita& f);
// The price list of the current article's row: the active list, or in the discount mode "a
// fasce" the list that the band's word of field 61 names (-1..-5 lists 1..5, else list 1).
int ListinoRigaVendita(FinestraVendita& f);
// The unit price by the active price list (the band's list in the discount mode "a fasce"),
// the promotion price when asked and one applies.
QString PrezzoArticoloRiga(FinestraVendita& f, const QString& quantita, bool conPromozioni);
// The discount of the row from its article's quantity limits (discount mode 4).
void ScontoPerQuantita(FinestraVendita& f, int riga);
// The additional columns by their formulas, then the amount: discount factor x price x
// quantity.
void RicalcolaRiga(FinestraVendita& f, int riga);
// A typed amount: the discount or the price recomputed as the options say, then the row.
void ImportoModificato(FinestraVendita& f, int riga);

}  // namespace qo
