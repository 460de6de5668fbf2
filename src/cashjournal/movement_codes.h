#pragma once

// The movement codes of the active cash-journal account, as other areas reach them.

#include "cashjournal/journal_files.h"

#include <QString>

namespace qo {

// Set when the groups window rewrote the movement-code table of the active account; the
// journal's code window reloads its table then.
extern bool TabellaCodiciRiscritta;
// Which accounts use the movement codes of another: "|" then n + "-" + m + "|" for each
// account n sharing the codes of account m; empty until an accounts list is first read.
extern QString CondivisioneCodici;
// TabellaCodiciRiscritta and CondivisioneCodici back to their start values; AzzeraStatoPrimaNota
// calls it.
void AzzeraStatoCodiciMovimento();
// Rebuilds CondivisioneCodici from the accounts read; every list that reads the accounts file
// calls it.
void RegistraCondivisioneCodici(const QList<RecContoPn>& conti);
// The account whose codes account n uses: the shared number when 1..999, 0 when the map holds
// another value, n when the map does not name n.
int ContoCodiciCondivisi(int n);

// The codes file of the active account's kind in the cash-journal folder: "CodBanca.cmv" for
// the kinds B and N, "Conto_" + the account whose codes it uses (two digits at least) + ".cmv"
// for P and R, "CodCassa.cmv" otherwise.
QString PercorsoCodiciMov();
// The first code of a group of codes: the key read backwards, padded with "0" to five
// characters, every "*" a "0", a fifth character "0" turned into "1", a first character other
// than "*", "E", "U" or "X" turned into "X".
QString CodMovDaGruppo(const QString& chiave);
// Lets the person choose a movement code of the active account; empty when none was chosen.
QString ScegliCodMov(bool primo, bool secondo, bool terzo);

}  // namespace qo
