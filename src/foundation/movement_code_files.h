#pragma once

// Which movement-codes file the active cash-journal account uses. The active account is a
// last-used value of this floor and the sharing of codes between accounts is recorded here, so
// that every folder that names the codes file (the registries' groups of movement codes, the
// cash journal's windows and lists) computes it directly. The cash journal reads the accounts
// file and records the sharing (RegistraCondivisioneCodici, cashjournal/movement_codes.h); its
// reset (AzzeraStatoPrimaNota) puts the record back to its start value.

#include <QString>

namespace qo {

// The codes files of the cash accounts and of the bank accounts.
inline const QString FileCodiciCassa = QStringLiteral("CodCassa.cmv");
inline const QString FileCodiciBanca = QStringLiteral("CodBanca.cmv");

// Which accounts use the movement codes of another: "|" then n + "-" + m + "|" for each
// account n sharing the codes of account m; empty until an accounts list is first read.
extern QString CondivisioneCodici;

// The account whose codes account n uses: the shared number when 1..999, 0 when the map holds
// another value, n when the map does not name n.
int ContoCodiciCondivisi(int n);

// The codes file of the active account's kind in the cash-journal folder: "CodBanca.cmv" for
// the kinds B and N, "Conto_" + the account whose codes it uses (two digits at least) + ".cmv"
// for P and R, "CodCassa.cmv" otherwise.
QString PercorsoCodiciMov();

}  // namespace qo
