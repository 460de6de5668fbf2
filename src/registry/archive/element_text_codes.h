#pragma once

// The codes of the compact element texts (see element_text.h), shared by the code that
// writes them (element_text_compaction.cpp) and the code that reads them (element_text.cpp).

#include <cstddef>
#include <cstdint>

namespace qo::codici_testo {

inline constexpr std::uint8_t Fine = 0x00;
// 0x01..CorsaBreveMassima: that many blanks.
inline constexpr std::uint8_t CorsaBreveMassima = 0x1C;
inline constexpr std::uint8_t Corsa1 = 0x1D;  // 29 + one byte
inline constexpr std::uint8_t Corsa2 = 0x1E;  // two bytes
inline constexpr std::uint8_t Corsa4 = 0x1F;  // four bytes
inline constexpr std::size_t BaseCorsa1 = 29;
inline constexpr std::uint8_t Fuga = 0xA0;
// Stored bytes from this one on are written less 0x60, as codes 0x80..0x9F.
inline constexpr std::uint8_t PrimoAccentato = 0xE0;
inline constexpr std::uint8_t SpostamentoAccentati = 0x60;
// A blank and the stored byte b (0x21..0x7F) are the one code b | SpazioPrima.
inline constexpr std::uint8_t SpazioPrima = 0x80;

// The code of one stored byte that is not a blank joined to the byte before it.
inline std::uint8_t* ScriviByte(std::uint8_t* p, std::uint8_t b) {
  if (b >= 0x20 && b < 0x80) {
    *p++ = b;
  } else if (b >= PrimoAccentato) {
    *p++ = std::uint8_t(b - SpostamentoAccentati);
  } else {
    *p++ = Fuga;
    *p++ = b;
  }
  return p;
}

// The bytes of the code of k blanks (k >= 1).
inline std::size_t ByteCorsa(std::size_t k) {
  return k <= CorsaBreveMassima ? 1 : k < BaseCorsa1 + 256 ? 2 : k <= 0xFFFF ? 3 : 5;
}

inline std::uint8_t* ScriviCorsa(std::uint8_t* p, std::size_t k) {
  if (k <= CorsaBreveMassima) {
    *p++ = std::uint8_t(k);
  } else if (k < BaseCorsa1 + 256) {
    *p++ = Corsa1;
    *p++ = std::uint8_t(k - BaseCorsa1);
  } else if (k <= 0xFFFF) {
    *p++ = Corsa2;
    *p++ = std::uint8_t(k);
    *p++ = std::uint8_t(k >> 8);
  } else {
    *p++ = Corsa4;
    for (int i = 0; i < 4; ++i) *p++ = std::uint8_t(k >> (8 * i));
  }
  return p;
}

// The header: v in groups of seven bits from the lowest.
inline std::uint8_t* ScriviIntestazione(std::uint8_t* p, std::uint64_t v) {
  while (v >= 0x80) {
    *p++ = std::uint8_t(v | 0x80);
    v >>= 7;
  }
  *p++ = std::uint8_t(v);
  return p;
}

inline const std::uint8_t* LeggiIntestazione(const std::uint8_t* p, std::uint64_t& v) {
  v = 0;
  for (int spostamento = 0;; spostamento += 7) {
    const std::uint8_t b = *p++;
    v |= std::uint64_t(b & 0x7F) << spostamento;
    if (b < 0x80) return p;
  }
}

}  // namespace qo::codici_testo
