#pragma once

// The work files of the retail sale: the names of the window's exit files (a suspended sale,
// the last concluded sale) and of the exchange file with the document line editor, the sale
// state file (one value per line, a first section always and a second section for the history
// and off-line files), the article lists "*.Laa" and the rows clipboard "Appunti.tmp".

#include "retail/sale/sale_state.h"

#include <QString>
#include <QStringList>

namespace qo {

// Stored names.
inline const QString FileAppVendDett = QStringLiteral("AppVendDett.tmp");
inline const QString RadiceFileUscitaVendita = QStringLiteral("AppUscVd");
inline const QString EstensioneFileUscitaVendita = QStringLiteral(".tmp");
// Suffixes of the exit files: the rows and the state of a suspended sale, of the last sale.
inline const QString SuffissoRigheSospesa = QString();
inline const QString SuffissoDatiSospesa = QStringLiteral("2");
inline const QString SuffissoRigheUltima = QStringLiteral("3");
inline const QString SuffissoDatiUltima = QStringLiteral("4");
// Article lists: dialog filter and extension.
inline const QString FiltroListaArticoli = QStringLiteral("Lista Articoli|*.Laa");
inline const QString EstensioneListaArticoli = QStringLiteral("Laa");
// The end line of each section of the state file, the spare lines before it, and how many
// lines the skip to it reads at most.
inline const QString FineBloccoDatiVendita = QStringLiteral("ScNfilVx9Ukj");
constexpr int RigheRiservaDatiVendita = 30;
constexpr int MaxRigheFineBlocco = 1000;

// Set by the update commands after the update; the document line editor reads it after the
// window closes.
extern bool VenditaAggiornata;

// The exchange file with the document line editor, in the temporary folder.
QString NomeFileAppVendDett();
// The exit work file of the sale: "AppVendDett.tmp" for the line editor; else "AppUscVd" with
// the company suffix and ".tmp" in the temporary folder without a user, or with the user on
// two digits and ".tmp" in the archives folder; the suffix after the extension.
QString NomeFileUscitaVendita(bool usaAppVendDett, int utente, const QString& suffisso);
inline QString NomeFileUscitaVendita(const StatoVendita& stato, const QString& suffisso) {
  return NomeFileUscitaVendita(stato.UsaAppVendDett, stato.UtenteVendita, suffisso);
}

// The lines of the state file: section 1, its 30 spare lines and end line; with conSezione2 the
// second section after it. oraScrittura is the time of writing (fraction of a day) put into
// the second section.
QStringList RigheDatiVendita(const StatoVendita& stato, bool conSezione2, double oraScrittura);
// Writes the state file (created or replaced whole, Windows-1252, CR LF). Nothing for a blank
// name. A failed write is logged under "SalvaIn", reported naming the file, and leaves the
// file that was there; returns whether the file was written.
bool SalvaDatiVendita(const StatoVendita& stato, const QString& nomeFile, bool conSezione2);

// How a state file was read.
enum class EsitoLetturaDati {
  Letto,
  NomeVuoto,    // a blank name: nothing read
  Mancante,     // the file is not there or cannot be opened: nothing read, nothing shown
  Danneggiato,  // a damaged file: nothing of it read, the person told
};
// Lines into a state, as the reader below takes them. False, with the reason in Italian, when
// the lines are not a sound state file: a section without its end line within 1000 lines, or
// a number that cannot be read (numeroErrato then set). The state is changed only when true.
bool ApplicaRigheDatiVendita(const QStringList& righe, bool conSezione2, StatoVendita& stato,
                             QString& motivo, bool& numeroErrato);
// Reads the state file: first the voucher choice and the payment block are cleared, then (for
// a non-blank name) the customer; the file's values go into the state only when the whole
// file is sound. With the second section a stored date of 999 or less becomes the working
// date, and the stored time of writing is kept. A damaged file is reported once naming it
// ("Dati numerici errati" for a bad number).
EsitoLetturaDati LeggiDatiVendita(StatoVendita& stato, const QString& nomeFile, bool conSezione2);

// Skips lines from i up to and past the end line, at most 1000 lines; false when none found
// (i then just after the lines read).
bool SaltaAFineBlocco(const QStringList& righe, qsizetype& i);

// The rows of the sale that the list commands take (the marked ones when some row is marked)
// written to a rows file, appended or replacing it; with azzeraDistinta the bill-of-materials
// links are cleared as the document option says. False when the file could not be written.
bool SalvaListaArticoli(const Vendita& vendita, const QString& nomeFile, bool accoda,
                        bool azzeraDistinta);
// The sale's rows filtered by the deletion settings of the sale, then the file's rows after
// them. True when the file was read; the rows stay as they were when it was not.
bool IncollaListaArticoli(Vendita& vendita, const QString& nomeFile);

// The list commands with their file choosers: "Copia tutte le righe su" / "Aggiungi tutte le
// righe su" (accoda), "Incolla da", and "Leggi ultimo Dettaglio" (the rows clipboard).
bool CopiaRigheSuListaArticoli(const Vendita& vendita, bool accoda);
bool IncollaDaListaArticoli(Vendita& vendita);
bool LeggiUltimoDettaglio(Vendita& vendita);
// The rows written to the rows clipboard, as the update and "Emetti" commands do before they
// hand the rows over (links kept).
bool SalvaRigheAppunti(const Vendita& vendita);

// A suspended sale kept in the exit files: the rows in the one without suffix and the state
// (first section) in "2"; with no rows both files are deleted. False when a write failed.
bool SalvaVenditaSospesa(const Vendita& vendita);
// At the opening: when the exit rows file yields rows, the state of "2" is read and both files
// are deleted. True when a sale was resumed. A damaged state file keeps both files.
bool RiprendiVenditaSospesa(Vendita& vendita);

// The work files' globals back to their start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoFileLavoroVendita();

}  // namespace qo
