// Writing the compact form of element texts (element_text.h): the plain way, one byte at
// a time, and two ways with vector instructions for the loads of whole registries.
//
// The vector ways look at the text in words of 64 bytes, with one bit per byte in masks:
// the blanks, and the bytes that cannot stand as themselves (below 0x20 or from 0x80 on).
// From the masks of a word and its neighbours they find the bytes to keep, the bytes after
// a single blank (which take its place as byte | 0x80) and the runs of two blanks or more;
// the code of each run is written over the run's first blanks in the text itself, which
// is working room. Then the kept bytes of the word are packed side by side. A word with
// bytes that need two-byte codes is packed one byte at a time.
//
// A record's text is read from its blocks in the same words (CompattaTestoBlocchi): with
// AVX-512 each word is loaded from the blocks (from two places for a word across a block's
// edge), kept in the working text and its masks found in the same step.

#include "registry/archive/element_text_compaction.h"

#include "registry/archive/element_text.h"

#include "registry/archive/element_text_codes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#define QO_VIE_VETTORIALI 1
#endif

namespace qo {

namespace {

using namespace codici_testo;

// --- The plain way.

std::size_t CorpoSemplice(std::uint8_t* t, std::size_t n, std::uint8_t* uscita) {
  std::size_t fine = n;
  while (fine > 0 && t[fine - 1] == ' ') --fine;
  std::uint8_t* p = uscita;
  std::size_t i = 0;
  while (i < fine) {
    const std::uint8_t b = t[i];
    if (b != ' ') {
      p = ScriviByte(p, b);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (t[j] == ' ') ++j;  // a byte that is not a blank comes before fine
    const std::uint8_t dopo = t[j];
    if (j - i == 1 && dopo > 0x20 && dopo < 0x80) {
      *p++ = std::uint8_t(dopo | SpazioPrima);
      i = j + 1;
      continue;
    }
    if (j - i == 1)
      *p++ = ' ';
    else
      p = ScriviCorsa(p, j - i);
    i = j;
  }
  *p++ = Fine;
  return std::size_t(p - uscita);
}

#if defined(QO_VIE_VETTORIALI)

constexpr std::uint64_t Tutti = ~std::uint64_t(0);

// The masks of a text, one word per 64 bytes: Spazi (blanks) and Speciali (bytes below 0x20
// or from 0x80 on), up to fine, the end of the last byte that is not a blank; then one
// empty word.
struct Maschere {
  explicit Maschere(std::size_t n) {
    if (n / 64 + 2 > ParoleLocali) {
      altre.resize(3 * (n / 64 + 2));
      Spazi = altre.data();
      Speciali = altre.data() + n / 64 + 2;
      Fughe = altre.data() + 2 * (n / 64 + 2);
    }
  }
  // The words of a record's text (15045 bytes at most) fit here; a longer text takes them
  // from the heap.
  static constexpr std::size_t ParoleLocali = 240;
  std::uint64_t spaziLocali[ParoleLocali];
  std::uint64_t specialiLocali[ParoleLocali];
  std::uint64_t fugheLocali[ParoleLocali];
  std::vector<std::uint64_t> altre;
  std::uint64_t* Spazi = spaziLocali;
  std::uint64_t* Speciali = specialiLocali;
  std::uint64_t* Fughe = fugheLocali;  // the bytes that need an escape (below 0x20, 0x80..0xDF)
  std::size_t fine = 0;
  std::size_t parole = 0;  // words up to fine

  // Once Spazi and Speciali hold the words of the n bytes: fine and parole.
  void Completa(std::size_t n) {
    std::size_t w = (n + 63) / 64;
    if (n % 64 != 0) Spazi[w - 1] |= Tutti << (n % 64);  // past n: blanks
    while (w > 0 && Spazi[w - 1] == Tutti) --w;
    parole = w;
    fine = w == 0 ? 0 : 64 * w - std::size_t(std::countl_zero(~Spazi[w - 1]));
    if (fine % 64 != 0) {
      const std::uint64_t validi = (std::uint64_t(1) << (fine % 64)) - 1;
      Spazi[w - 1] &= validi;
      Speciali[w - 1] &= validi;
      Fughe[w - 1] &= validi;
    }
    Spazi[w] = 0;
    Speciali[w] = 0;
    Fughe[w] = 0;
  }

  // The blanks from bit s of word w on (bit s is a blank).
  std::size_t Corsa(std::size_t w, unsigned s) const {
    const std::uint64_t altri = ~Spazi[w] >> s;
    if (altri != 0) return std::size_t(std::countr_zero(altri));
    std::size_t k = 64 - s;
    while (Spazi[++w] == Tutti) k += 64;
    return k + std::size_t(std::countr_zero(~Spazi[w]));
  }
};

// What one word keeps and changes.
struct Parola {
  std::uint64_t tenuti;  // bytes kept
  std::uint64_t uniti;   // bytes after a single blank, written | 0x80
  std::uint64_t inizi;   // first blanks of the runs of two or more that start here
  std::uint64_t ultimi;  // last blanks of those runs that end here
  std::uint64_t speciali;
};

// What is carried from one word to the next.
struct Riporto {
  std::uint64_t spazio = 0;  // the word before ended with a blank
  std::uint64_t unito = 0;   // its last byte is a single blank joined to this word's first
  std::uint64_t tenuti = 0;  // the last bytes of a run's code, written past the word before
};

// A word inside a run that began before it, with nothing of a code in it: it keeps nothing.
[[gnu::always_inline]] inline bool Vuota(const Maschere& m, std::size_t w, Riporto& r) {
  if (m.Spazi[w] != Tutti || r.spazio == 0 || r.tenuti != 0) return false;
  r.unito = 0;
  return true;
}

[[gnu::always_inline]] inline Parola Analizza(const Maschere& m, std::size_t w, Riporto& r) {
  Parola p;
  const auto i = w;
  const std::uint64_t b = m.Spazi[i];
  const std::uint64_t prima = b << 1 | r.spazio;             // the byte before is a blank
  const std::uint64_t dopo = b >> 1 | m.Spazi[i + 1] << 63;  // the byte after is a blank
  const std::uint64_t singoli = b & ~prima & ~dopo;
  const std::uint64_t specialeDopo = m.Speciali[i] >> 1 | m.Speciali[i + 1] << 63;
  const std::uint64_t uniti = singoli & ~specialeDopo;
  const std::uint64_t validi =
      64 * (w + 1) <= m.fine ? Tutti : (std::uint64_t(1) << (m.fine % 64)) - 1;
  p.tenuti = (~b & validi) | (singoli & specialeDopo) | r.tenuti;
  p.uniti = uniti << 1 | r.unito;
  p.inizi = b & ~prima & dopo;
  p.ultimi = b & prima & ~dopo;
  // The run through the word's first byte began in the word before: its end is not here.
  if (b & r.spazio & 1) p.ultimi &= p.ultimi - 1;
  p.speciali = m.Speciali[i];
  r.spazio = b >> 63;
  r.unito = uniti >> 63;
  r.tenuti = 0;
  return p;
}

// Writes the code of the run of k blanks at bit s of a word over its first blanks, and
// keeps its bytes; those past the word are carried into the next one (r: between this
// word's Analizza and the next one's).
[[gnu::always_inline]] inline void ScriviCorsaParola(std::uint8_t* parola, unsigned s,
                                                     std::size_t k, Parola& p, Riporto& r) {
  const std::size_t c = ByteCorsa(k);
  ScriviCorsa(parola + s, k);
  const std::uint64_t bit = (std::uint64_t(1) << c) - 1;
  p.tenuti |= bit << s;
  if (s + c > 64) r.tenuti |= bit >> (64 - s);
}

// Writes the codes of the runs that start at the bits of inizi (see ScriviCorsaParola).
[[gnu::always_inline]] inline void ScriviCorse(std::uint8_t* parola, const Maschere& m,
                                               std::size_t w, std::uint64_t inizi, Parola& p,
                                               Riporto& r) {
  for (; inizi != 0; inizi &= inizi - 1) {
    const auto s = unsigned(std::countr_zero(inizi));
    ScriviCorsaParola(parola, s, m.Corsa(w, s), p, r);
  }
}

// Packs the kept bytes of a word one at a time (its runs' codes written).
[[gnu::always_inline]] inline std::uint8_t* ImpacchettaSemplice(const std::uint8_t* parola,
                                                                const Parola& p,
                                                                std::uint8_t* uscita) {
  std::uint64_t tenuti = p.tenuti;
  while (tenuti != 0) {
    const unsigned i = unsigned(std::countr_zero(tenuti));
    tenuti &= tenuti - 1;
    const std::uint8_t b = parola[i];
    if (p.uniti >> i & 1)
      *uscita++ = std::uint8_t(b | SpazioPrima);
    else if (p.speciali >> i & 1)
      uscita = ScriviByte(uscita, b);
    else
      *uscita++ = b;  // a byte as it is, a blank standing alone or a run's code
  }
  return uscita;
}

// --- SSSE3: words in four pieces of 16 bytes, packed eight bytes at a time through tables.

struct TabelleSsse3 {
  // For a mask of eight bytes: the places of the kept bytes, then 0x80 (nothing).
  std::array<std::array<std::uint8_t, 8>, 256> posti{};
  // For a mask of eight bytes: 0x80 at the bytes of the mask.
  std::array<std::array<std::uint8_t, 8>, 256> alti{};
};

constexpr TabelleSsse3 CostruisciTabelleSsse3() {
  TabelleSsse3 t;
  for (int m = 0; m < 256; ++m) {
    int j = 0;
    for (int i = 0; i < 8; ++i) {
      if (m >> i & 1) t.posti[m][j++] = std::uint8_t(i);
      t.alti[m][i] = m >> i & 1 ? 0x80 : 0;
    }
    for (; j < 8; ++j) t.posti[m][j] = 0x80;
  }
  return t;
}

constexpr TabelleSsse3 Ssse3 = CostruisciTabelleSsse3();

[[gnu::target("ssse3,popcnt")]] std::size_t CorpoSsse3(std::uint8_t* t, std::size_t n,
                                                       std::uint8_t* uscita) {
  Maschere m(n);
  const __m128i spazio = _mm_set1_epi8(' ');
  const __m128i soglia = _mm_set1_epi8(0x20);
  const __m128i primaDegliAccentati = _mm_set1_epi8(char(PrimoAccentato - 1));
  for (std::size_t w = 0; w < (n + 63) / 64; ++w) {
    std::uint64_t b = 0;
    std::uint64_t s = 0;
    std::uint64_t f = 0;
    for (int q = 0; q < 4; ++q) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 64 * w + 16 * q));
      b |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, spazio)))) << (16 * q);
      // Signed: the bytes from 0x80 on are below 0x20 too.
      const __m128i speciale = _mm_cmplt_epi8(v, soglia);
      s |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(speciale))) << (16 * q);
      const __m128i primaDi0xE0 = _mm_cmpeq_epi8(_mm_min_epu8(v, primaDegliAccentati), v);
      f |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_and_si128(speciale, primaDi0xE0))))
           << (16 * q);
    }
    m.Spazi[w] = b;
    m.Speciali[w] = s;
    m.Fughe[w] = f;
  }
  m.Completa(n);

  const __m128i otto = _mm_set_epi64x(0x0808080808080808LL, 0);
  const auto metà = [](const std::array<std::array<std::uint8_t, 8>, 256>& tab, unsigned bassi,
                       unsigned alti) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(tab[bassi].data())),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tab[alti].data())));
  };
  // The codes of a word's runs are written while the word before is packed: a byte written
  // just before its word is read in pieces of 16 would hold the reading up.
  enum Tipo { Vuota_, Vettori, UnoAllaVolta };
  const auto prepara = [&m, t](std::size_t w, Riporto& r, Parola& p) {
    if (Vuota(m, w, r)) return Vuota_;
    p = Analizza(m, w, r);
    ScriviCorse(t + 64 * w, m, w, p.inizi, p, r);
    return m.Fughe[w] != 0 ? UnoAllaVolta : Vettori;
  };
  std::uint8_t* o = uscita;
  Riporto r;
  Parola p{};
  Tipo tipo = m.parole > 0 ? prepara(0, r, p) : Vuota_;
  for (std::size_t w = 0; w < m.parole; ++w) {
    Parola prossima{};
    const Tipo tipoProssima = w + 1 < m.parole ? prepara(w + 1, r, prossima) : Vuota_;
    const std::uint8_t* parola = t + 64 * w;
    if (tipo == UnoAllaVolta) o = ImpacchettaSemplice(parola, p, o);
    if (tipo != Vettori) {
      p = prossima;
      tipo = tipoProssima;
      continue;
    }
    for (int q = 0; q < 4; ++q) {
      const unsigned k = unsigned(p.tenuti >> (16 * q)) & 0xFFFF;
      if (k == 0) continue;
      const unsigned u = unsigned(p.uniti >> (16 * q)) & 0xFFFF;
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(parola + 16 * q));
      v = _mm_or_si128(v, metà(Ssse3.alti, u & 0xFF, u >> 8));
      // The stored bytes from 0xE0 on are one code each, 0x60 less (0x80 at them, shifted
      // right by one and by two, is 0x60).
      if (const unsigned a = unsigned(p.speciali >> (16 * q)) & 0xFFFF; a != 0) {
        const __m128i alti = metà(Ssse3.alti, a & 0xFF, a >> 8);
        v = _mm_sub_epi8(v, _mm_or_si128(_mm_srli_epi16(alti, 1), _mm_srli_epi16(alti, 2)));
      }
      v = _mm_shuffle_epi8(v, _mm_add_epi8(metà(Ssse3.posti, k & 0xFF, k >> 8), otto));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(o), v);
      o += std::popcount(k & 0xFF);
      _mm_storeh_pd(reinterpret_cast<double*>(o), _mm_castsi128_pd(v));
      o += std::popcount(k >> 8);
    }
    p = prossima;
    tipo = tipoProssima;
  }
  *o++ = Fine;
  return std::size_t(o - uscita);
}

