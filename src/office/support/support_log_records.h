#pragma once

// The support log ("Hot Line") of a customer: one text file per customer under the archives
// folder, "HL/Z" + the code padded with zeros to 5 characters + ".hlt", one line per
// intervention (nine fields each closed by "|", Windows-1252, CR LF). The summary of all
// customers is the log of the fixed code "0581", whose lines carry the customer's code as a
// tenth field. The windows hold a log in an 11-column table (column 0 the row number, 1..10
// the fields below, row 0 the headers) and a list of the file's lines beside it.
//
// Saving a log is "lock, re-read, change, save": a byte-range lock on one lock file of the
// log folder serialises the stations, and the change is applied to the file as it is on the
// disk at that moment, so the rows another station added in the meantime are kept.

#include "platform/grid.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// Columns of the log table.
enum ColonnaHotLine {
  ColHLNumero = 0,
  ColHLDescrizione = 1,
  ColHLDataOra = 2,
  ColHLMinuti = 3,
  ColHLMinutiGratis = 4,
  ColHLChiamate = 5,
  ColHLConsulente = 6,
  ColHLProgramma = 7,
  ColHLTipoIntervento = 8,
  ColHLNote = 9,
  ColHLCodiceCliente = 10,
};
constexpr int ColonneHotLine = 11;
// OrdinaHotLine sorts at most this many rows.
constexpr int MaxRigheOrdinabiliHotLine = 1500;

// The headers of row 0, "N." to "Codice".
const QStringList& IntestazioniHotLine();

// Type codes of an intervention.
enum TipoInterventoHotLine {
  TipoHLPrecedente = 0,
  TipoHLPacchettoAcquistato = 1,
  TipoHLPacchettoGratis = 2,
  TipoHLScaduta = 3,
  TipoHLAbbuono = 4,
  TipoHLInfo = 5,
  TipoHLAssistenza = 6,
  TipoHLMail = 8,
  TipoHLTeleassistenza = 9,
};

// One intervention, held as the texts of its fields.
struct RigaHotLine {
  QString Descrizione;
  QString DataOra;  // "dd/mm/yyyy hh:nn:ss"; blank: no intervention
  QString Minuti;
  QString MinutiGratis;
  QString Chiamate;
  QString Consulente;
  QString Programma;
  QString TipoIntervento;  // whole number; type 0 written as an empty text
  QString Note;
  QString CodiceCliente;  // stored only in the summary file
};

// The code of the summary log of all customers ("0581", the file HL/Z00581.hlt).
extern const QString CodiceRiepilogoHotLine;
// Name of the log folder under the archives folder ("HL").
extern const QString CartellaHotLine;

// The totals of one log (the Part's record TotaliHotLine; that name is taken by the record
// the registry's services hand to the customer card, see TotaliPerSchedaHotLine).
struct TotaliMinutiHotLine {
  double Precedente = 0;       // type 0
  double Ricariche = 0;        // type 1
  double PacchettiGratis = 0;  // type 2
  double Scaduti = 0;          // type 3
  double Abbuoni = 0;          // type 4
  double Durata = 0;           // types 5, 6, 8, 9
  double Gratis = 0;           // free minutes of every row
  double Addebitati = 0;       // minutes - free of types 6 and 9
  double UltimoAnno = 0;       // minutes of types 6 and 9 of the last 365 days
  int Chiamate = 0;            // calls of types 6 and 9
  int NumGiorni = 0;           // first dated row to last assistance, both counted
  double Rimanenti = 0;        // minutes left (negative: owed)
  QString UltimaAssistenza;    // consultant's initial + " " + date text
  int UltimoTipo = 0;          // 5, 6 or 9; 0 when none
  QString UltimoRinnovo;       // date of the last package (type 1 or 2)
  QString ScadenzaRinnovo;     // that date a year later, "dd/mm/yyyy"; empty when none
};

// The totals of the last CalcolaTotaliHotLine.
extern TotaliMinutiHotLine TotaliHotLineCorrenti;
// The four values the customer card copies after each computation: assistance supplied
// (Durata), purchases (Ricariche), minutes given (PacchettiGratis + Gratis), expired (Scaduti).
extern double ErogatiHotLine;
extern double AcquistatiHotLine;
extern double RegalatiHotLine;
extern double ScadutiHotLine;

// Puts the globals of the support log back to their start values.
void AzzeraStatoHotLine();

// --- Paths.

// True when the code (trimmed) is made only of letters, digits, "-" and "_": a code that
// names a file of the log folder and nothing else.
bool CodiceHotLineSicuro(const QString& codice);
// The log file of a customer code; empty when the code is not safe (CodiceHotLineSicuro).
QString PercorsoHotLine(const QString& codice);

// --- Lines and rows.

