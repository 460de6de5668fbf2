#pragma once

// Registers driven by their makers' connection programs (dialects 11 WinEcrCom, 12 ELA
// Execute, 13 RCH, 14 MICRELEC): the receipt written as a command file in the exchange folder
// (CartellaStampanteFiscale), the courtesy receipt of every dialect and the RCH closing.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qo {

struct ValoriScontrino;

QStringList ComponiScontrinoWinEcrCom(const ValoriScontrino& valori);
QStringList ComponiScontrinoElaExecute(const ValoriScontrino& valori);
// A return clears the window's Totale, Resto and payments (one payment left).
QStringList ComponiScontrinoRch(ValoriScontrino& valori);
// A return asks three questions first; nothing (no file) when one is cancelled.
std::optional<QStringList> ComponiScontrinoMicrelec(ValoriScontrino& valori);

// The command file's full name for a dialect; RCH names carry the time given.
QString NomeFileComandiRegistratore(int dialetto, const QDateTime& quando);
// The RCH file's full name for the time given, or for the next hundredth of a second after it
// that names no existing file: a file the connection program has not read yet is never
// replaced by the next one.
QString NomeFileRchLibero(const QDateTime& quando);
// Writes the lines whole (CR LF each, the last one included, Windows-1252), replacing an
// existing file; a failure is reported and gives false.
bool ScriviFileComandiRegistratore(const QString& percorso, const QStringList& righe);
// Composes, writes and logs the receipt of dialects 11..14; true only when the file was
// written.
bool ScontrinoSuFile(ValoriScontrino& valori);
// The courtesy receipt's lines in a dialect (10..14): the rows alone, no prices or totals.
QStringList ComponiScontrinoCortesia(const ValoriScontrino& valori, int dialetto);
// The courtesy receipt of the rows in the configured dialect (five dialects); true when it was
// sent, with the lines sent in righeInviate.
bool StampaScontrinoCortesia(const ValoriScontrino& valori, QStringList* righeInviate = nullptr);
// The RCH daily closing ("=C3", "=C10", "=C1").
void ChiusuraGiornalieraRch();
// Writes an RCH command file named from the current time; the daily takings print uses it.
bool ScriviFileRch(const QStringList& righe);

}  // namespace qo
