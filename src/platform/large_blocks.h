#pragma once

// Memory for large blocks filled once and kept (the elements and texts of a registry
// load): asked for in pages of 2 MiB where the system has them, so that filling a block
// costs one page fault per 2 MiB instead of one per 4 KiB. A block is given back with
// LiberaBloccoGrande and may be shortened with StringiBloccoGrande.

#include <cstddef>

namespace qo::platform {

// A block of at least byte bytes; null when the memory is not there.
void* AllocaBloccoGrande(std::size_t byte);
// The block cut to byte bytes; it may move (the old address is then no longer valid).
// Null, with the block untouched, when it cannot be done.
void* StringiBloccoGrande(void* blocco, std::size_t byte);
void LiberaBloccoGrande(void* blocco);

}  // namespace qo::platform
