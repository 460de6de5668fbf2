#pragma once

// Program-wide state of the foundation: the folders, the run flags and the settings that
// every subsystem reads. Module state that only one topic uses stays in that topic's
// header.

#include <QString>

namespace qo {

// Product identity, used in titles and in log file names.
extern const QString NomeProdotto;      // "Quillbright"
extern const QString VersioneProdotto;  // "3"

// Program folders. DirProgramma holds Dati (with Sys), Altri (with Tmp and Moduli) and
// Backup; the paths carry no trailing separator.
extern QString DirProgramma;
extern QString DirDati;
extern QString DirSys;
extern QString DirBackup;
extern QString DirAltri;
extern QString DirTmp;
extern QString DirModuli;
// Data folders of the current company.
extern QString DirArchivi;
extern QString DirPrimaNota;
extern QString DirPdf;
extern QString DirFattureElettroniche;
extern QString DirScambio;

// Sets every program folder under one program folder (no folder is created here).
void ImpostaCartelleProgramma(const QString& dirProgramma);

// Run flags.
extern bool ProgrammaDaChiudere;  // a start-up step failed: the program closes
extern bool ChiusuraForzataOk;    // the program is closing by itself: confirmations answer yes
extern bool EsecuzioneEcom;       // unattended web-shop export run
extern bool EcomSecondoCanale;
// The main window is open: set by the shell once it has been shown, cleared when it starts
// closing. Windows of the foundation read it to size themselves.
extern bool FinestraPrincipaleAperta;

// Multi-user globals.
extern bool ModoRete;
extern int NumPostazione;  // 1 is the server station
extern int NumPostazioni;
extern int NumTentativiRete;
// True exactly when ModoRete is on and this is station 1; set with every load of the
// system settings.
extern bool PostazioneServer;

// Folder of the FILCONAD retail exchange files (checked at start with the data folders).
extern QString DirFilconad;
// Whether the modules folder DirModuli existed when the program started.
extern bool CartellaModuliPresente;

// The working year of the documents: the year a document window opens on.
extern int AnnoAttivo;

// Current company: its number (0 for the first) and name.
extern int NumeroAzienda;
extern QString NomeAzienda;
// Options of the company list, set by the administration's company window:
// "Mantenere la stessa personalizzazione": one set of settings files (system settings
// and last-used values) for every company.
extern bool StessaPersonalizzazioneOk;
// "Utilizzare una cartella di "Scambio" diversa per ogni Azienda": each company keeps its
// exchange folder in its own Pdf subfolder, so the data-folder defaults do not carry the
// current exchange folder over.
extern bool ScambioPerAziendaOk;

// Users: management switched on, the logged-in user's number (1 to 100, 99 the
// administrator, 0 after a failed verification) and login name (empty while nobody is
// logged in).
extern bool GestioneUtentiAttiva;
extern int NumUtenteAttivo;
extern QString NomeUtenteAttivo;

// Puts the globals of this header back to their start values (AzzeraStatoFondamenta calls it); a
// global added here gets its start value there too.
void AzzeraStatoGlobali();

}  // namespace qo
