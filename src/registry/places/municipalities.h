#pragma once

// The tables of Italian municipalities in the program's own format: a postal-code table (town,
// province, postal code) and a tax-code table (town, province, the cadastral code that the
// Italian tax code carries), in the other-files folder. Records of fixed size sorted by the
// key of the town's name, so that a town is looked up by binary search:
//
//   offset 0  int32  NumRiga: the row number the record had when the table was last saved
//   offset 4  byte   Stato: "N" normal; "A" a record the list window does not show
//   offset 5  short string: a length byte, then the text: the town padded to the name width W,
//            the province in 2 characters, the code in 5, "N", blanks up to the capacity
//
// "Cap2021.cap" holds records of 106 bytes (W 90, capacity 100); the older postal-code tables
// and the tax-code table records of 56 bytes (W 40, capacity 50). A "+" in a stored name
// stands for a blank.
//
// The program ships the municipalities of the ANPR archive (resources/comuni/comuni.txt): a
// table of a mode that is missing is written from it at the first lookup. That archive has no
// postal codes, so the shipped postal-code table carries them empty.

#include <QString>

#include <vector>

namespace qo {

// --- Results of the last lookup (CercaComune), for the callers.
extern QString ComuneTrovato;
extern QString CapTrovato;  // the postal code, or the cadastral code in tax-code mode
extern QString ProvinciaTrovata;
extern QString RegioneTrovata;

// --- Working state.
extern bool CercaCapOk;             // the mode of the current lookup: postal codes
extern bool FormatoCap2021Ok;       // the file in use has records of 106 bytes
extern int LarghezzaNomeCap;        // W: 90 or 40
extern int PosizioneCap;            // record examined last by the search; −1 when not opened
extern QString FraseRicercaComune;  // the phrase the list window's search offers

// Every global above and the files already warned about back to their start values
// (AzzeraStatoArchivi calls it); a global added to this file gets its start value there too.
void AzzeraStatoComuni();

// File names of the two modes (in the other-files folder).
inline const QString FileCap2021 = QStringLiteral("Cap2021.cap");
inline const QString FileCodiciFiscali = QStringLiteral("Capcf02.cap");

// The file of the current mode (CercaCapOk); sets FormatoCap2021Ok and LarghezzaNomeCap.
// Postal codes: "Cap2021.cap", else the first of "Cap2014.cap", "Cap2009.cap",
// "Cap2001.cap", "Cap2001.arc" that exists (the last taken even when missing). Tax codes:
// "Capcf02.cap", else "Capcf02.arc".
QString NomeFileCap();

// Accented vowels as plain vowels with an apostrophe, a-z upper-cased, characters below 33
// removed at both ends.
QString NormalizzaComune(const QString& testo);
// Only "+", the digits and the letters A to Z: the comparison key.
QString ChiaveComune(const QString& testo);
// The key a table is sorted and searched by: ChiaveComune of NormalizzaComune of the name.
QString ChiaveOrdinamentoComune(const QString& nome);

// --- Records.
struct RigaComune {
  QString citta;
  QString provincia;
  QString codice;
  char stato = 'N';
};
int DimensioneRecordCap(bool formato2021);
int LarghezzaNomeFormato(bool formato2021);
// One record: NumRiga, "N" (or the row's state) and the text built from the row (town padded
// and cut to W, province to 2, code to 5, "N" and blanks up to the capacity).
QByteArray ComponiRecordCap(bool formato2021, int numeroRiga, const RigaComune& riga);
// The row of a record's text ("+" in the town turned to blanks, trimmed; province and code
// trimmed). False when the bytes are not one record.
bool ScomponiRecordCap(bool formato2021, const QByteArray& dati, int& numeroRiga, RigaComune& riga);

// Reads a whole table. A file whose size is not a whole number of records is damaged: its
// whole records are read, errore says what is wrong and the result is still true. False (with
// errore) when the file cannot be read.
bool LeggiTabellaComuni(const QString& file, bool formato2021, std::vector<RigaComune>& righe,
                        QString& errore);
// Sorts the rows by ChiaveOrdinamentoComune (stable) and writes them, numbered from 1, as a
// new file that replaces the old one in one step; a copy of the old file stays under the
// extension "Bak". Rows with a blank town are dropped. False, with the old file as it was,
// when the file could not be written (errore says why).
bool SalvaTabellaComuni(const QString& file, bool formato2021, std::vector<RigaComune> righe,
                        QString& errore);
void OrdinaRigheComuni(std::vector<RigaComune>& righe);

// The rows the program ships (the ANPR archive): every municipality for the tax codes, the
// municipalities in being with an empty postal code for the postal codes.
std::vector<RigaComune> ComuniDistribuiti(bool modoCap);
// When no file of the mode exists, writes "Cap2021.cap" or "Capcf02.cap" from the shipped
// rows. False when it had to and could not.
bool PreparaTabellaComuni(bool modoCap);
// The town and province of a cadastral code in the tax-code table (the first row with that
// code); false when no row has it.
bool ComuneDaCodice(const QString& codice, QString& comune, QString& provincia);

// Searches the file of the current mode for the town: exact mode, or dash mode where a name
// stored as two names joined by "-" matches its first name. A name found more than once is
// ambiguous and not a match. On a match the four results are set.
bool CercaComuneInFile(const QString& citta, bool modoTrattino);

}  // namespace qo