// --- AVX-512: a word at a time. The lengths of the runs of a word are found side by side:
// the places of their first and last blanks packed in order, one taken from the other; the
// codes of the runs then go into the word's bytes, in the places of their first blanks.

#define QO_AVX512 gnu::target("avx512f,avx512bw,avx512vbmi2,popcnt,bmi,bmi2")

// Puts the codes of the runs longer than one code byte, starting at the bits of lunghe,
// into the word's bytes v and keeps them; those past the word go into the text, kept in
// the next word (riportati).
[[gnu::always_inline, QO_AVX512]] inline __m512i CodiciLunghi(__m512i v, std::uint8_t* parola,
                                                              const Maschere& m, std::size_t w,
                                                              std::uint64_t lunghe,
                                                              std::uint64_t& tenuti,
                                                              std::uint64_t& riportati) {
  for (; lunghe != 0; lunghe &= lunghe - 1) {
    const auto s = unsigned(std::countr_zero(lunghe));
    std::uint8_t codice[8];
    const auto c = unsigned(ScriviCorsa(codice, m.Corsa(w, s)) - codice);
    for (unsigned j = 0; j < c; ++j) {
      const unsigned i = s + j;
      if (i < 64) {
        v = _mm512_mask_mov_epi8(v, std::uint64_t(1) << i, _mm512_set1_epi8(char(codice[j])));
        tenuti |= std::uint64_t(1) << i;
      } else {
        parola[i] = codice[j];
        riportati |= std::uint64_t(1) << (i - 64);
      }
    }
  }
  return v;
}

