#include "platform/large_blocks.h"

#include <algorithm>
#include <cstdlib>

#include <sys/mman.h>

namespace qo::platform {

namespace {

constexpr std::size_t PaginaGrande = std::size_t(1) << 21;

}  // namespace

void* AllocaBloccoGrande(std::size_t byte) {
  // Below a few large pages the ordinary heap serves as well.
  if (byte < 4 * PaginaGrande) return std::malloc(std::max<std::size_t>(byte, 1));
  const std::size_t arrotondato = (byte + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
  void* p = std::aligned_alloc(PaginaGrande, arrotondato);
#if defined(MADV_HUGEPAGE)
  if (p != nullptr) madvise(p, arrotondato, MADV_HUGEPAGE);
#endif
  return p;
}

void* StringiBloccoGrande(void* blocco, std::size_t byte) {
  return std::realloc(blocco, std::max<std::size_t>(byte, 1));
}

void LiberaBloccoGrande(void* blocco) {
  std::free(blocco);
}

}  // namespace qo::platform
