#pragma once

// Registration numbers of the cash journal, kept in "NumPrgPN.dat" in the archives folder.

#include "foundation/registration_notes.h"

#include <QString>

namespace qo {

inline const QString FileNumPrgPN = QStringLiteral("NumPrgPN.dat");

// The two counters, NumProgrPNota and NumProgrPNota2, are declared in
// foundation/registration_notes.h.
// The cash journal's globals back to their start values: the two counters, and the active
// account's and the movement codes' through their files' resets. The tests call it before each
// test; a company change loads the new company's numbers instead (LoadNumProgrPNota). A new
// global of this file gets its start value here, and a file of the folder that gets globals of
// its own gets a reset called from here.
void AzzeraStatoPrimaNota();

QString PercorsoNumPrgPN();
// The two lines of the file: the two counters.
QStringList RigheNumPrgPN(int contatore1, int contatore2);

// Loads the two numbers from "NumPrgPN.dat" when forza is set or in multi-user mode: both
// 1000 when the file is missing, a second value of 0 read as the first. A file that cannot be
// read or does not parse is reported ("Dati numerici errati" with its path), the numbers stay
// at 1000 and false is returned; until a later load reads it whole, no save writes over it.
bool LoadNumProgrPNota(bool forza);
// Saves the two numbers to "NumPrgPN.dat" when flag is set or in multi-user mode. Without
// flag (the exit of a station) a counter never goes below what the file holds: other stations
// may have drawn numbers since. False, with the error shown, when the file cannot be written.
bool SaveNumProgrPNota(bool flag);
// Draws the next number of the cash journal (contatorePn) or of the statements of account: under
// the lock of the file, reads it, takes the counter's value, increases it and writes the file
// back before the number is used, in single-user mode too. 0 when no number could be drawn
// (lock refused, file unreadable or damaged, write failed: reported; the file stays as it was).
int ProssimoNumProgrPNota(bool contatorePn);
// A run of registrations: from IniziaSerieNumeri the counters are read once (under the file's
// lock, kept until the run ends) and numbered in memory; ConcludiSerieNumeri writes them once
// and releases the lock, false when the file could not be written (the error shown).
void IniziaSerieNumeri();
bool ConcludiSerieNumeri();
// Ends the run without writing the counters (the file's lock released when the run took it).
void AbbandonaSerieNumeri();
// The numbers of one posting drawn as one block: under the file's lock both counters are read,
// advanced by the counts given and written once, before any entry of the posting is made; until
// FineBloccoNumeri, ProssimoNumProgrPNota hands out the block's numbers (more draws than the
// block holds draw on as usual). A crash may leave numbers of a block unused, never give one
// twice. When the block cannot be drawn (lock refused, file damaged, write failed: reported),
// every draw returns 0 until FineBloccoNumeri. Inside a run of registrations the run numbers.
void RiservaBloccoNumeri(int quantiPn, int quantiEc);
void FineBloccoNumeri();
// The block of a posting for the scope of the object.
class BloccoNumeriPNota {
 public:
  BloccoNumeriPNota(int quantiPn, int quantiEc) { RiservaBloccoNumeri(quantiPn, quantiEc); }
  ~BloccoNumeriPNota() { FineBloccoNumeri(); }
  BloccoNumeriPNota(const BloccoNumeriPNota&) = delete;
  BloccoNumeriPNota& operator=(const BloccoNumeriPNota&) = delete;
};
// The text unless it is blank; then the next number of the chosen counter as plain text.
QString NumeroRegSeVuoto(const QString& testo, bool contatorePn);

}  // namespace qo
