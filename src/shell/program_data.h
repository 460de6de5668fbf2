#pragma once

// The program's data at start and after every company change: the folder tree of the
// program folder, the default and saved settings, the shared lock files of the server
// station, the working date and the four registries that stay open for the whole run.
// Also the archive-unlock command and the reload of the fourth registry.

#include "cashjournal/active_account.h"
#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// Stored names.
inline const QString VariabileCartellaProgramma = QStringLiteral("QUILLBRIGHT_HOME");
inline const QString CartellaProgrammaPredefinita = QStringLiteral("Quillbright");  // in home
inline const QString CartellaArchiviPredefinita = QStringLiteral(".Archivi");
inline const QString FileClientiDati = QStringLiteral("Clienti.A1R");
inline const QString FileMarcaConversioneEC = QStringLiteral("TrasfEstCon.tmp");  // in DirTmp
inline const QString NomeArchivioClienti = QStringLiteral("CLIENTI");
inline const QString NomeArchivioFornitori = QStringLiteral("FORNITOR");
inline const QString NomeArchivioArticoli = QStringLiteral("ARTICOLI");
inline const QString NomeArchivioContattiPredefinito = QStringLiteral("CONTATTI");

// The program folder itself; the folders of globals.h follow from it.
extern QString DirRadice;

// The month card of the cash journal to open, MeseContoAttivo and AnnoContoAttivo, is kept by
// the cash journal (cashjournal/active_account.h); the working year of the documents,
// AnnoAttivo, is in foundation/globals.h.
// Puts these globals back to their start values (AzzeraStatoShell calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoDatiProgramma();

// The whole start-up initialisation (folders, defaults, installation marker, language,
// then IniziaDatiGlobali). A failure is reported through ProgrammaDaChiudere.
void IniziaDatiProgr();

// The program folder is the folder named by QUILLBRIGHT_HOME, else "Quillbright" in the
// user's home folder; a program folder that does not exist yet, or is empty, gets its whole
// tree (Dati/Sys, Altri/Manuale, Altri/Tmp, Altri/Moduli, Backup). Then the program folders
// with their fall-backs: data, settings and backups beside the program when "Dati" or
// "Dati/Sys" is missing; help, temporary and module files there when "Altri" or
// "Altri/Manuale" is missing. The data folders take their defaults under ".Archivi".
void ImpostaCartelleProgramma();
// The program folder from the environment (no folder is created).
QString CartellaProgrammaDaAmbiente();

// Settings, data folder, lock files, working date and registries; returns at once when
// ProgrammaDaChiudere is already set.
void IniziaDatiGlobali();

// True when the archives folder is set (not blank) and holds no "Clienti.A1R".
bool PercorsoDatiMancante();

// The folders the program writes into. A program folder that cannot be created or written,
// or a settings or archives folder that cannot be written, stops the start with one error
// that names the folder, gives the reason, says what to do and that the program will close:
// the start would otherwise go on to ask for an archives folder that the person cannot make
// either, and fail at every save. Both return false after showing it.
bool ControllaCartellaProgramma();  // the program folder and the settings folder
bool ControllaCartellaArchivi();    // the archives folder, once the settings name it
// The text of that error (after "Errore: "); programma: the folder is the program folder,
// chosen by QUILLBRIGHT_HOME; creare: it does not exist and could not be made.
QString MessaggioCartellaNonScrivibile(const QString& cartella, const QString& motivo,
                                       bool programma, bool creare);

// A new registry record with every field zero or empty, the kind in TipoArc7 and the name in
// NOME_ARCH7; the given global points at it. The shut-down frees the previous records.
void CreaRecArchivio(RecArchivio*& archivio, Tarchivio tipo, const QString& nome);
// Frees the element list and the record of a registry; the pointer becomes null.
void LiberaRecArchivio(RecArchivio*& archivio);

// Sorts the registry at start when its options ask for it (TP_ORDINA_AUTO = 1), then clears
// ArchModifOk.
void OrdinaArchivioSeRichiesto(RecArchivio*& archivio);

// Keeps the fourth registry's archive name among the last-used values and loads that registry
// again (compaction and sorting only on a single-user station or the server).
void RicaricaArchivioPersonale();

// "Sblocca Archivi": with access module 22 and a yes, empties the lock slots of "InfoMu.dat"
// and re-creates the named-lock file; the outcome is logged with code 40.
void SbloccaArchiviMultiutenza();

}  // namespace qo
