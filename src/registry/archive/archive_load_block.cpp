/*
 * Hands out room for a load's elements and their compact texts from two large blocks. Prendi
 * advances a count of elements and a count of text bytes, PreparaFino or PreparaParte gives that
 * room its memory before it is written, and Stringi cuts both blocks to the counts at the end. The
 * destructor relies on the same element count.
 */
#include "registry/archive/archive_load_block.h"

#include "platform/large_blocks.h"

#include <algorithm>
#include <cstring>

namespace qo {

BloccoCaricamento::BloccoCaricamento(std::size_t record, std::size_t byteTesti)
    : elementi_(static_cast<ELEM*>(
          platform::AllocaBloccoGrandeRiusabile(record * sizeof(ELEM), &prontiElementi_))),
      capacitaElementi_(record),
      testi_(static_cast<std::uint8_t*>(
          platform::AllocaBloccoGrandeRiusabile(byteTesti, &prontiTesti_))),
      capacitaTesti_(byteTesti) {}

BloccoCaricamento::~BloccoCaricamento() {
  // The blocks are raw memory, so the destructors run by hand; each element taken with Prendi must
  // have been built by now.
  for (std::size_t i = 0; i < costruiti_; ++i) elementi_[i].~ELEM();
  platform::LiberaBloccoGrande(elementi_);
  platform::LiberaBloccoGrande(testi_);
}

bool BloccoCaricamento::Prendi(std::size_t n, std::size_t byte, std::size_t& primoElemento,
                               std::size_t& inizioTesti, bool prepara) {
  // The margin is held back from the texts, so the zeros Stringi writes after the last one stay
  // inside the block.
  if (costruiti_ + n > capacitaElementi_ ||
      usati_ + byte + TestoCompatto::MargineLettura > capacitaTesti_)
    return false;
  primoElemento = costruiti_;
  inizioTesti = usati_;
  costruiti_ += n;
  usati_ += byte;
  if (prepara) PreparaFino(costruiti_, usati_);
  return true;
}

void BloccoCaricamento::PreparaParte(std::size_t primoElemento, std::size_t n,
                                     std::size_t inizioTesti, std::size_t byte) const {
  const auto prepara = [](std::uint8_t* base, std::size_t pronti, std::size_t da, std::size_t a) {
    da = std::max(da, pronti);
    if (a > da) platform::PreparaBloccoGrande(base + da, a - da);
  };
  prepara(reinterpret_cast<std::uint8_t*>(elementi_), prontiElementi_, primoElemento * sizeof(ELEM),
          (primoElemento + n) * sizeof(ELEM));
  prepara(testi_, prontiTesti_, inizioTesti, inizioTesti + byte);
}

void BloccoCaricamento::PreparaFino(std::size_t elementi, std::size_t byteTesti) {
  const auto prepara = [](std::uint8_t* base, std::size_t capacita, std::size_t& pronti,
                          std::size_t fino) {
    if (fino <= pronti || pronti >= capacita) return;
    // From 0 prepared bytes, a request for 100 prepares 2 MiB, and later calls return at once
    // until that is passed.
    const std::size_t nuovi = std::min(capacita, std::max(fino, pronti + AnticipoPreparato));
    platform::PreparaBloccoGrande(base + pronti, nuovi - pronti);
    pronti = nuovi;
  };
  prepara(reinterpret_cast<std::uint8_t*>(elementi_), capacitaElementi_ * sizeof(ELEM),
          prontiElementi_, elementi * sizeof(ELEM));
  prepara(testi_, capacitaTesti_, prontiTesti_, byteTesti);
}

void BloccoCaricamento::Stringi() {
  // Zeroed before the cut, which keeps exactly these bytes after the texts.
  std::memset(testi_ + usati_, 0, TestoCompatto::MargineLettura);
  platform::StringiBloccoGrande(elementi_, costruiti_ * sizeof(ELEM));
  platform::StringiBloccoGrande(testi_, usati_ + TestoCompatto::MargineLettura);
}

bool BloccoContieneElemento(const void* blocco, const ELEM* elemento) {
  return blocco != nullptr && static_cast<const BloccoCaricamento*>(blocco)->Contiene(elemento);
}

}  // namespace qo
