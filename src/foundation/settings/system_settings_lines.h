#pragma once

// The line layout of "qoSys.dat" (system_settings.cpp): each line's number, its kind, the
// setting it holds and that setting's default, so that loading, saving and the defaults walk
// one table. Only the loader, the saver and the defaults use it.

#include "foundation/settings/settings_table.h"

#include <vector>

namespace qo {

// Lines 1 to 449, built once.
const std::vector<RigaParametri>& TracciatoFileSistema();

}  // namespace qo
