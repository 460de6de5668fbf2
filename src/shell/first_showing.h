#pragma once

// The first showing of the main window (TForm1::FormShow: start-time jobs, login, the
// unattended web-shop run), its activations and the duplicate-station check; the members
// of TForm1 are in first_showing.cpp.

#include <QString>

namespace qo {

// Marker files in the Altri folder, read at the first activation and then deleted.
inline const QString FileMarcaDatiUtente = QStringLiteral("DatiUtente.txt");
inline const QString FileMarcaBenvenuto = QStringLiteral("PgBenvenuto.txt");
// The program's welcome page, opened once after an installation.
inline const QString IndirizzoPaginaBenvenuto =
    QStringLiteral("https://quillbright.example/benvenuto");

// True until the first activation that passes the visibility check.
extern bool PrimaAttivazione;
// Clashes of the station number met in this run.
extern int ConflittiCodiceUtente;
// Puts the three globals above and the claim of the station check back to their start values
// (AzzeraStatoShell calls it); a global added to this file gets its start value there too.
void AzzeraStatoPrimaMostra();

// The duplicate-station check run by every visibility check: in multi-user mode claims
// this station's slot; on a clash shows "Codice identificativo utente duplicato" and the
// multi-user settings page, and closes the program at the second clash or when it still
// clashes (ProgrammaDaChiudere is then set). An unattended web-shop run claims no slot.
void ControllaCodiceUtente();

// The unattended web-shop export of an "ECOM" / "ECOM2" run: the channel of the start
// parameter, when it is planned and automatic, with its message and no question.
void EsportaEcomNonPresidiato();

}  // namespace qo
