#pragma once

// Other programs and documents started from the program. A program always gets its
// arguments as a list, handed to it as they are: no shell reads them, so a blank, a quote
// or a ";" in a setting or in stored data stays part of its argument and never starts
// anything else.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace qo::platform {

// Starts the program detached (it outlives the call), in the given folder when not empty.
// False with the reason in errore when it cannot be started.
bool AvviaProgramma(const QString& programma, const QStringList& argomenti,
                    const QString& cartella = QString(), QString* errore = nullptr);

// Runs the program and waits at most attesaMs for it to end. Returns its exit code, or -1
// with the reason in errore when it could not start, crashed or took too long (it is then
// stopped).
int EseguiProgramma(const QString& programma, const QStringList& argomenti, const QString& cartella,
                    int attesaMs, QString* errore = nullptr);

// True when opening the address would run a program rather than show a document: a local
// file that is executable (its extension is one the platforms run, or it carries the
// execute permission and is no folder), or an address whose scheme is not one of http,
// https, mailto, ftp and file.
bool CollegamentoEseguibile(const QUrl& indirizzo);

// Opens a document, folder or address with the program the desktop associates to it.
bool ApriConProgrammaAssociato(const QUrl& indirizzo);
// Tests only: the addresses go to the function instead of the desktop; an empty function gives
// them back to the desktop.
void ImpostaApriConProgrammaAssociato(std::function<bool(const QUrl&)> apri);
// The desktop back as the opener, as at start (AzzeraStatoPiattaforma calls it).
void AzzeraStatoProgrammiEsterni();

// This program's process number.
qint64 NumeroProcessoCorrente();
// True only when no process of that number runs on this machine (one of another user counts as
// running).
bool ProcessoTerminato(qint64 numero);

}  // namespace qo::platform
