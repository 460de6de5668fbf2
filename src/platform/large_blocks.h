#pragma once

// Memory for large blocks filled once and kept (the elements and texts of a registry
// load), mapped straight from the system:
// - a block is room reserved for its size, without committing memory for it; a page is
//   taken only when it is first written, so a block may be asked for at the most a load
//   could ever need;
// - a block of 2 MiB or more starts on a 2 MiB boundary and asks for pages of 2 MiB, so
//   that giving it its memory ahead (PreparaBloccoGrande) takes one large page per 2 MiB;
// - a block is shortened in place (StringiBloccoGrande): what was written in it never
//   moves, and it keeps its room, so that when it is used again (AllocaBloccoGrandeRiusabile)
//   at any size up to that room it stays where it is (moving written pages costs as much as
//   new ones on some virtual machines).

#include <cstddef>

namespace qo::platform {

// A block of at least byte bytes, reading as zeros until written; null when the system
// refuses the room.
void* AllocaBloccoGrande(std::size_t byte);
// The same for a caller that writes every byte before reading it: its contents are
// unspecified. The room of a block given back lately is used again when one is kept (grown
// in place or moved when it is smaller), so that a registry loaded again does not wait for
// the system to give it fresh pages one at a time (slow on a virtual machine). In gia (when
// given): how many bytes from the block's start lie in pages that a use before may have given
// their memory (a kept block's size, up to byte; 0 for fresh room), which PreparaBloccoGrande
// then need not ask for again: asking for pages already there still walks every one of them,
// which on a virtual machine costs about as much as reading their bytes from a file.
void* AllocaBloccoGrandeRiusabile(std::size_t byte, std::size_t* gia = nullptr);
// Cuts the block to its first byte bytes (at least one page is kept), in place: the pages
// past them go back to the system.
void StringiBloccoGrande(void* blocco, std::size_t byte);
// Gives the pages of the byte bytes from inizio (inside a block) their memory now, in one
// request, before they are written: a system that takes each first write of a page as a
// fault of its own costs much more for the same memory (on a virtual machine, 20 times as
// much). Pages that already have it are left as they are; a system that cannot do it leaves
// the pages to their first write.
void PreparaBloccoGrande(void* inizio, std::size_t byte);
// Gives the block back; a null block is ignored. A few of the blocks given back (up to
// BlocchiTenutiMassimi, BytesTenutiMassimi in all) are kept for AllocaBloccoGrandeRiusabile.
void LiberaBloccoGrande(void* blocco);
inline constexpr std::size_t BlocchiTenutiMassimi = 4;
inline constexpr std::size_t ByteTenutiMassimi = std::size_t(256) << 20;

// While one lives (nested ones count as one), the blocks given back are all kept, whatever
// their size, and the bounds apply again when the last one ends: a registry freed and loaded
// again under one (a reload) reuses the pages of the load before, however large. Taking fresh
// pages from the system is slow on a virtual machine (about 4 ms a megabyte where it was
// measured), several times the load itself.
class TrattieniBlocchiGrandi {
 public:
  TrattieniBlocchiGrandi();
  ~TrattieniBlocchiGrandi();
  TrattieniBlocchiGrandi(const TrattieniBlocchiGrandi&) = delete;
  TrattieniBlocchiGrandi& operator=(const TrattieniBlocchiGrandi&) = delete;
};
// The bytes of the blocks in use now (each rounded up to whole pages), for the accounting of
// the memory in use beside the heap's; the blocks kept for reuse apart.
std::size_t ByteBlocchiGrandi();
std::size_t ByteBlocchiTenuti();

}  // namespace qo::platform
