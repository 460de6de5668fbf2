#pragma once

// The memory of one load of an archive: its elements and their compact texts, each in one
// large block (archive_load.cpp fills it; the element lists and their indexes ask whether an
// element lives in it).

#include "registry/archive/archive_context.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace qo {

// The elements of a load in one array, placed in the file's order, and their compact texts
// in one block, in the same order. Both are reserved for every record of the file at its
// longest (pages never written are never taken from the system) and cut to what the load
// used at its end; neither ever moves. Their room is that of an earlier load's blocks when
// some were given back (a reload): its pages are not asked of the system again.
class BloccoCaricamento {
 public:
  // The pages that the room of an earlier load kept are not prepared again.
  BloccoCaricamento(std::size_t record, std::size_t byteTesti);
  ~BloccoCaricamento();
  BloccoCaricamento(const BloccoCaricamento&) = delete;
  BloccoCaricamento& operator=(const BloccoCaricamento&) = delete;

  bool Valido() const { return elementi_ != nullptr && testi_ != nullptr; }
  bool Contiene(const ELEM* e) const {
    return std::less_equal<const ELEM*>()(elementi_, e) &&
           std::less<const ELEM*>()(e, elementi_ + costruiti_);
  }

  // Takes the room of the next n elements and of byte bytes of their texts (an even count),
  // after those taken before: the first element's index and the texts' start, or false when
  // the block has not that room. The caller builds the n elements in it before the block
  // is freed. With prepara, the room taken is given its memory ahead (PreparaFino); without,
  // the caller gives it its own (PreparaParte), outside whatever guards the call.
  bool Prendi(std::size_t n, std::size_t byte, std::size_t& primoElemento, std::size_t& inizioTesti,
              bool prepara);

  // Gives the memory of the n elements from primoElemento and of the byte bytes of texts from
  // inizioTesti, taken by Prendi without preparing, before they are written: the threads of a
  // load each prepare their own room side by side (one thread preparing the room of all, under
  // the lock they share, kept the others waiting). The pages that the room of an earlier load
  // kept are skipped; it changes nothing of the block, so the threads may call it together.
  void PreparaParte(std::size_t primoElemento, std::size_t n, std::size_t inizioTesti,
                    std::size_t byte) const;

  // Gives the room of the first elementi elements and of the first byteTesti bytes of texts
  // their memory before they are written, a few MiB ahead at a time: page by page, the first
  // writes of a large registry cost most of its load on a virtual machine. The room given
  // ahead and never used goes back with Stringi.
  void PreparaFino(std::size_t elementi, std::size_t byteTesti);
  ELEM* Elemento(std::size_t i) const { return elementi_ + i; }
  std::size_t Elementi() const { return costruiti_; }
  // Where the texts taken next start.
  std::size_t Usati() const { return usati_; }
  std::uint8_t* Testi(std::size_t inizio) const { return testi_ + inizio; }

  // Gives back the room that the load did not use; the bytes that may be read past the last
  // text are zero.
  void Stringi();

 private:
  // The bytes from the start of each block whose pages have been given their memory (declared
  // first: the blocks' allocation sets them).
  std::size_t prontiElementi_ = 0;
  std::size_t prontiTesti_ = 0;
  ELEM* elementi_;
  std::size_t capacitaElementi_;
  std::size_t costruiti_ = 0;
  std::uint8_t* testi_;
  std::size_t capacitaTesti_;
  std::size_t usati_ = 0;
  static constexpr std::size_t AnticipoPreparato = std::size_t(2) << 20;
};

// Whether the element lives in the load block (RecArchivio::Blocco.get(); false for null):
// such an element is never deleted on its own.
bool BloccoContieneElemento(const void* blocco, const ELEM* elemento);

}  // namespace qo
