#pragma once

// Registration numbers of the cash journal, kept in "NumPrgPN.dat" in the archives folder.

namespace qo {

// The next cash-journal registration number and the next statement-of-account
// registration number; both start at 1000.
extern int NumProgrPNota;
extern int NumProgrPNota2;
// The cash journal's globals back to their start values: the two numbers above, and the active
// account's and the movement codes' through their files' resets. The tests call it before each
// test; a company change loads the new company's numbers instead (LoadNumProgrPNota). A new
// global of this file gets its start value here, and a file of the folder that gets globals of
// its own gets a reset called from here.
void AzzeraStatoPrimaNota();

// Loads the two numbers from "NumPrgPN.dat" when forza is set or in multi-user mode.
void LoadNumProgrPNota(bool forza);
// Saves the two numbers to "NumPrgPN.dat".
void SaveNumProgrPNota(bool flag);

}  // namespace qo
