#include "platform/codepage.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qo::platform {

namespace {

// Bytes 0x80..0x9F, the only ones whose character is not the byte's own number.
constexpr char16_t Righe80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr std::array<char16_t, 256> CostruisciDecodifica() {
  std::array<char16_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = b >= 0x80 && b < 0xA0 ? Righe80[b - 0x80] : char16_t(b);
  return t;
}

constexpr std::array<char16_t, 256> Decodifica = CostruisciDecodifica();

// The byte of each character below 0x100 (-1 for the 27 of 0x80..0x9F that have another
// byte's place), the characters above 0x100 found among the 32 of Righe80.
constexpr std::array<std::int16_t, 256> CostruisciCodificaBassa() {
  std::array<std::int16_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = -1;
  for (int b = 0; b < 256; ++b)
    if (Decodifica[b] < 0x100) t[Decodifica[b]] = std::int16_t(b);
  return t;
}

constexpr std::array<std::int16_t, 256> CodificaBassa = CostruisciCodificaBassa();

}  // namespace

const std::array<char16_t, 256>& TabellaDaWindows1252() {
  return Decodifica;
}

int ByteWindows1252(char16_t carattere) {
  if (carattere < 0x100) return CodificaBassa[carattere];
  for (int i = 0; i < 32; ++i)
    if (Righe80[i] == carattere) return 0x80 + i;
  return -1;
}

void DecodificaWindows1252(const char* byte, qsizetype n, char16_t* uscita) {
  const auto* b = reinterpret_cast<const unsigned char*>(byte);
  qsizetype i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time while they are all below 0x80: each is its own character.
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    if (_mm_movemask_epi8(v) != 0) {
      for (qsizetype j = i; j < i + 16; ++j) uscita[j] = Decodifica[b[j]];
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(uscita + i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(uscita + i + 8), _mm_unpackhi_epi8(v, zero));
  }
#endif
  for (; i < n; ++i) uscita[i] = Decodifica[b[i]];
}

QString DaWindows1252(const char* byte, qsizetype n) {
  if (n <= 0) return QString();
  QString testo(n, Qt::Uninitialized);
  DecodificaWindows1252(byte, n, reinterpret_cast<char16_t*>(testo.data()));
  return testo;
}

QString DaWindows1252(const QByteArray& byte) {
  return DaWindows1252(byte.constData(), byte.size());
}

QByteArray AWindows1252(const QString& testo) {
  QByteArray risultato(testo.size(), Qt::Uninitialized);
  risultato.truncate(CodificaWindows1252(testo, risultato.data()));
  return risultato;
}

void AccodaWindows1252(QByteArray& destinazione, QStringView testo) {
  const qsizetype prima = destinazione.size();
  const qsizetype serve = prima + testo.size();
  // Grows by doubling, so that a long run of appends copies each byte a few times at most.
  if (serve > destinazione.capacity())
    destinazione.reserve(std::max<qsizetype>(serve, 2 * destinazione.capacity()));
  destinazione.resize(serve);
  destinazione.truncate(prima + CodificaWindows1252(testo, destinazione.data() + prima));
}

namespace {

// The characters of c (n in all) from i up to fine, one at a time; returns where it stopped,
// one past fine when a pair of surrogates straddles it. A pair of surrogates is one
// character: one "?" for both.
inline qsizetype CodificaUnoAUno(const char16_t* c, qsizetype n, qsizetype i, qsizetype fine,
                                 char* uscita, qsizetype& scritti) {
  for (; i < fine; ++i) {
    const char16_t u = c[i];
    const int b = u < 0x80 ? int(u) : ByteWindows1252(u);
    if (b >= 0) {
      uscita[scritti++] = char(b);
      continue;
    }
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(c[i + 1])) ++i;
    uscita[scritti++] = '?';
  }
  return i;
}

}  // namespace

qsizetype CodificaWindows1252(QStringView testo, char* uscita) {
  const char16_t* c = testo.utf16();
  const qsizetype n = testo.size();
  qsizetype scritti = 0;
  qsizetype i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time while they are all below 0x80 (each its own byte). Once a
  // character of a block is not, the rest of the text goes one character at a time, and
  // back to blocks at the next ASCII run.
  const __m128i alti = _mm_set1_epi16(std::int16_t(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (i < n) {
    for (; i + 16 <= n; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i + 8));
      const __m128i fuori = _mm_and_si128(_mm_or_si128(a, b), alti);
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(fuori, zero)) != 0xFFFF) break;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(uscita + scritti), _mm_packus_epi16(a, b));
      scritti += 16;
    }
    // Up to the end of the block that stopped the run (or the text's last characters).
    i = CodificaUnoAUno(c, n, i, std::min(n, i + 16), uscita, scritti);
  }
#endif
  CodificaUnoAUno(c, n, i, n, uscita, scritti);
  return scritti;
}

}  // namespace qo::platform
