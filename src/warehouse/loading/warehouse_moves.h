#pragma once

// The warehouses of the rows of a document: the "|" list of warehouse numbers, one item per
// row, that the callers of the warehouse moves read back into their own rows.

#include <QString>

namespace qo {

class RigheDocumento;

// One "|"-terminated warehouse number per row of the rows last listed, in list order.
extern QString MagazziniRighe;

// MagazziniRighe rebuilt from the CodProd3 of each of the rows.
void ListaMagazziniRighe(const RigheDocumento& righe);

// Back to the start values (AzzeraStatoMagazzino calls it).
void AzzeraStatoMovimentiMagazzini();

}  // namespace qo
