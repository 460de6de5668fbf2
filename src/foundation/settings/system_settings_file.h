#pragma once

// Loading and saving the system settings (system_settings.h): "qoSys.dat" in the
// system-data folder, one setting per line in a fixed order of 449 lines, and
// "3Dir_Sys.dat" in the data folder, the data folders in 7 lines. The line kinds, the
// ".Old" fall-back and the safety copies are those of settings_files.h.

#include <QString>

namespace qo {

// Stored names.
inline const QString FileSistema = QStringLiteral("qoSys.dat");        // system-data folder
inline const QString FileDirSistema = QStringLiteral("3Dir_Sys.dat");  // data folder
// The options of the settings window that qoSys.dat has no line for ("Nome file PDF senza
// spazi", "L’anticipo Fatture"), one per line; system-data folder.
inline const QString FileSistemaAggiunto = QStringLiteral("qoSysAgg.dat");

// Lines of qoSys.dat; a file that ends by line 163 (TouchScreenOk) counts as short.
constexpr int RigheFileSistema = 449;
constexpr int RigheParteCompletaSistema = 163;
// Lines of 3Dir_Sys.dat.
constexpr int RigheFileDirSistema = 7;

// Loads the system settings after setting their defaults. With no name it reads
// qoSys.dat (warning when it is missing, reporting bad numbers), then 3Dir_Sys.dat and
// the shared qoSysMul.dat; with a name (importing another installation's settings) it
// reads only that file. Lines missing from the file and values that cannot be read keep
// their defaults. Returns, for the default file, whether 3Dir_Sys.dat itself was opened;
// for a named file, whether that file or its ".Old" copy was opened. The caller then
// rebuilds what the subsystems above derive from the settings: the column map of the
// document-rows grid (ImpostaColonneDettaglio) and, after the default file, the posting
// parameters of issued invoices (ImpostaParametriPnotaDoc).
bool LoadDatiSistema(const QString& nomeFile = QString());

// Writes qoSys.dat (with the safety copies when the last load read the file itself),
// then always 3Dir_Sys.dat, qoSysMul.dat and qoSysAgg.dat. A file that cannot be written is
// reported and logged; returns whether both qoSys.dat and 3Dir_Sys.dat were written.
bool SaveDatiSistema();
// Writes 3Dir_Sys.dat: the six data folders, then ModoCartelle as plain digits. Returns
// whether it was written (a failure is reported and logged).
bool SaveDirSys();

// Brings an old kind of cash register (0 to 4) to the current codes; 10 and above are
// left alone.
void ConvertiTipoRegistratore();

// Forgets what the last load read (AzzeraStatoFondamenta calls it); a global added to this
// file gets its start value there too.
void AzzeraStatoFileSistema();

}  // namespace qo
