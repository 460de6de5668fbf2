#pragma once

// The line layout of "qoultima.dat", shared by the two files that define its values
// (last_used_values_choices.cpp: the windows' remembered choices and general parameters,
// lines 2 to 460; last_used_values_options.cpp: the later options, lines 461 to 826). Each
// line carries its number, its kind, the value it holds and that value's default, so that
// loading, saving and the defaults walk one table. Only the loader and saver use it.

#include "foundation/settings/settings_table.h"

#include <vector>

namespace qo::ultima {

// The lines of each half, in their order.
void AggiungiRighePrimaParte(TracciatoParametri& t);    // 2 to 460
void AggiungiRigheSecondaParte(TracciatoParametri& t);  // 461 to 826

// Lines 2 to 826, built once; a line added or left out stops the program at once instead of
// shifting every later value.
const std::vector<RigaParametri>& TracciatoFileUltima();

}  // namespace qo::ultima
