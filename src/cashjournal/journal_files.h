#pragma once

// The cash journal's files: the accounts file "Conti.Dat", the account cards (one per month,
// or one single card), the yearly balance files, and the lists they are loaded into. Text
// files in Windows-1252 with CR LF lines, one value per line.

#include <QList>
#include <QString>

namespace qo {

inline const QString FileConti = QStringLiteral("Conti.Dat");

// The error of a cash journal file that exists but cannot be read: "Il file non può essere
// letto (" + the last I/O result's text + "): " + the path.
void ErroreLetturaFilePn(const QString& percorso);

// --- Accounts.

// One account of "Conti.Dat": its code (kind letter, active mark, three-digit number), the
// number of the account whose movement codes it shares (text, may be empty), its description.
struct RecContoPn {
  QString Codice;
  QString Condiviso;
  QString Descrizione;
};

QString PercorsoConti();
// The accounts of "Conti.Dat", account n at index n - 1; empty when the file is missing.
// False, with the error shown, when the file exists but cannot be read.
bool CaricaConti(QList<RecContoPn>& conti);
// The two lines of an account as written: the code, "|" and the shared number for kinds P and
// R when that is 1..999 and not the account's own number; then the trimmed description.
QStringList RigheConto(const QString& tipo, bool attivo, int numero, int condiviso,
                       const QString& descrizione);

// The kind letter of an account code: its first character trimmed and upper-cased; C for an
// empty code or an unknown letter.
QChar TipoContoDaCodice(const QString& codice);
// The second character is not "N".
bool ContoInUso(const QString& codice);
// Kinds N, R and S keep one single card.
bool ContoSchedaUnica(const QString& codice);
// The text trimmed; its last three characters when longer than three.
QString CodMovUltime3(const QString& testo);
QString NumeroTreCifre(int n);
// The code of account n; empty when n is not 1..999 or the file holds fewer accounts.
QString CodiceContoNum(int n);
// The kind letter of account n; C when there is none.
QChar TipoContoNum(int n);
// The code of the first account whose description equals it exactly; empty when none or blank.
QString CercaContoDaDescr(const QString& descrizione);
// The description of account n, n read from the text's last three characters; the text
// itself when n is not positive or the file holds fewer accounts.
QString DescrizioneContoDaTesto(const QString& testo);
QString DescrizioneContoNum(int n);

// --- Cards.

// One entry of a card.
struct RecMovPn {
  int ChiaveData = 0;  // day + month × 35 + year × 500; a bare day 1..31 on a carried row
  int Giorno = 0;
  int Mese = 0;
  int Anno = 0;
  QString Codice;       // at most 5 characters
  QString Descrizione;  // at most 250 characters
  double Importo = 0.0;
  int NumReg = 0;
};

extern QList<RecMovPn> ListaMovScheda;

// The card of the active account for a month and year: "M" + mm + "00" + account + "." + yy,
// or "Msc00" + account + ".Unc" when the account keeps a single card.
QString PercorsoSchedaConto(int mese, int anno);
QString PercorsoSchedaUnica(int n);
QString PercorsoSaldiConto(const QString& numeroConto, int anno);

// The four lines of an entry as written (its date key already full).
QStringList RigheMovimento(const RecMovPn& mov);
// The amount as the journal files write it: " 1.50000000000000E+0002".
QString TestoImportoPn(double importo);

// Reads the card's entries into ListaMovScheda (emptied first with svuota); returns the number
// read, 0 when the file is missing. A card that cannot be read, or whose numbers do not parse,
// is reported ("Dati numerici errati" with its path), returns -1 and leaves the list marked so
// that SalvaScheda never writes it back over the file.
int CaricaScheda(const QString& percorso, bool svuota);
// Rewrites the card of that month and year from ListaMovScheda (deleted when no entry is left;
// a bare-day key becomes the full key of that day in the card's month and year); false, with
// the error shown, when it cannot be written or when the list came from a card that was not
// read whole.
bool SalvaScheda(const QString& percorso, int mese, int anno);
void SvuotaMovScheda();
// Sorts ListaMovScheda by date key, then registration number.
void OrdinaScheda();
// The full key of a bare-day key 1..31 in the card's month and year; other keys unchanged.
int ChiaveDataScheda(int chiave, int mese, int anno);

// --- Yearly balances of a monthly-card account.

extern double TotEntrate[12];
extern double TotUscite[12];

// Reads the 24 values; a missing file leaves zeros (true). A file that cannot be read or
// whose numbers do not parse is reported and gives false.
bool CaricaSaldiConto(const QString& numeroConto, int anno);
bool CaricaSaldiContoDaFile(const QString& numeroConto, int anno);
// Rewrites the file; false, with "Nel salvataggio saldi" shown, when it cannot be written.
bool SalvaSaldiConto(const QString& numeroConto, int anno);
// A run of registrations: from IniziaSerieSaldi each balance file is read once and kept in
// memory, CaricaSaldiConto and SalvaSaldiConto work on that copy, and ConcludiSerieSaldi writes
// each changed file once (on a network, what the run added goes on top of the file as it is
// then). It returns the files that could not be written (the error shown), or, without
// scrivi, drops the changes and returns the files that had some.
void IniziaSerieSaldi();
QStringList ConcludiSerieSaldi(bool scrivi);
// The balance file's name as the run keys it.
QString PercorsoSaldiInSerie(const QString& numeroConto, int anno);
double TotaleEntrateMesi(int n);
double TotaleUsciteMesi(int n);

// The globals of this file back to their start values (AzzeraStatoPrimaNota calls it).
void AzzeraStatoFilePrimaNota();

}  // namespace qo

namespace qo {

// Sets NumContoAttivo to the text (left so) and, unless the active account keeps a single card,
// recomputes its balance file for the year from its twelve month cards. False, with the fault
// reported, when a card or the balance file cannot be read whole or the balances not written:
// the balance file then stays as it was.
bool RicalcolaSaldiConto(const QString& numeroConto, int anno);
// The account codes of every account in use whose description is not blank, each as a field.
QString ElencoContiInUso();

}  // namespace qo
