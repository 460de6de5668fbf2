#pragma once

// The column headings of the multi-column journal sheet: twelve columns, each with a
// description, a sub-description and the text of the accounts it collects. The default set is
// kept in "NomiPn.dat" in the journal folder (36 lines, three per column in column order); a
// month's sheet that has no file of its own starts from it.

#include <array>

#include <QString>

namespace qo {

inline constexpr int NumeroNomiPn = 12;
inline const QString FileNomiPn = QStringLiteral("NomiPn.dat");

// Column 1 at index 0.
extern std::array<QString, NumeroNomiPn> NomiPnDescr;
extern std::array<QString, NumeroNomiPn> NomiPnSottoDescr;
extern std::array<QString, NumeroNomiPn> NomiPnConti;
// Whether the last CaricaNomiPn found "NomiPn.dat".
extern bool NomiPnFileLetto;

QString PercorsoNomiPn();
// Empties the three arrays and sets "Cassa", "Banca 1" and "Banca 2", each with an "Entrate"
// and an "Uscite" column, on accounts "01", "02" and "03".
void NomiPnIniziali();
// The initial values, then "NomiPn.dat" read over them when it exists (a shorter file leaves
// the missing texts empty). False, with the error shown, when the file exists but cannot be
// read.
bool CaricaNomiPn();
// Rewrites "NomiPn.dat" from the arrays; false, with "Nel salvataggio dati" shown, when it
// cannot be written.
bool SalvaNomiPn();
// The headings window ("Personalizza Dati") on the current headings: "OK" keeps the grid's
// texts in memory, "Annulla" puts back the headings as they were; "Salva su Def." is the only
// way it writes "NomiPn.dat". True after "OK".
bool PersonalizzaNomiPn();

// The globals above back to their start values (AzzeraStatoPrimaNota calls it).
void AzzeraStatoNomiPn();

}  // namespace qo
