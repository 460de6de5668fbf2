#include "platform/large_blocks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace qo::platform {

namespace {

constexpr std::size_t PaginaGrande = std::size_t(1) << 21;

std::size_t Pagina() {
  static const std::size_t pagina = std::size_t(sysconf(_SC_PAGESIZE));
  return pagina;
}

std::size_t ArrotondaA(std::size_t byte, std::size_t unita) {
  return (byte + unita - 1) / unita * unita;
}

// A block: its size in bytes (whole pages, what it is counted for) and the room mapped for it
// (whole pages, never less: a block cut keeps its room, so that it can be used again at any
// size up to it without being moved).
struct Voce {
  std::size_t dimensione = 0;
  std::size_t riservato = 0;
};

// The blocks held, and the blocks given back that are kept for reuse; while a hold lives
// (TrattieniBlocchiGrandi) the blocks given back are kept whatever their size.
struct Blocchi {
  std::mutex guardia;
  std::map<void*, Voce> voci;
  std::size_t totale = 0;
  std::vector<std::pair<void*, Voce>> tenuti;
  std::size_t totaleTenuti = 0;
  int trattenute = 0;
};

// Never destroyed: a block may be given back by a destructor that runs at exit.
Blocchi& Registro() {
  static Blocchi* const blocchi = new Blocchi;
  return *blocchi;
}

void* Mappa(std::size_t byte) {
  void* p = mmap(nullptr, byte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                 -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

}  // namespace

namespace {

// Notes a block now in use.
void Registra(Blocchi& r, void* blocco, Voce voce) {
  r.voci[blocco] = voce;
  r.totale += voce.dimensione;
}

// Gives the pages of [da, a) of a block back to the system, keeping the room.
void RendiPagine(void* blocco, std::size_t da, std::size_t a) {
  if (a > da) madvise(static_cast<char*>(blocco) + da, a - da, MADV_DONTNEED);
}

// Gives back to the system the kept blocks beyond the bounds, the smallest first.
void RiduciTenuti(Blocchi& r) {
  while (r.tenuti.size() > BlocchiTenutiMassimi || r.totaleTenuti > ByteTenutiMassimi) {
    const auto minimo = std::min_element(
        r.tenuti.begin(), r.tenuti.end(),
        [](const auto& a, const auto& b) { return a.second.dimensione < b.second.dimensione; });
    munmap(minimo->first, minimo->second.riservato);
    r.totaleTenuti -= minimo->second.dimensione;
    r.tenuti.erase(minimo);
  }
}

}  // namespace

void* AllocaBloccoGrandeRiusabile(std::size_t byte, std::size_t* gia) {
  if (gia != nullptr) *gia = 0;
  const std::size_t dimensione = ArrotondaA(std::max<std::size_t>(byte, 1), Pagina());
  if (dimensione < byte) return nullptr;  // the size wrapped around
  {
    Blocchi& r = Registro();
    const std::lock_guard<std::mutex> chiave(r.guardia);
    // The kept block with the smallest room large enough, used where it is; else the
    // largest, grown.
    std::size_t scelto = r.tenuti.size();
    if (!r.tenuti.empty()) {
      for (std::size_t i = 0; i < r.tenuti.size(); ++i)
        if (r.tenuti[i].second.riservato >= dimensione &&
            (scelto == r.tenuti.size() ||
             r.tenuti[i].second.riservato < r.tenuti[scelto].second.riservato))
          scelto = i;
      if (scelto == r.tenuti.size())
        scelto = std::size_t(std::max_element(r.tenuti.begin(), r.tenuti.end(),
                                              [](const auto& a, const auto& b) {
                                                return a.second.riservato < b.second.riservato;
                                              }) -
                             r.tenuti.begin());
      // A kept block under a large page grown into a large block would neither start on a
      // large page nor ask for large pages (its mapping was made without): its first fill
      // would take small pages one fault at a time, several times slower on a virtual machine
      // (the first load of 1,000,000 records: 1.3-2.6 s against 0.36-0.39 s). A new block is
      // made instead, and the small one stays kept.
      if (r.tenuti[scelto].second.riservato < PaginaGrande && dimensione >= PaginaGrande)
        scelto = r.tenuti.size();
    }
    if (scelto < r.tenuti.size()) {
      auto [blocco, voce] = r.tenuti[scelto];
      r.tenuti.erase(r.tenuti.begin() + std::ptrdiff_t(scelto));
      r.totaleTenuti -= voce.dimensione;
      if (voce.riservato >= dimensione) {
        // The pages written past the new size go back.
        RendiPagine(blocco, dimensione, voce.dimensione);
      } else {
        void* cresciuto = mremap(blocco, voce.riservato, dimensione, MREMAP_MAYMOVE);
        if (cresciuto == MAP_FAILED) {
          munmap(blocco, voce.riservato);
          blocco = nullptr;
        } else {
          blocco = cresciuto;
          voce.riservato = dimensione;
        }
      }
      if (blocco != nullptr) {
        Registra(r, blocco, {dimensione, voce.riservato});
        if (gia != nullptr) *gia = std::min(byte, voce.dimensione);
        return blocco;
      }
    }
  }
  return AllocaBloccoGrande(byte);
}

void* AllocaBloccoGrande(std::size_t byte) {
  const std::size_t dimensione = ArrotondaA(std::max<std::size_t>(byte, 1), Pagina());
  if (dimensione < byte) return nullptr;  // the size wrapped around
  char* blocco = nullptr;
  if (dimensione < PaginaGrande) {
    blocco = static_cast<char*>(Mappa(dimensione));
  } else {
    // Mapped with a large page's room more, then cut to start on a large page, and large
    // pages asked for: the load gives its blocks their memory ahead in one request
    // (PreparaBloccoGrande), which then takes a large page per 2 MiB instead of 512 small
    // ones, each a costly fault on a virtual machine (the first load of 1,000,000 records
    // took 1.6-3.1 s with them against 3.1-5.2 s without, measured in turns). Written page
    // by page without that request, large pages made the first fill slower instead.
    if (dimensione > SIZE_MAX - PaginaGrande) return nullptr;
    char* mappa = static_cast<char*>(Mappa(dimensione + PaginaGrande));
    if (mappa == nullptr) return nullptr;
    blocco =
        reinterpret_cast<char*>(ArrotondaA(reinterpret_cast<std::uintptr_t>(mappa), PaginaGrande));
    if (blocco > mappa) munmap(mappa, std::size_t(blocco - mappa));
    const std::size_t coda = std::size_t(mappa + dimensione + PaginaGrande - (blocco + dimensione));
    if (coda > 0) munmap(blocco + dimensione, coda);
#if defined(MADV_HUGEPAGE)
    madvise(blocco, dimensione, MADV_HUGEPAGE);
#endif
  }
  if (blocco == nullptr) return nullptr;
  Blocchi& r = Registro();
  const std::lock_guard<std::mutex> chiave(r.guardia);
  Registra(r, blocco, {dimensione, dimensione});
  return blocco;
}

void StringiBloccoGrande(void* blocco, std::size_t byte) {
  if (blocco == nullptr) return;
  Blocchi& r = Registro();
  const std::lock_guard<std::mutex> chiave(r.guardia);
  const auto voce = r.voci.find(blocco);
  if (voce == r.voci.end()) return;
  const std::size_t nuova = ArrotondaA(std::max<std::size_t>(byte, 1), Pagina());
  if (nuova >= voce->second.dimensione) return;
  RendiPagine(blocco, nuova, voce->second.dimensione);
  r.totale -= voce->second.dimensione - nuova;
  voce->second.dimensione = nuova;
}

void PreparaBloccoGrande(void* inizio, std::size_t byte) {
  if (inizio == nullptr || byte == 0) return;
  // Whole pages: the first one that holds inizio up to the one that holds the last byte.
  const auto primo = reinterpret_cast<std::uintptr_t>(inizio) / Pagina() * Pagina();
  const auto fine = ArrotondaA(reinterpret_cast<std::uintptr_t>(inizio) + byte, Pagina());
#ifdef MADV_POPULATE_WRITE
  madvise(reinterpret_cast<void*>(primo), fine - primo, MADV_POPULATE_WRITE);
#endif
}

void LiberaBloccoGrande(void* blocco) {
  if (blocco == nullptr) return;
  Blocchi& r = Registro();
  const std::lock_guard<std::mutex> chiave(r.guardia);
  const auto voce = r.voci.find(blocco);
  if (voce == r.voci.end()) return;
  const Voce v = voce->second;
  r.totale -= v.dimensione;
  r.voci.erase(voce);
  // Kept for reuse within the bounds (whatever its size while a hold lives): past them the
  // smallest kept blocks go back to the system.
  if (v.dimensione > ByteTenutiMassimi && r.trattenute == 0) {
    munmap(blocco, v.riservato);
    return;
  }
  r.tenuti.emplace_back(blocco, v);
  r.totaleTenuti += v.dimensione;
  if (r.trattenute == 0) RiduciTenuti(r);
}

TrattieniBlocchiGrandi::TrattieniBlocchiGrandi() {
  Blocchi& r = Registro();
  const std::lock_guard<std::mutex> chiave(r.guardia);
  ++r.trattenute;
}

TrattieniBlocchiGrandi::~TrattieniBlocchiGrandi() {
  Blocchi& r = Registro();
  const std::lock_guard<std::mutex> chiave(r.guardia);
  if (--r.trattenute == 0) RiduciTenuti(r);
}

std::size_t ByteBlocchiGrandi() {
  Blocchi& r = Registro();
  const std::lock_guard<std::mutex> chiave(r.guardia);
  return r.totale;
}

std::size_t ByteBlocchiTenuti() {
  Blocchi& r = Registro();
  const std::lock_guard<std::mutex> chiave(r.guardia);
  return r.totaleTenuti;
}

}  // namespace qo::platform
