#pragma once

// The line entry engine: what happens when a cell of the rows grid is finished. The cell is
// completed and checked by its column ("+" and "++n" copy cells, numbers are re-formatted, a
// code is looked up in the articles registry and fills the row), the row is recomputed, and the
// cursor moves on by the type's typing rule. Also filling rows from articles chosen in the
// search window, the production batch of an article and the columns repeated from the row
// above.

#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/row_formulas.h"
#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace qo {

struct Documento;

// 1 after the code column was checked, 2 after an article filled the row while the type does
// not ask to type the description; 0 otherwise.
extern int StatoCodiceDigitato;
// The repeat letters of the last article whose quantity was read (article field 88).
extern QString LettereRipetizione;
// The current article's reference quantity for the quantity discounts (field 42); -1 none.
extern double QuantitaRiferimento;
// The codes of the articles put into rows, as a "|" list.
extern QString CodiciImmessi;
// The state above back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoImmissioneRighe();

// Checks one cell (nothing unless the editor shows an editable document).
void ConvalidaCella(int colonna, int riga, bool aggiorna);
void ConvalidaCellaAttiva();
// The cursor moved to another cell: the cell it left is checked when it changed.
void CambioCellaAttiva();
// Moves the cursor without CambioCellaAttiva.
void PosizionaCellaSenzaEventi(int colonna, int riga);
bool PosizionamentoSenzaEventi();
// The Enter key of the typing rule (the keypad's "Invio").
void AvanzaCursoreDettaglio();
void VaiNuovaRiga();
// The code typed in the code column.
void CercaCodiceDigitato(const QString& codice);
// The quick search of the articles for a text (in the code field or the description).
bool CercaArticoloTesto(RecArchivio* archivio, const QString& testo, bool campoCodice,
                        bool vendita);
void NuovoArticoloDaCodice(const QString& codice);
// The search window for the current row; rapida limits it to the quick-search articles.
void CercaArticoloRigaAttiva(bool importa, bool rapida);
void AssociaArticoloRiga();
// Every selected article of the articles registry into the rows from the current one.
void ImmettiCodiceArticolo(bool riordino, bool associa);
// The same when the caller knows that solo is the only selected article (a code just read):
// the registry is not walked for the selection.
void ImmettiCodiceArticolo(bool riordino, bool associa, ELEM* solo);
// One article into row r; false when the article was skipped (its batch was not given).
bool RiempiRigaDaArticolo(ELEM* articolo, int riga, bool riordino, bool associa);
void RipetiRigaPrecedente(const QString& lettere, int riga, bool aggiorna);
// The production batch of an article for a row of doc (the window starts at doc's date):
// false when the window was cancelled; with a batch given the description takes it by the
// placement of the batch settings.
bool ChiediLottoRiga(const Documento& doc, QString& descrizione, QString& lotto);
// The quantity of a new row: a pending scale weight (then cleared), else
// QuantitaPredefinitaArticolo.
QString QuantitaPredefinitaRiga();
// The current article's default quantity (field 62 in the quantity format), else the type's
// (QuantitaIniz); the article's repeat letters (field 88) are remembered.
QString QuantitaPredefinitaArticolo();
void ImpostaPrezzoRigaAttiva(const QString& testo);
// "Inserisci ...": values of a list into the current column from the current row down.
void ModificaCellaDialogo();

// --- The entry engine over a row's cells as typed (CelleRigaDettaglio): no grid, no window.
// The routines above read the row's cells once through the window, hand them to these, tell
// what these give back to tell, and have the window write the cells that changed.

// A cell of a row by what it holds; the grid column it sits in is the window's business.
enum class CampoRiga {
  Nessuno,  // a column the row's cells do not hold (the selection mark, the working columns)
  Codice,
  Descrizione,
  Quantita,
  Sconto,
  Prezzo,
  Importo,
  Iva,
  Unita,
  Colli,
  Costo,
  Categoria,  // n = 1..4
  Colonna,    // extra column n = 1..12
};
struct CellaRiga {
  CampoRiga campo = CampoRiga::Nessuno;
  int n = 0;
  bool operator==(const CellaRiga&) const = default;
};
// The cell that grid column colonna holds with the columns in force.
CellaRiga CellaDellaColonna(int colonna);
// The text of that cell in a row's cells (an empty text for Nessuno).
QString TestoCellaRiga(const CelleRigaDettaglio& celle, CellaRiga cella);
// The CellaRigaDettaglio bit that reads that cell.
unsigned BitCellaRiga(CellaRiga cella);

