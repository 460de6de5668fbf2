#pragma once

// The movement codes of the active cash-journal account, as other areas reach them.

#include <QString>

namespace qo {

// Set when the groups window rewrote the movement-code table of the active account; the
// journal's code window reloads its table then.
extern bool TabellaCodiciRiscritta;
// TabellaCodiciRiscritta back to its start value; AzzeraStatoPrimaNota calls it.
void AzzeraStatoCodiciMovimento();

// The codes file of the active account's kind in the cash-journal folder: "CodBanca.cmv" for
// the kinds B and N, "Conto_" + account + ".cmv" for P and R, "CodCassa.cmv" otherwise.
QString PercorsoCodiciMov();
// The first code of a group of codes: the key read backwards, padded with "0" to five
// characters, every "*" a "0", a fifth character "0" turned into "1", a first character other
// than "*", "E", "U" or "X" turned into "X".
QString CodMovDaGruppo(const QString& chiave);
// Lets the person choose a movement code of the active account; empty when none was chosen.
QString ScegliCodMov(bool primo, bool secondo, bool terzo);

}  // namespace qo