// The words from w on, up to the first with a byte that needs an escape (whose index it
// returns) or to the last; as Analizza, with what goes from word to word (r, o) in
// registers: no call in the loop makes it keep them in memory.
[[QO_AVX512, gnu::noinline]] std::size_t ParoleAvx512(std::uint8_t* t, const Maschere& m,
                                                      std::size_t w, Riporto& r,
                                                      std::uint8_t*& uscita) {
  alignas(64) static constexpr std::array<std::uint8_t, 64> Posti = [] {
    std::array<std::uint8_t, 64> a{};
    for (int i = 0; i < 64; ++i) a[i] = std::uint8_t(i);
    return a;
  }();
  const __m512i posti = _mm512_load_si512(Posti.data());
  const __m512i uno = _mm512_set1_epi8(1);
  const __m512i breve = _mm512_set1_epi8(char(CorsaBreveMassima));
  const __m512i alto = _mm512_set1_epi8(char(SpazioPrima));
  const __m512i accento = _mm512_set1_epi8(SpostamentoAccentati);
  const std::uint64_t validiUltima =
      m.fine % 64 != 0 ? (std::uint64_t(1) << (m.fine % 64)) - 1 : Tutti;
  std::uint64_t finale = r.spazio;  // the word before ended with a blank
  std::uint64_t unito = r.unito;    // its last byte is a single blank joined to this one's first
  std::uint64_t riportati =
      r.tenuti;  // the last bytes of a run's code, written past the word before
  std::uint8_t* o = uscita;
  for (; w < m.parole; ++w) {
    const std::uint64_t b = m.Spazi[w];
    // Inside a run that began before, with nothing of a code: nothing kept.
    if (b == Tutti && finale != 0 && riportati == 0) continue;
    if (m.Fughe[w] != 0) break;
    const std::uint64_t speciali = m.Speciali[w];
    const std::uint64_t prima = b << 1 | finale;
    const std::uint64_t dopo = b >> 1 | m.Spazi[w + 1] << 63;
    const std::uint64_t singoli = b & ~(prima | dopo);
    const std::uint64_t specialeDopo = speciali >> 1 | m.Speciali[w + 1] << 63;
    const std::uint64_t uniti = singoli & ~specialeDopo;
    std::uint64_t tenuti =
        (~b & (w + 1 < m.parole ? Tutti : validiUltima)) | (singoli & specialeDopo) | riportati;
    const std::uint64_t inizi = b & ~prima & dopo;
    std::uint64_t ultimi = b & prima & ~dopo;
    if (b & finale & 1) ultimi &= ultimi - 1;
    const std::uint64_t unitiQui = uniti << 1 | unito;
    finale = b >> 63;
    unito = uniti >> 63;
    riportati = 0;
    std::uint8_t* parola = t + 64 * w;
    // The stored bytes from 0xE0 on are one code each, 0x60 less.
    __m512i v = _mm512_loadu_si512(parola);
    v = _mm512_mask_sub_epi8(v, speciali, v, accento);
    if (inizi != 0) {
      // A run on past the word ends at 63 + the next word's first blanks, taken up to 127:
      // any length above 28 is found again one blank at a time (CodiciLunghi).
      const std::uint64_t seguente = m.Spazi[w + 1];
      const auto oltre = char(63 + (seguente == Tutti ? 64 : std::countr_zero(~seguente)));
      const __m512i primi = _mm512_maskz_compress_epi8(inizi, posti);
      const __m512i ultimiPosti = _mm512_mask_compress_epi8(_mm512_set1_epi8(oltre), ultimi, posti);
      const __m512i lunghezze = _mm512_add_epi8(_mm512_sub_epi8(ultimiPosti, primi), uno);
      const std::uint64_t corse = _bzhi_u64(Tutti, unsigned(std::popcount(inizi)));
      const std::uint64_t lunghe =
          _pdep_u64(_mm512_cmpgt_epu8_mask(lunghezze, breve) & corse, inizi);
      v = _mm512_mask_expand_epi8(v, inizi, lunghezze);
      tenuti |= inizi;
      if (lunghe != 0) [[unlikely]]
        v = CodiciLunghi(v, parola, m, w, lunghe, tenuti, riportati);
    }
    v = _mm512_mask_mov_epi8(v, unitiQui, _mm512_or_si512(v, alto));
    _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(tenuti, v));
    o += std::popcount(tenuti);
  }
  r.spazio = finale;
  r.unito = unito;
  r.tenuti = riportati;
  uscita = o;
  return w;
}