// What the entry engine changes in a row: the cells the rows' engines change, the four
// categories, the hidden bill column and the first column's mark (the row number or "New").
struct ModificaCelleRiga {
  ModificaRigaDettaglio celle;                      // celle.riga is the row
  std::array<std::optional<QString>, 5> categoria;  // 1..4 (index 0 unused)
  std::optional<QString> distinta;
  std::optional<QString> marca;
  bool operator==(const ModificaCelleRiga&) const = default;
};
// The cells of row riga that differ between prima and dopo (nothing else is written).
ModificaCelleRiga CelleCambiate(const CelleRigaDettaglio& prima, const CelleRigaDettaglio& dopo,
                                int riga);
// Whether the change writes nothing.
bool ModificaVuota(const ModificaCelleRiga& m);
// The change written into the rows grid by the editor window (rows_editor_window_views.cpp).
void ApplicaModificaCelleRiga(const ModificaCelleRiga& m);

// The settings the check of a finished cell follows.
struct ParametriCella {
  int formatoQuantita = 0;
  int formatoPrezzo = 0;
  int formatoIva = 0;
  int formatoColli = 0;
  int formatoCosti = 0;
  std::array<int, 13> formatoColonna{};  // extra column n's number format (0: text)
  bool accessoCosti = false;             // the person may see the purchase costs
  // "++d" in the description: the working month and year, " PV" on the sales side.
  int meseLavoro = 1;
  int annoLavoro = 2000;
  bool vendita = false;
  // The description search box ticked, and the width of a description line (the long
  // description window opens above it when it is over 15).
  bool ricercaDescrizione = false;
  int larghezzaDescrizione = 0;
  // The quantity discounts (TipoScontoDettaglio 4 and 5) and the price tables by quantity.
  int tipoSconto = 0;
  bool tabellaPrezzi = false;
  // "IVA" ticked, and the rates an empty VAT cell takes: the party's, the type's, the system's.
  bool ivaApplicata = true;
  double ivaIntestatario = 0.0;
  double ivaDocumento = 0.0;
  double ivaSistema = 0.0;
  int formatoUnita = 0;  // the unit's text transformation
  bool omaggi = false;   // "I prodotti in omaggio": a new description recomputes the row
  ParametriRicalcolo ricalcolo;
};
// The settings in force (the description search box is the caller's, read when it matters).
ParametriCella ParametriCellaAttuali();

// The text of another row of the finished cell's column, for "+" and "++n": rows counts the
// grid's rows with row 0 (the titles).
struct ColonnaCella {
  int righe = 0;
  std::function<QString(int riga)> cella;
};
// A typed text completed as a grid cell of row riga: "+" below row 1 takes the row above,
// "++n" the cell of data row n (when that row exists), any other text loses its control
// characters and its blanks at both ends.
QString CompletaTestoCella(const QString& testo, int riga, const ColonnaCella& colonna);

// What the finished cell's column sets off that reads the registry, the price tables or opens a
// window: done by ConvalidaCella between the two halves of the engine.
enum class SeguitoCella {
  Nessuno,
  CercaCodice,      // a code with no description: looked up in the articles registry
  Descrizione,      // searched in the articles registry, or too long for a line
  ScontoQuantita,   // the quantity discounts and the price table for the new quantity
  ImportoDigitato,  // the amount turned back into a discount or a price
};
struct EsitoCellaDigitata {
  // The texts that are not numbers, in the order they are told ("Valore numerico errato (...)").
  QStringList numeriErrati;
  SeguitoCella seguito = SeguitoCella::Nessuno;
};
// The first half of the check of a finished cell of row riga: its text completed, then
// normalised by its cell (numbers re-formatted, "++d", categories, a VAT rate typed as zero).
EsitoCellaDigitata NormalizzaCellaRiga(CellaRiga cella, int riga, CelleRigaDettaglio& celle,
                                       const ColonnaCella& colonna, const ParametriCella& p);
