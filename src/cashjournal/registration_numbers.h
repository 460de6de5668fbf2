#pragma once

// Registration numbers of the cash journal, kept in "NumPrgPN.dat" in the archives folder.

namespace qo {

// The next cash-journal registration number and the next statement-of-account
// registration number; both start at 1000.
extern int NumProgrPNota;
extern int NumProgrPNota2;

// Loads the two numbers from "NumPrgPN.dat" when forza is set or in multi-user mode.
void LoadNumProgrPNota(bool forza);
// Saves the two numbers to "NumPrgPN.dat".
void SaveNumProgrPNota(bool flag);

}  // namespace qo