// A log line: fields 1..9 through FormattaCampo (the summary adds its code field itself).
QString RigaFileHotLine(const RigaHotLine& riga);
// The fields of a line; a blank tenth field takes codiceLog.
RigaHotLine RigaHotLineDaTesto(const QString& linea, const QString& codiceLog);
// Row r of the table as a record, and a record into row r (columns 1..10).
RigaHotLine LeggiRigaTabellaHotLine(const platform::ModelloGriglia& tabella, int r);
void ScriviRigaTabellaHotLine(platform::ModelloGriglia& tabella, int r, const RigaHotLine& riga);
// The last row from 1 whose date (column 2) is not blank; 0 when none.
int UltimaRigaDatataHotLine(const platform::ModelloGriglia& tabella);

// --- Load, sort, save.

// Fills the table from the lines as CaricaHotLine does after reading them (no question):
// lines + 3 rows (9 when there are none), headers, rows in file order or reversed, row
// numbers, then the sort when asked.
void RiempiTabellaHotLine(platform::ModelloGriglia& tabella, const QStringList& righe,
                          const QString& codice, bool inversa, bool ordina);
// Loads the log of the code into the table; asks whether to look again while the file is
// missing or empty. True when the file exists and holds at least one line.
bool CaricaHotLine(platform::ModelloGriglia& tabella, QStringList& buffer, const QString& codice,
                   bool inversa, bool ordina);
// Sorts rows 1..quante by date and time (stable) and renumbers every row.
void OrdinaHotLine(platform::ModelloGriglia& tabella, int quante, bool crescente);
// Rebuilds the buffer from the table's dated rows in chronological order (HotLineInversaOk
// tells how the table is ordered); with scrivi, stores it as the code's log, replacing it
// (creating the log folder when missing). False when the write failed (the person has been
// told) or the code is not safe.
bool SalvaHotLine(platform::ModelloGriglia& tabella, QStringList& buffer, const QString& codice,
                  bool scrivi);

// Under the log lock, with the log as it is on the disk at that moment: the lines another
// station added since this one read lettoAllApertura are put into the table and sorted in,
// then the new row goes after the last dated row (newest first: row 1, the others moved
// down) and the table is saved. rigaNuova gets the row; lettoAllApertura becomes what was
// written. False when the lock or the write failed (the person has been told).
bool InserisciRigaHotLine(platform::ModelloGriglia& tabella, QStringList& buffer,
                          const QString& codice, bool inversa, const RigaHotLine& nuova,
                          QStringList& lettoAllApertura, int& rigaNuova);
// Under the log lock: saves the table as edited, keeping the lines that another station added
// to the file since lettoAllApertura was read (put into the table and sorted in). False when
// the lock or the write failed (told).
bool SalvaModificheHotLine(platform::ModelloGriglia& tabella, QStringList& buffer,
                           const QString& codice, bool inversa, QStringList& lettoAllApertura);

// --- Totals.

// The totals of the table's rows, leaving TotaliHotLineCorrenti and the shared values alone;
// errore set when a number did not parse (a date that does not parse is shown as an error and
// counts as day 0). The working date is dataLavoro (a day number as DataLavoro gives).
TotaliMinutiHotLine TotaliRigheHotLine(const platform::ModelloGriglia& tabella, double dataLavoro,
                                       bool& errore);
// Computes TotaliHotLineCorrenti from the table and the four shared values; reports bad
// numbers ("CalcolaTotali HotLine") and bad dates.
void CalcolaTotaliHotLine(const platform::ModelloGriglia& tabella);

// --- Summary of all customers.

// Rebuilds the summary file from the logs of the customers' codes 1..n (skipping 581,
// whose file is the summary); refuses when HL/Z00581.hlt is a customer's log. Shows the
// closing message with the counts.
void CreaRiepilogoHotLine();
// The same pass over the codes 1..ultimoCodice (the next free code of the customers).
void CreaRiepilogoHotLine(int ultimoCodice);
// Deletes the summary file, unless it is a customer's log (told).
void CancellaRiepilogoHotLine();
// True when the file of code 581 exists and reads as a customer's log (lines of nine
// fields) rather than a summary (a code as tenth field).
bool RiepilogoHotLineECliente();

// --- Minute formats.

QString MinutiTesto(double minuti);
QString MinutiTestoNonZero(double minuti);
QString NumeroTesto7(int numero);
QString DecimaleTesto(double valore);
QString DecimaleTesto7(double valore);
QString EtichettaValore(const QString& etichetta, const QString& testo);
// Minutes as hours and minutes "hh:nn" (125 gives "02:05"), the hours not cut at 24 (a log
// holds thousands of minutes); a negative value keeps its sign in front ("-02:05").
QString OreMinutiDurataHotLine(double minuti);
// Nearest whole number, halves to the even one.
double ArrotondaMinutiHotLine(double valore);

}  // namespace qo
