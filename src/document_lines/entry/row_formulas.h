#pragma once

// Column formulas and the recomputation of a row of the rows grid: the type's quantity, price
// and extra-column formulas (tokens such as $QT or $PR replaced by the row's cells, then read
// as arithmetic), the amount and, on purchase documents, the net cost; and the decoding of the
// key fields in square brackets that descriptions and extra columns may hold.

#include <QString>

namespace qo {

// Whether each formula is in force for the document (its setting on and its text a formula).
extern bool FormulaQuantitaAttiva;
extern bool FormulaQuantitaUMAttiva;
extern bool FormulaPrezzoAttiva;
// Set by a recomputation that could not read a number; the caller reports it.
extern bool ErroreRigheDettaglio;
// Set when amounts changed without the totals panel being refreshed (AggiornaPannelloDettaglio
// clears it).
extern bool TotaliDaAggiornare;
// The flags above back to their start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoFormuleRighe();

void AttivaFormuleColonne();
// Every occurrence of the token becomes the cell text: "0" for an empty cell, otherwise the
// text with its decimal point made a comma.
QString SostituisciToken(const QString& testo, const QString& token, const QString& cella);
// "0" when the text holds "-", otherwise the text.
QString AzzeraSeNegativo(const QString& testo);
// The formula's value for row r as text in the format (blank when zero); empty when the
// expansion reads "0" or "0/0". A text that cannot be evaluated raises ErroreRigheDettaglio.
QString CalcolaFormulaRiga(const QString& formula, int formato, bool conQuantita, bool conPrezzo,
                           int riga);
void ApplicaFormulaQuantita(const QString& formula, int riga);
// The new text of an extra-column cell: its own text taken as the formula when the column
// has no initial text; a non-formula initial text leaves the cell as it is.
QString ApplicaFormulaColonna(const QString& cella, const QString& iniziale, int formato, int riga);
// Formulas, amount and (purchases) cost of one row; nothing on a document that may not change.
void RicalcolaRiga(int riga);
// The same without the message: true when a number could not be read (the caller reports).
bool RicalcolaRigaSenzaAvviso(int riga);
// The document's placeholders, the batch tag and the row-number tag in one cell.
void DecodificaCampiChiave(int colonna, int riga);
// Mode 2 fills the empty extra cells with their initial text first, mode 3 all of them.
void DecodificaCampiRiga(int riga, int modo);
void DecodificaCampiDettaglio(int modo);

}  // namespace qo
