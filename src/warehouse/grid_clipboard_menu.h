#pragma once

// The clipboard items of the warehouse windows' grids: the active column copied, the
// clipboard pasted replacing or appending rows, or from the current cell.

#include <functional>

class QMenu;

namespace qo {

namespace platform {
class Griglia;
}

// Adds the four items to the menu; dopo runs after each paste.
void AggiungiVociAppunti(QMenu& menu, platform::Griglia& griglia, std::function<void()> dopo);

}  // namespace qo
