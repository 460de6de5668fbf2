#pragma once

// The platform layer's globals back to their start values. Each file of the layer that
// holds globals (statics that keep state between calls) has its own AzzeraStato… beside
// them, and AzzeraStatoPiattaforma calls them all. A new global gets its start value in its
// file's reset; a new file with globals gets a reset of its own, called from here.
//
// The tests call it before each test; the program never does. What the layer keeps only
// about the machine (whether the kernel offers open-file-description locks) is not state of
// the program and is not reset.

namespace qo::platform {

void AzzeraStatoPiattaforma();

}  // namespace qo::platform
