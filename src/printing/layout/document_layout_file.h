#pragma once

// The parameter file of a document print layout (".Pdp"): one value per line, Windows-1252,
// CR LF. The program writes the format headed IntestazionePdp and reads it, the earlier
// IntestazionePdp2016 the same way, and the oldest IntestazionePdpWin.

#include <QString>
#include <QStringList>

namespace qo {

inline const QString IntestazionePdp =
    QStringLiteral("File parametri documento per Qor dal 24/06/2022");
inline const QString IntestazionePdp2016 =
    QStringLiteral("File parametri documento per Qor dal 27/10/2016");
inline const QString IntestazionePdpWin = QStringLiteral("File parametri documento per Qor win");
inline const QString EstensionePdp = QStringLiteral("Pdp");

// With soloNote false: resets the layout and reads the whole file into it. With soloNote
// true: only NoteModulo is read (cleared first). True when the file could be opened, where
// named or, failing that, under its bare name in the program's modules folder (also when its
// first line was refused with "File parametri errato"); false, with the layout reset, when
// it could not.
bool CaricaParametriDocumento(const QString& nomeFile, bool soloNote);
inline void CaricaModuloDocumento(const QString& nomeFile) {
  CaricaParametriDocumento(nomeFile, false);
}
// The notes of a layout file; empty when it is not where named or cannot be read.
QString LeggiNoteModulo(const QString& nomeFile);

// Writes the whole layout in the current format, replacing the file in one safe save. A
// file that cannot be written is reported to the person (the old file stays as it was);
// returns whether it was saved.
bool SalvaParametriDocumento(const QString& nomeFile);

// The lines of the current format for the layout in memory (header first, no line ends).
// Applies the annotation default to the layout, as saving does.
QStringList RighePdpCorrenti();

// The text that replaces the earlier privacy sentence of the constant texts, and that one.
inline const QString FrasePrivacyVecchia = QStringLiteral(
    "I dati personali relativi al Cliente saranno trattati in base al D.Lgs. 196/2003 "
    "esclusivamente per gli adempimenti amministrativi e fiscali");
inline const QString FrasePrivacyNuova = QStringLiteral(
    "I dati personali relativi al Cliente saranno trattati in base alle norme vigenti "
    "esclusivamente per gli adempimenti amministrativi e fiscali.");

}  // namespace qo
