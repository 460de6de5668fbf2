#pragma once

// The backup engine: copies the data folders into up to three backup folders, each with its
// own interval, at start, at exit, once a day and from the manual backup window; and the
// folder copies that other windows use.
//
// Each file reaches its backup folder whole: it is written beside its target under a
// temporary name and renamed over it only once every byte was written, so an old good copy
// is never replaced by a cut one. A backup folder that does not exist yet is built under a
// temporary name beside it and renamed into place only when the whole run into it succeeded.
// A failed copy is reported and the folder is not marked as saved.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qo {

// Stored names.
inline const QString FileBloccoSalvataggi = QStringLiteral("NoSalvataggioPeriodico.txt");
inline const QString FileListaSalva3 = QStringLiteral("ListaSalva3.txt");
inline const QString FileDataSalvataggio = QStringLiteral("0-Data.txt");
inline const QString TitoloProgressoSalvataggio =
    QStringLiteral("Salvataggio Periodico (copie di backup)");
inline const QString TestoNonSiSalvaSu = QStringLiteral("Non si riesce a salvare su: ");

// What a file's extension makes of it in a backup.
enum class ClasseFileBackup {
  Esclusa,     // never copied (no extension, not 2-3 characters, EXE HLP INF DB CAP)
  Accessoria,  // copied only in a complete copy (PDF, PDP, SAV, SV0-9, OLD, ...)
  Normale,     // always copied
};
ClasseFileBackup ClasseFile(const QString& nomeFile);
// Whether a copy of the class (0 photos and HL files, 1 complete copy, 2 folders 2 and 3,
// 3 folder 1) includes the accessory files, by SalvaFileAccessori.
bool CopiaConAccessori(int classe);
// Whether the photos go into a backup folder of the class, by SalvaFoto.
bool CopiaFotoConsentita(int classe);

// The path of the list of destination 3 in list mode ("ListaSalva3.txt" in the Sys folder).
QString PercorsoListaSalva();
// Backup folder n (1 to 3) resolved: a name starting with "." lies in the program's Backup
// folder with the company suffix; folder 3 in monthly mode gets "-" and the month's short
// name. Empty when the setting is blank.
QString CartellaBackup(int n);
// The reason the folder cannot receive a backup because it lies inside the data it would
// copy (the data folder or one of the copied folders), or an empty text.
QString DestinazioneInternaAiDati(const QString& destinazione);

// True when one of the three backup folders is in use and its last backup is at least its
// interval old (date keys of the working date).
bool SalvataggioDovuto();

// What a run did: the folders saved (bit 0 folder 1 ... bit 2 folder 3) and whether a folder
// it tried could not be saved (whole or in part).
struct EsitoSalvataggioPeriodico {
  int salvate = 0;
  bool fallito = false;
};
// One backup run: manuale false for the automatic runs (start, exit, daily), true from the
// manual window. Failures are shown to the person.
EsitoSalvataggioPeriodico EseguiSalvataggioPeriodico(bool manuale);
inline void SalvataggioPeriodico(bool manuale) {
  EseguiSalvataggioPeriodico(manuale);
}

// Copies the files of origine matching maschera (blank: every file) into destinazione, made
// when missing (one level), by the class and date rules. elenca writes the copied names into
// the progress window, riserva makes the safety copies, attesa shows the wait window while
// copying (only without elenca). True when the destination exists and the mask matched an
// entry of the source folder; a file that could not be copied is reported and makes it false.
bool CopiaCartellaBackup(const QString& origine, const QString& destinazione,
                         const QString& maschera, int classe, bool elenca, bool riserva,
                         bool attesa = false);
// CopiaCartellaBackup as a complete copy (class 1), without names listed and without the
// date optimisation.
bool CopiaCartellaCompleta(const QString& origine, const QString& destinazione,
                           const QString& maschera, bool riserva, bool attesa);
// Writes "0-Data.txt" with the moment of the copy into the folder; silent on failure.
void ScriviDataSalvataggio(const QString& destinazione);

// Copies one file whole over the target (temporary name, then rename), keeping the source's
// modification time and permissions. Returns an empty text, or why it failed (the target is
// then as it was).
QString CopiaFileIntero(const QString& sorgente, const QString& destinazione);

}  // namespace qo