// The masks of word w of a text, whose bytes are v.
[[gnu::always_inline, QO_AVX512]] inline void MaschereAvx512(Maschere& m, std::size_t w,
                                                             __m512i v) {
  m.Spazi[w] = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(' '));
  // Signed: the bytes from 0x80 on are below 0x20 too.
  m.Speciali[w] = _mm512_cmplt_epi8_mask(v, _mm512_set1_epi8(0x20));
  m.Fughe[w] = m.Speciali[w] & _mm512_cmplt_epu8_mask(v, _mm512_set1_epi8(char(PrimoAccentato)));
}

// The words of the text t whose masks m holds (completed), packed at uscita.
[[QO_AVX512]] std::size_t ImpacchettaAvx512(std::uint8_t* t, const Maschere& m,
                                            std::uint8_t* uscita) {
  std::uint8_t* o = uscita;
  Riporto r;
  for (std::size_t w = ParoleAvx512(t, m, 0, r, o); w < m.parole;
       w = ParoleAvx512(t, m, w + 1, r, o)) {
    // A word with a byte that needs an escape, one byte at a time.
    Parola p = Analizza(m, w, r);
    ScriviCorse(t + 64 * w, m, w, p.inizi, p, r);
    o = ImpacchettaSemplice(t + 64 * w, p, o);
  }
  *o++ = Fine;
  return std::size_t(o - uscita);
}

