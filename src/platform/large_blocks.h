#pragma once

// Memory for large blocks filled once and kept (the elements and texts of a registry
// load), mapped straight from the system:
// - a block is room reserved for its size, without committing memory for it; a page is
//   taken only when it is first written, so a block may be asked for at the most a load
//   could ever need;
// - a block of 2 MiB or more starts on a 2 MiB boundary, so that a system giving large
//   pages to all memory can fill it one large page at a time;
// - a block is shortened in place (StringiBloccoGrande): what was written in it never
//   moves.

#include <cstddef>

namespace qo::platform {

// A block of at least byte bytes, reading as zeros until written; null when the system
// refuses the room.
void* AllocaBloccoGrande(std::size_t byte);
// Cuts the block to its first byte bytes (at least one page is kept), in place: the pages
// past them go back to the system.
void StringiBloccoGrande(void* blocco, std::size_t byte);
// Gives the block back; a null block is ignored.
void LiberaBloccoGrande(void* blocco);
// The bytes of the blocks held now (each rounded up to whole pages), for the accounting of
// the memory in use beside the heap's.
std::size_t ByteBlocchiGrandi();

}  // namespace qo::platform
