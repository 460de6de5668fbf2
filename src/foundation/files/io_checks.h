#pragma once

// Checks that follow every file operation. The platform layer leaves the result of each
// operation pending (qo::platform::LeggiRisultatoIO); these checks read and clear it,
// log a failure under a label that names the operation and the file, and leave to the
// caller what to tell the user: they never show a message themselves.

#include <QString>

namespace qo {

// Reads and clears the pending I/O result; true when it is 0. A failure with a label
// writes "@ read " + label + " Errore IO " + " = " + code into the debug log; with a
// label and the start-up trace on, the read also leaves a trace line.
bool ControllaIOLettura(const QString& etichetta = QString());

// Reads and clears the pending I/O result; true only when it is 0. Any other code,
// "file not found" included (nothing was written), with a label writes
// "@ write " + label + " Errore IO " + " = " + code into the debug log.
bool ControllaIOScrittura(const QString& etichetta = QString());

// Whether the caller may create a missing file empty after its open failed with
// codiceIO: never in multi-user mode unless the code is 2 (not found), never when the
// file exists; otherwise true at once with senzaDomanda, else the person's answer to
// nomeVisualizzato + " vuoto, lo creo?".
bool ChiediCreaFileVuoto(int codiceIO, const QString& percorso, const QString& nomeVisualizzato,
                         bool senzaDomanda);

// Keeps the pending I/O result as it was before a piece of work whose own file failures
// are ignored (log writers, best-effort deletions), so that they never show up in the
// caller's next check.
class ConservaRisultatoIO {
 public:
  ConservaRisultatoIO();
  ~ConservaRisultatoIO();
  ConservaRisultatoIO(const ConservaRisultatoIO&) = delete;
  ConservaRisultatoIO& operator=(const ConservaRisultatoIO&) = delete;

 private:
  int risultato_;
};

}  // namespace qo