[[QO_AVX512]] std::size_t CorpoAvx512(std::uint8_t* t, std::size_t n, std::uint8_t* uscita) {
  Maschere m(n);
  for (std::size_t w = 0; w < (n + 63) / 64; ++w)
    MaschereAvx512(m, w, _mm512_loadu_si512(t + 64 * w));
  m.Completa(n);
  return ImpacchettaAvx512(t, m, uscita);
}

// The text of n bytes in blocks (see CompattaTestoBlocchi), each word loaded from them once:
// kept in the working text t, aligned as it is read again, as its masks are found. The bytes
// of the last word past n are whatever follows the text; Completa takes them for blanks.
[[QO_AVX512]] std::size_t CorpoAvx512Blocchi(const std::uint8_t* blocchi, std::size_t n,
                                             std::size_t byteBlocco, std::uint8_t* t,
                                             std::uint8_t* uscita) {
  Maschere m(n);
  std::size_t limite = byteBlocco;  // where the block of the word's first byte ends in the text
  std::size_t salto = 0;            // the length bytes before that block's first byte
  for (std::size_t w = 0; w < (n + 63) / 64; ++w) {
    const std::size_t p = 64 * w;
    __m512i v = _mm512_loadu_si512(blocchi + p + salto);
    if (p + 64 > limite) {
      // The bytes from the next block on lie one byte further, past its length byte.
      v = _mm512_mask_blend_epi8(_bzhi_u64(Tutti, unsigned(limite - p)),
                                 _mm512_loadu_si512(blocchi + p + salto + 1), v);
      limite += byteBlocco;
      ++salto;
    }
    _mm512_storeu_si512(t + p, v);
    MaschereAvx512(m, w, v);
  }
  m.Completa(n);
  return ImpacchettaAvx512(t, m, uscita);
}

