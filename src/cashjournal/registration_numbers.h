#pragma once

// Registration numbers of the cash journal, kept in "NumPrgPN.dat" in the archives folder.

namespace qo {

// The next cash-journal registration number and the next statement-of-account
// registration number; both start at 1000.
extern int NumProgrPNota;
extern int NumProgrPNota2;

}  // namespace qo
