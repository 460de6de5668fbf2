#pragma once

// The conclusion of a retail sale: the stock unloaded, the cash journal posted, the loyalty
// points moved, the sale numbered and logged, as one act; and the posting of the sales an
// off-line station left in the off-line folder.

namespace qo {

// Concludes, one after the other, every off-line sale of CartellaOffLine (each pair of a
// "*.Vd3" state file and its "Vd2" rows file). A pair is deleted only once its sale was
// concluded; a pair that could not be concluded stays in the folder and is reported. Tells
// the person how many were posted ("Non vi sono  vendite fatte in off-line" when none was
// there). Returns the number of sales concluded.
int ContabilizzaVenditeOffLine();

}  // namespace qo
