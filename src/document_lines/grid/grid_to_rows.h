#pragma once
#include "document_header/current_document.h"
#include "documents/store/document_records.h"

// The rows grid stored into the current document: its rows become the row list
// (RigheDocAttivo) and the editor's header data (dates, payment code, total locks) go into the
// header, before every save, print or posting. Also the small row tools around the grid: its
// size and numbering, the sale-point column, sorting, the duplicate check, the row mark and the
// on-screen keypad.

#include <QDate>
#include <QString>

#include <array>

namespace qo {

struct ContestoLetturaRighe;
struct SceltePaginaContabilizzazione;

// The cell the cursor last arrived in, for the entry engine (line_entry.h).
struct CellaRicordata {
  int colonna = -1;
  int riga = -1;
  QString testo;
};
extern CellaRicordata UltimaCellaDettaglio;
// Raised while the rows are sorted, so that grid events are ignored.
extern bool OrdinamentoDettaglioInCorso;
// The document has at most 100 rows (set when the grid is sized).
extern bool DocumentoPiccolo;
// The next key of the keypad replaces the cell (one shot).
extern bool TastieraSovrascrive;
// The warning on a registration date before the document date is off for this editing loop.
extern bool ControlloDataRegistrazioneSpento;
// The state above back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoGrigliaRighe();

// The editor's header data as its controls hold them ("Vari" and "Scadenze"): the window reads
// them (TFormMfat3::LeggiDatiTestata), ScriviDatiTestata puts them into the header.
struct DatiTestataDettaglio {
  bool date = false;  // the dates group is shown
  QDate registrazione;
  QDate competenza;
  QString etichettaRegistrazione;  // the first date's label, for the warning
  QString codicePagamento;
  bool scadenzeRiempite = false;  // the instalments grid's first row has a date
  bool bloccaTotali = false;
  bool centesimo = false;
  bool bloccaScadenze = false;
  // The locked totals as shown (filled from the header; read back through the posting page's
  // choices, which follow the three boxes).
  QString imponibile;
  QString imposta;
  QString totale;
};
// The header's data as the editor shows them: the registration date given, the competence date
// (the document's date when none), the locks, the locked totals, the payment code.
DatiTestataDettaglio DatiTestataDaMostrare(const Rec_TestFatt2v& t, const QDate& registrazione);
// The data into the header t; the manual totals (with the totals locked) from the posting
// page's choices. Tells a registration date before the document date, a number not read.
void ScriviDatiTestata(const DatiTestataDettaglio& d, const SceltePaginaContabilizzazione& totali,
                       Rec_TestFatt2v& t);
// Rebuilds the row list and the header data from the grid; with soloSelezionate only the rows
// marked in "Selez." (every row when none is).
void SalvaGrigliaInRighe(bool soloSelezionate);
// How many times the rows were read from the grid since the state was reset: a copy that finds
// the rows already the grid's (nothing changed since the last copy) reads nothing and is not
// counted.
int PassaggiGrigliaInRighe();
// How many grid rows were read from their cells since the state was reset.
int RigheLetteDallaGriglia();
// A cell of grid row riga committed: the row written at once into its row of the document (the
// list the last copy of all rows left, grown by the rows down to riga when riga lies below it),
// so that the next copy, the totals and a save find it there and read no cell of it. Nothing
// when the list is not that one (the next copy makes it anew).
void ScriviRigaGrigliaInDocumento(int riga);
// Grid row riga (1-based) read as the record its document row is made from: the one reading
// that the copy into the rows, a committed cell, the totals and the panel share, made again only
// when one of the row's cells changed since (or the reading settings did). What could not be
// read is kept by group, so that each reader tells only its own: the quantity, price and VAT
// (and the discount), the packages. The reference holds until another row is read.
struct LetturaRigaDettaglio {
  Rec_DettFatt2v rec;
  bool erroreImporto = false;  // the quantity, the price or the VAT
  QString testoErratoImporto;  // the last of those texts that could not be read
  bool erroreColli = false;
  QString testoErratoColli;
};
const LetturaRigaDettaglio& LeggiRigaDettaglio(int riga);
// A grid row as its cells hold it, each text as typed (the cost plain, as TestoCostoRiga turns
// the cost cell back): what the row formulas expand and what the engines that change a row's
// cells work on, with no grid. The editor window fills it (TFormMfat3::CelleRiga).
struct CelleRigaDettaglio {
  QString codice;
  QString descrizione;
  QString quantita;
  QString sconto;
  QString prezzo;
  QString importo;
  QString iva;
  QString unita;
  QString colli;
  QString costo;
  std::array<QString, 5> categoria;  // categories 1..4 (index 0 unused)
  std::array<QString, 13> colonne;   // extra columns 1..12 (index 0 unused)
  QString distinta;                  // the bill pair of the hidden column
};
// Which cells of a row a reading of it needs, as bits: the window fills only those (a cell of a
// row just shown is formatted from the stored row when it is first read).
enum CellaRigaDettaglio : unsigned {
  CellaCodice = 1u << 0,
  CellaDescrizione = 1u << 1,
  CellaQuantita = 1u << 2,
  CellaSconto = 1u << 3,
  CellaPrezzo = 1u << 4,
  CellaImporto = 1u << 5,
  CellaIva = 1u << 6,
  CellaUnita = 1u << 7,
  CellaColli = 1u << 8,
  CellaCosto = 1u << 9,
  CellaCategorie = 1u << 10,
  CellaColonne = 1u << 11,
  CellaDistinta = 1u << 12,
  TutteLeCelle = (1u << 13) - 1,
  // The description only when the discount is not blank: an unreadable discount is told naming
  // the row by its description.
  CellaDescrizioneSeSconto = 1u << 13,
};
// The cells read into the row's record exactly as LeggiRigaDettaglio reads a grid row's cells,
// with the settings in force (an unreadable discount piece is told, as there); true when a
// number could not be read. TestoNumeroErrato is left as it was: the texts that could not be
// read are in the reading.
bool LeggiCelleRiga(const CelleRigaDettaglio& celle, LetturaRigaDettaglio& lettura);
// The same with the settings in force (ContestoAttualeRighe) given, for a loop over the rows.
const LetturaRigaDettaglio& LeggiRigaDettaglio(int riga, const ContestoLetturaRighe& contesto);
// The row list alone, the header left as it is: the totals shown while rows are typed are
// computed on it, and the header controls may still hold another document's values.
void CopiaGrigliaInRighe(bool soloSelezionate);
// The rows' articles (as ArticoloDellaRiga finds them by code) found at once for a document of
// many rows, through one pass over the articles registry; rows already linked are left alone,
// and when only a few rows are left to link each is looked up on its own.
void CollegaArticoliRighe();
// The end of editing before a save or a print: sale point, sort, grid into rows, roundings,
// CONAI exemption.
void ChiudiModificaDettaglio();
// Writes extra column n (1..12 only) of a row.
void ScriviColonnaAggiuntiva(int n, int riga, const QString& testo);
void RiportaPuntoVendita();
void OrdinaRigheDettaglio();
void ControllaArticoliDuplicati();
// The not-to-print / not-to-transfer mark of the current row (extra column 6).
void CambiaNonStampare();
// The grid grown for a document of that many rows, then numbered.
void ImpostaNumeroRigheGriglia(int righeDocumento);
// Row numbers into column 0 (with tutte false a "New" mark stays).
void NumeraRigheDettaglio(bool tutte);
// Every cell but column 0 and the headings emptied.
void SvuotaGrigliaDettaglio();
bool RigaAttivaHaCodice();
// The keypad: a character typed into the current cell, the last one deleted, the cell cleared.
void DigitaCarattereCella(const QString& testo);
void CancellaUltimoCarattere();
void CancellaCella();
void AzzeraUltimaCella();
// The cost as the cost cell holds it for the person: plain with access to purchase costs,
// scrambled without; the scrambler is its own inverse, so the same call turns a cell back
// into the plain cost.
QString TestoCostoRiga(const QString& testo);

}  // namespace qo
