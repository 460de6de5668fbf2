#pragma once

// Column formulas and the recomputation of a row of the rows grid: the type's quantity, price
// and extra-column formulas (tokens such as $QT or $PR replaced by the row's cells, then read
// as arithmetic), the amount and, on purchase documents, the net cost; and the decoding of the
// key fields in square brackets that descriptions and extra columns may hold.

#include "document_lines/totals/editor_totals.h"

#include <QString>

#include <array>
#include <functional>

namespace qo {

struct Documento;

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

// --- The recomputation of a row as an engine over the row's cells as typed (no grid).

// The settings of the document and of its type that the recomputation of a row follows.
struct ParametriRicalcolo {
  bool colonneAggiuntive = false;          // the extra columns' formulas are computed
  std::array<QString, 13> formulaColonna;  // the initial text of extra column n (1..12)
  std::array<int, 13> formatoColonna{};    // the number format of extra column n
  bool formulaQuantita = false;            // the quantity formula is in force
  QString testoFormulaQuantita;
  bool formulaQuantitaUM = false;  // the quantity formula of the units listed
  QString testoFormulaQuantitaUM;
  QString unitaFormulaQuantita;  // those units, separated by blanks
  bool formulaPrezzo = false;    // the price formula is in force
  QString testoFormulaPrezzo;
  int formatoQuantita = 0;
  int formatoPrezzo = 0;
  int formatoImporto = 0;
  int formatoCosti = 0;
  int formatoPercentuali = 0;
  // A purchase document whose articles registry keeps no commercial cost: the cost column
  // takes the net unit price.
  bool costoNetto = false;
};
// The settings in force for the current document.
ParametriRicalcolo ParametriRicalcoloAttuali();
// The cells of a row that its recomputation reads with these settings (CellaRigaDettaglio bits):
// the quantity, the price and the discount, and those the formulas in force name (with the
// extra columns' formulas, every extra column).
unsigned CelleRicalcolo(const ParametriRicalcolo& p);
// An extra column without an initial text takes its formula from its own cell: the further
// cells those formulas name, given the row's cells read as CelleRicalcolo names them.
unsigned CelleFormuleProprie(const ParametriRicalcolo& p, const CelleRigaDettaglio& lette);
// The settings in force and the cells they read, made once for a loop over the rows; proprie:
// an extra column takes its formula from its own cell.
struct ContestoRicalcolo {
  ParametriRicalcolo parametri;
  unsigned celle = 0;
  bool proprie = false;
};
ContestoRicalcolo ContestoRicalcoloAttuale();

// The rows with a code from row 1 to the row recomputed: asked only when a formula names $PC.
using ContaConCodice = std::function<int()>;
// The net factor of the discount chain of the row's discount cell; a piece that cannot be read
// is told naming the row by its description, as the reading of the row names it, and counts as
// no discount.
double FattoreScontoCelle(const CelleRigaDettaglio& celle);
// A formula's value on a row's cells (see CalcolaFormulaRiga): each token expands with its
// cell's text as typed, $SC with the discount factor given; errore is raised by a text that
// cannot be evaluated.
QString CalcolaFormulaCelle(const QString& formula, int formato, bool conQuantita, bool conPrezzo,
                            const CelleRigaDettaglio& celle, double fattoreSconto,
                            const ContaConCodice& righeConCodice, int formatoPercentuali,
                            bool& errore);
// A row recomputed: the cells written, whether a number could not be read (its text left in
// TestoNumeroErrato, as the number reader leaves it), and the quantity and amount that the
// large-values warning looks at.
struct RigaRicalcolata {
  ModificaRigaDettaglio modifica;
  bool errore = false;
  double quantita = 0.0;
  double importo = 0.0;
};
// The recomputation of row riga (1-based) on its cells, changed in place as the grid's would
// be: the extra columns' formulas, the quantity and price formulas, the amount and the net cost,
// in that order, each formula reading the cells as the steps before left them.
RigaRicalcolata RicalcolaCelleRiga(CelleRigaDettaglio& celle, int riga,
                                   const ContaConCodice& righeConCodice,
                                   const ParametriRicalcolo& p);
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
// The same with the settings made once by the caller (ContestoRicalcoloAttuale), for a loop.
bool RicalcolaRigaSenzaAvviso(int riga, const ContestoRicalcolo& contesto);
// The document's placeholders, the batch tag and the row-number tag in one cell: the
// description or an extra column.
void DecodificaCampiChiave(int colonna, int riga);
// Mode 2 fills the empty extra cells with their initial text first, mode 3 all of them.
void DecodificaCampiRiga(int riga, int modo);
// The same on the cells of row riga of doc (its placeholders), with no grid.
void DecodificaCelleRiga(const Documento& doc, CelleRigaDettaglio& celle, int riga, int modo);
void DecodificaCampiDettaglio(int modo);

}  // namespace qo
