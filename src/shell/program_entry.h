#pragma once

// The program's entry: the application object, the neighbour services of the foundation,
// the main window and the long-lived windows in their fixed order, the message loop; and the creation step of the main
// window (TForm1::FormCreate, in program_entry.cpp): start parameter, single running copy,
// program data, timers and the work area to show.

#include <QString>
#include <QStringList>

namespace qo {

// Kind of product whose data layout the program reads (4: this program; an import from
// another program sets that program's kind while it restores).
constexpr int TipoProdottoProgramma = 4;
extern int TipoProdotto;

// The work area active when the program last closed (1 to 8; IndiceAreaAttiva, kept among
// the last-used values, is AreaAttiva - 1).
extern int AreaAttiva;

inline const QString MessaggioCopiaInEsecuzione =
    QStringLiteral("Esiste già una copia in esecuzione");
// The lock file that a running copy holds in the program folder.
inline const QString FileBloccoCopiaUnica = QStringLiteral("Quillbright.lock");

// Test-only: when this environment variable holds a number of milliseconds, the program
// closes its main window that long after showing it (as the exit button does, without
// the confirmation), and every modal window it shows is answered at once with its first
// button ("Si" or "Ok"; else it is closed) after its text has been written to the
// standard error ("Finestra <name>: <text>"). The end-to-end tests
// use it to run the real program without anybody at the screen.
inline constexpr char VariabileChiudiDopoMs[] = "QUILLBRIGHT_CHIUDI_DOPO_MS";

// The start parameters (the command line without the program); only the first counts.
extern QStringList ParametriAvvio;

// Reads the first start parameter: "2" (exactly) second set of geometry files, "0"
// (exactly) windows on the main screen, "ECOM" / "ECOM2" (any letter case) unattended
// web-shop export of channel 0 / 1. Anything else has no effect.
void LeggiParametroAvvio(const QStringList& parametri);

// Single running copy: takes the lock file in the program folder, or, when that folder
// cannot hold it (it cannot be written), a lock keyed by the folder's path in the user's
// runtime folder, so that a read-only program folder still has one running copy.
enum class EsitoCopiaUnica {
  Acquisita,        // this process holds the lock until it ends (or RilasciaCopiaUnica)
  AltraCopia,       // another running process holds it
  NonVerificabile,  // no lock could be made in either place: the start does not go on
};
EsitoCopiaUnica AcquisisciCopiaUnica(const QString& cartellaProgramma);
// The per-user lock of a program folder: its path, keyed by the folder's full path.
QString PercorsoBloccoUtente(const QString& cartellaProgramma);
inline const QString MessaggioCopiaNonVerificabile = QStringLiteral(
    "Non è possibile verificare che il programma non sia già in esecuzione sulla cartella "
    "\"%1\": il file di blocco non può essere creato né in essa né nella cartella dei file "
    "temporanei dell'utente (%2).\nDue copie aperte sugli stessi dati possono rovinarli: il "
    "programma verrà chiuso.");
void RilasciaCopiaUnica();

// Gives the foundation the routines of the subsystems above it that its own routines call
// (the neighbour services): the folder choice, the remote support, the system settings
// window and the element names of the main registries; and gives the registries theirs: the
// price table by quantity of the line editor.
void InstallaServiziVicini();
// Puts the product kind, the work area and the start parameters back to their start values
// and releases the lock of the running copy (AzzeraStatoShell calls it); a global added to
// this file gets its start value there too.
void AzzeraStatoIngresso();

// Creates the long-lived windows after the main window, in their fixed order; frees them in the
// reverse order (the program at its end, a test that ran a start).
void CreaFinestreStabili();
void LiberaFinestreStabili();

// The program: returns the exit code of the message loop.
int AvviaProgramma(int argc, char* argv[]);

}  // namespace qo
