#pragma once

// The warehouses of the rows of the current document: the "|" list of warehouse numbers, one
// item per row of RigheDocAttivo, that the callers of the warehouse moves read back into their
// own rows.

#include <QString>

namespace qo {

// One "|"-terminated warehouse number per row of RigheDocAttivo, in list order.
extern QString MagazziniRighe;

// MagazziniRighe rebuilt from the CodProd3 of each row of RigheDocAttivo.
void ListaMagazziniRighe();

// Back to the start values (AzzeraStatoMagazzino calls it).
void AzzeraStatoMovimentiMagazzini();

}  // namespace qo
