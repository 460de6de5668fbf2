#pragma once

// Due-date books ("scadenzari"): the book list file "GSCACODS.DAT" and one file per book,
// "GSCA" + four-digit number + ".DAT", text files in the archives folder (Windows-1252,
// CR LF, one value per line). One book list and one entry list are in memory at a time; every
// load, save and append of due dates works on the current book (ScadenzarioCorrente,
// declared with the last-used values, whose defaults reset it).
//
// A book that exists but cannot be read, or holds values that do not parse, is never
// rewritten from what was read of it: its save is refused with a message, so the stored
// data stay as they were. Appends never rewrite a file.

#include "foundation/settings/last_used_values.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace qo {

inline const QString FileElencoScadenzari = QStringLiteral("GSCACODS.DAT");
// The layout marks written first in each file.
inline const QString MarcaElencoScadenzari = QStringLiteral("312");
inline const QString MarcaScadenzario = QStringLiteral("311");
// The label of a book's named lock ("L'Archivio Scadenze").
inline const QString EtichettaBloccoScadenze = QStringLiteral("Scadenze");

// One book of the book list.
struct CodS {
  int Codice = 0;       // 1 to 9999; also the number in the book's file name
  int ggPrima = 0;      // the reminder shows due dates up to this many days after today
  int ggDopo = 0;       // ... and from this many days before today
  int Utente = 0;       // the user the book belongs to; 0 every user
  bool AvvisoOk = false;
  QString Descr;
};

// One due date of the current book.
struct RecGSCA {
  uint16_t SG = 0, SM = 0, SA = 0;  // day, month, four-digit year
  int Rd = 0;                        // CodificaData31 of the date: the sort key
  QString Annotz;                    // the document and party reference, or free text
  double IMPORTO = 0.0;              // negative for credit notes
  QString TIPOSC;                    // "ANNUALE", "SALDO", "ACC.", "RA.n", "E.n", "R.n", ...
  QChar Pagato = QLatin1Char(' ');   // "P" when paid
  int DataPag = 0;                   // CodificaData key of the payment; 0 none
  QString NotePag;                   // payment notes (RiBa data of customer due dates)
  bool Nascondi3 = false;            // working mark of the windows; never stored
};

extern QList<CodS> ElencoScadenzari;
extern QList<RecGSCA> ElencoScadenze;

// --- The book list.
// Reads "GSCACODS.DAT" (layouts "312", "333" and the oldest) into the book list, in file
// order; a missing file gives an empty list, silently.
void CaricaScadenzari();
// Writes the book list in the current layout (books with a blank description are dropped);
// a failure is reported and returns false.
bool SalvaScadenzari();
void LiberaScadenzari();
// The books of a new company: 1 "Clienti", where sales documents write their due dates and
// the default book, and 2 "Fornitori", the default book of purchase documents.
QList<CodS> ScadenzariPredefiniti();
// Writes the book list of a new company when "GSCACODS.DAT" is missing from the archives
// folder; a list that exists is never touched. False, with the error shown, when it could not
// be written.
bool CreaScadenzariPredefiniti();
// The description of the first book with that number; empty when none.
QString DescrizioneScadenzario(int numero);

// --- The current book.
// Clamps the number to 1..9999, makes it the current book and returns its file's path.
QString ImpostaScadenzario(int numero);
QString PercorsoFileScadenze();
// Loads the current book into the entry list, sorted. A missing file gives an empty list
// and true. A file that cannot be read, is cut short or holds values that do not parse is
// reported once and gives false: what was read stays in the list for showing, but the book
// is marked so that SalvaScadenze refuses to rewrite it.
bool CaricaScadenze();
// Rewrites the current book from the entry list (entries with a blank annotation are
// dropped; an empty list deletes the file), after its safety copies. Refused, with a
// message, when the last load of this book failed; a write failure is reported. Returns
// whether the book is as the list says.
bool SalvaScadenze();
void LiberaScadenze();
// Ascending by date key, equal dates by the annotation's comparison key; stable.
void OrdinaScadenze();
void RicalcolaChiaviScadenze();
// Loads and saves every listed book, so that each is in the current layout, sorted, with
// yearly due dates rolled into the working year; each book under its lock.
void RiscriviTuttiScadenzari();

// The nine stored lines of an entry in the current layout.
QStringList RigheScadenza(const RecGSCA& s);

// True when the first non-blank character is "P" or "p".
bool TestoIndicaPagato(const QString& testo);

// The book's named lock, asking the person to retry while another station holds it, and
// its release.
bool BloccaScadenzario();
void SbloccaScadenzario();

// The state of this file (lists, the failed-load mark) back to its start (AzzeraStatoScadenze
// calls it).
void AzzeraStatoFileScadenze();

}  // namespace qo