// The second half, on the row as the first half and its follow-up left it: a discount
// recomputes the row; an empty VAT cell of a row with quantity and description takes the
// default rate; the unit is transformed; a change to what the amount depends on recomputes the
// row; a quantity without description gets "-". The recomputation's outcome, when there was one.
std::optional<RigaRicalcolata> ConcludiCellaRiga(CellaRiga cella, int riga,
                                                 CelleRigaDettaglio& celle, const ParametriCella& p,
                                                 const ContaConCodice& righeConCodice);

// What the fill of a row takes from its article: the values read of the registry by the caller,
// and the look-ups that depend on the row as the fill leaves it, asked only when the fill needs
// them and in its order (default quantity, reorder quantity, price, discount, percentage base).
struct ArticoloPerRiga {
  QString codice;       // article field 1
  QString descrizione;  // field 3 expanded, with the batch where its placement puts it
  // The batch given in the batch window (empty: none, or not asked); it goes into the code too
  // with the placement "Codice" or "entrambi", and into extra column colonnaLotto (1..12).
  QString lotto;
  bool lottoNelCodice = false;
  int colonnaLotto = 0;
  // The document's number text into extra column colonnaNumeroDoc (1..12; 0 none).
  int colonnaNumeroDoc = 0;
  QString numeroDoc;
  bool associa = false;     // associated to the row: quantity, price, discount and VAT kept
  bool aggiornaQta = true;  // "Nella sostituzione aggiorna Q.tà, Sc%, ..." ticked
  QString iva;              // the VAT a new row takes (empty with "IVA" unticked)
  QString unita;
  std::array<QString, 5> categoria;                          // 1..4 as category texts
  QString costo;                                             // plain, in the cost format
  std::array<QString, 13> colonne;                           // extra columns 1..12, expanded
  std::function<QString()> quantita;                         // the default quantity
  std::function<QString(const QString& quantita)> riordino;  // none: no reorder
  std::function<QString(const QString& quantita, const QString& categoria1)> prezzo;
  std::function<QString()> sconto;
  std::function<BasePercentuale()> percentuale;  // the base of a "%" row
};
// The rows editor's choices that the fill of a row from an article follows.
struct ScelteArticoloRiga {
  bool riordino = false;     // the quantity by the settings of the under-stock window
  bool associa = false;      // associated to the row: quantity, price, discount and VAT kept
  bool aggiornaQta = true;   // "Nella sostituzione aggiorna Q.tà, Sc%, ..." ticked
  bool ivaApplicata = true;  // "IVA" ticked
  ParteDocumento parte;      // the document's party: its registry and VAT rate
};
// What the fill of row riga of doc takes from an article, which becomes the current article
// (the reference quantity of the quantity discounts and the pending repeat letters set anew):
// the description and the extra columns expanded with doc's placeholders, the batch (its
// window shown when the settings ask for one; empty when that window is cancelled, and the
// article is skipped), doc's number, VAT, unit, categories and cost; the look-ups of quantity,
// price and discount read doc, which must outlive the result. celleRiga gives the cells of a
// row above riga, for the base of a "%" row.
std::optional<ArticoloPerRiga> ArticoloPerRigaDi(const Documento& doc, ELEM* articolo, int riga,
                                                 const ScelteArticoloRiga& scelte,
                                                 std::function<CelleRigaDettaglio(int)> celleRiga);
// Row riga's cells filled from the article (marca is the first column's mark: "New" becomes the
// row number). The update mode (not associating, and the box ticked or the row without code or
// description) gives quantity, price, discount and VAT anew; with it or a new code, the
// article's other cells are written; the bill column is emptied in any case.
void RiempiCelleDaArticolo(const ArticoloPerRiga& a, int riga, CelleRigaDettaglio& celle,
                           QString& marca);

// The columns that the letters name copied from the row above (sopra) into row riga's cells
// (riga > 1, with a description, letters given); "Q" multiplies a quantity already there.
void RipetiCelleRigaPrecedente(const QString& lettere, int riga, const CelleRigaDettaglio& sopra,
                               CelleRigaDettaglio& celle, int formatoQuantita);

}  // namespace qo