#endif

using Corpo = std::size_t (*)(std::uint8_t*, std::size_t, std::uint8_t*);

Corpo CorpoDi(TestoCompatto::Via via) {
#if defined(QO_VIE_VETTORIALI)
  switch (via) {
    case TestoCompatto::Via::Avx512:
      return CorpoAvx512;
    case TestoCompatto::Via::Ssse3:
      return CorpoSsse3;
    case TestoCompatto::Via::Semplice:
      break;
  }
#endif
  return CorpoSemplice;
}

TestoCompatto::Via ViaMigliore() {
  using Via = TestoCompatto::Via;
  for (Via via : {Via::Avx512, Via::Ssse3})
    if (TestoCompatto::ViaDisponibile(via)) return via;
  return Via::Semplice;
}

}  // namespace

bool TestoCompatto::ViaDisponibile(Via via) {
#if defined(QO_VIE_VETTORIALI)
  switch (via) {
    case Via::Avx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt") &&
             __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    case Via::Ssse3:
      return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    case Via::Semplice:
      return true;
  }
  return false;
#else
  return via == Via::Semplice;
#endif
}

std::size_t TestoCompatto::Scrivi(Via via, char* testo, std::size_t n, std::uint8_t* uscita) {
  std::uint8_t* p = ScriviIntestazione(uscita, n);
  p += CorpoDi(via)(reinterpret_cast<std::uint8_t*>(testo), n, p);
  return std::size_t(p - uscita);
}

TestoCompatto::Via TestoCompatto::ViaScelta() {
  static const Via via = ViaMigliore();
  return via;
}

std::size_t TestoCompatto::CompattaCon(Via via, char* testo, std::size_t n, std::uint8_t* uscita) {
  return Scrivi(ViaDisponibile(via) ? via : Via::Semplice, testo, n, uscita);
}

std::size_t TestoCompatto::Compatta(char* testo, std::size_t n, std::uint8_t* uscita) {
  return Scrivi(ViaScelta(), testo, n, uscita);
}

std::size_t CompattaTestoBlocchi(const char* blocchi, std::size_t n, std::size_t byteBlocco,
                                 char* testo, std::uint8_t* uscita) {
#if defined(QO_VIE_VETTORIALI)
  static const bool avx512 = TestoCompatto::ViaDisponibile(TestoCompatto::Via::Avx512);
  if (avx512) {
    std::uint8_t* p = ScriviIntestazione(uscita, n);
    p += CorpoAvx512Blocchi(reinterpret_cast<const std::uint8_t*>(blocchi), n, byteBlocco,
                            reinterpret_cast<std::uint8_t*>(testo), p);
    return std::size_t(p - uscita);
  }
#endif
  for (std::size_t i = 0; i < n; i += byteBlocco)
    std::memcpy(testo + i, blocchi + i + i / byteBlocco, std::min(byteBlocco, n - i));
  return TestoCompatto::Compatta(testo, n, uscita);
}

}  // namespace qo
