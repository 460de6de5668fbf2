#pragma once

// Damaged settings and options files met while the program starts. One message per file,
// each naming an internal file, leaves a person clicking through a dozen boxes without
// learning what to do; so while the start-up loads run, the loaders hand their damaged
// files to this collector instead, and the shell shows them all in one message when the
// loads are done: what was damaged, in words a person understands, what was done about it,
// and what to do.
//
//   IniziaRaccoltaFileDanneggiati();     // the shell, before the start-up loads
//   ...
//   if (!RaccogliFileDanneggiato(percorso, QStringLiteral("le impostazioni di sistema"),
//                                QStringLiteral("il file è vuoto"),
//                                QStringLiteral("sono stati usati i valori predefiniti")))
//     AvvisaTreParti(...);               // outside the start: the loader's own message
//   ...
//   MostraFileDanneggiati();             // the shell, after the start-up loads

#include <QString>

#include <vector>

namespace qo {

// One damaged file: its path (for the debug log and the safety copy), what it holds, what
// was wrong with it and what was done.
struct FileDanneggiato {
  QString percorso;
  QString contenuto;  // "le impostazioni di sistema"
  QString difetto;    // "il file non è un file di testo"
  QString esito;      // "sono stati usati i valori predefiniti"
};

// Starts gathering; files gathered before and not shown are dropped.
void IniziaRaccoltaFileDanneggiati();
bool RaccoltaFileDanneggiatiAttiva();

// While gathering, adds the file to the list and returns true; a second report of the same
// file replaces what the first said, field by field (an empty text keeps the earlier one),
// so that a loader that recovered afterwards can say how. Outside the start returns false,
// and the caller shows its own message.
bool RaccogliFileDanneggiato(const QString& percorso, const QString& contenuto,
                             const QString& difetto, const QString& esito);

// The files gathered so far, in the order first reported.
const std::vector<FileDanneggiato>& FileDanneggiatiRaccolti();

// Ends gathering. When files were gathered, writes each to the debug log and shows them all
// in one warning; returns whether it showed one.
bool MostraFileDanneggiati();

// Stops gathering and drops what was gathered: the start state (AzzeraStatoFondamenta calls
// it); a global added to this file gets its start value there too.
void AzzeraStatoFileDanneggiati();

// The text of that warning (after "Attenzione: ").
QString MessaggioFileDanneggiati(const std::vector<FileDanneggiato>& file);

// What a settings file holds, in words a person understands, from its stored name
// ("qoSys.dat": "le impostazioni di sistema"); a name of no settings file gives "il file"
// and the name.
QString ContenutoFileParametri(const QString& nomeFile);

}  // namespace qo
