#pragma once

// What the cash journal of a new company starts with: the accounts that the built-in
// posting lists name and the movement codes they post with. A company whose journal folder
// lacks the accounts file or a codes file gets it written once, at start; a file that exists
// (even empty, after the person removed every account) is never touched.

#include "foundation/movement_code_files.h"

#include <QString>
#include <QStringList>

namespace qo {

// The lines of the accounts file of a new company: 01 "Cassa" (the program's first active
// account), 02 "Banca 1" and 03 "Banca 2" (the columns of the journal sheet), then the
// accounts of the built-in posting lists: 04 taxable amounts, 05 VAT (the cash-basis VAT
// account), 06 sales totals, 07 purchase totals, 08 collections and payments, 09 the payments
// of the retail sale. Banks use the bank codes, the others the cash codes.
QStringList RigheContiPredefiniti();
// The lines of a codes file of a new company: the codes the built-in posting lists and the
// collection and payment settings use.
QStringList RigheCodiciMovPredefiniti();

// Writes each of "Conti.Dat", "CodCassa.cmv" and "CodBanca.cmv" that is missing from the
// journal folder. False, with the error shown, when one could not be written.
bool CreaContiPredefiniti();

}  // namespace qo
