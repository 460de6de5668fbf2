#pragma once

// Switching company: the open data of the current company are closed, its personalisation
// files are saved into its data folder, those of the new company are restored, the data
// folders point at the new company and the program data are initialised again; then the
// user logs in for the new company.

#include <QString>
#include <QStringList>

namespace qo {

class TForm1;

// Stored names: the extension of the personalisation files and the work files of the exit
// choices deleted after a change, in the program folder (never the process's current folder).
inline const QString EstensioneFileAzienda = QStringLiteral(".dat");
inline const QStringList FileUscitaTemporanei = {
    QStringLiteral("AppUscVd.tmp"), QStringLiteral("AppUscSm.tmp"), QStringLiteral("AppUscCp.tmp"),
    QStringLiteral("AppUscIv.tmp"), QStringLiteral("AppUscSM.tmp")};

// A company change with user management on already happened in this run.
extern bool CambioAziendaConAccessiOk;
// Puts CambioAziendaConAccessiOk back to its start value (AzzeraStatoShell calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoCambioAzienda();

// Shows the company choice and switches. False only when the login for the new company
// failed and the program is closing (the main window is then closed); true also when
// nothing changed. The main window is the given one, else Form1 (none in a run without it).
bool CambiaAzienda(bool avvio, TForm1* finestra = nullptr);

// The login after a change: always at start; otherwise skipped only when a change with user
// management already happened in this run and "Nella versione Multi-Azienda non chiedere la
// password quando si cambia Azienda" is on.
bool LoginCambioAziendaRichiesto(bool avvio);

// The switch itself: nothing for a blank folder. With scambiaImpostazioni the system settings
// and last-used values are swapped too; the registries' multi-user option files always. The
// main window (the given one, else Form1), when open, is refreshed for the new company.
void CambiaFileAzienda(const QString& cartella, bool scambiaImpostazioni,
                       TForm1* finestra = nullptr);

// Base names of the personalisation files swapped, in order.
QStringList FileAziendaDaScambiare(bool scambiaImpostazioni);

// Copies base + ".dat" of the common folder over base + "_" + the station number in two
// digits + ".dat" in the current archives folder. False when the copy failed (a missing
// source has nothing to keep and is not a failure).
bool SalvaFileAzienda(const QString& cartellaComune, const QString& nomeBase);
// Copies the station's copy from the current archives folder (the new company's), or its
// plain base + ".dat" when there is none, over base + ".dat" in the common folder.
void RipristinaFileAzienda(const QString& cartellaComune, const QString& nomeBase);
// base + "_" + the station number (kept within 1..NumPostazioni) in two digits + ".dat".
QString NomeFileAziendaPostazione(const QString& nomeBase);

}  // namespace qo
