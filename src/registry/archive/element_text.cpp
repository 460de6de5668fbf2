#include "registry/archive/element_text.h"

#include "platform/codepage.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qo {

namespace {

// Runs of blanks this long or longer become counts.
constexpr std::uint32_t SpaziMinimiBuco = 3;

inline void ScriviConteggio(std::uint8_t*& p, std::uint32_t v) {
  if (v < 254) [[likely]] {
    *p++ = std::uint8_t(v);
  } else if (v <= 0xFFFF) {
    *p++ = 254;
    *p++ = std::uint8_t(v);
    *p++ = std::uint8_t(v >> 8);
  } else {
    *p++ = 255;
    for (int i = 0; i < 4; ++i) *p++ = std::uint8_t(v >> (8 * i));
  }
}

inline std::uint32_t LeggiConteggio(const std::uint8_t*& p) {
  std::uint32_t v = *p++;
  if (v < 254) return v;
  if (v == 254) {
    v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
    p += 2;
    return v;
  }
  v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
      std::uint32_t(p[3]) << 24;
  p += 4;
  return v;
}

// One piece: the blanks since the previous piece, its length and its bytes t[da, a). The
// bytes go in pieces of 16, the last one running past the end (see Compatta).
inline void ScriviPezzo(std::uint8_t*& p, const std::uint8_t* t, std::size_t finePrecedente,
                        std::size_t da, std::size_t a) {
  ScriviConteggio(p, std::uint32_t(da - finePrecedente));
  ScriviConteggio(p, std::uint32_t(a - da));
  for (std::size_t i = da; i < a; i += 16) std::memcpy(p + (i - da), t + i, 16);
  p += a - da;
}

// Bit i of m := byte i is a blank, for the n bytes (words of 64 bits; the words past the
// end are left as they are, the bits past n in the last word cleared).
void MascheraSpazi(const std::uint8_t* t, std::size_t n, std::uint64_t* m) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i spazio = _mm_set1_epi8(' ');
  const auto bit16 = [&](std::size_t da) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + da));
    return std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, spazio))));
  };
  for (; i + 64 <= n; i += 64)
    m[i / 64] = bit16(i) | bit16(i + 16) << 16 | bit16(i + 32) << 32 | bit16(i + 48) << 48;
  if (i < n) {
    std::uint64_t w = 0;
    std::size_t j = i;
    for (; j + 16 <= n; j += 16) w |= bit16(j) << (j - i);
    for (; j < n; ++j) w |= std::uint64_t(t[j] == ' ') << (j - i);
    m[i / 64] = w;
  }
#else
  for (; i < n; i += 64) {
    std::uint64_t w = 0;
    const std::size_t fine = std::min(n, i + 64);
    for (std::size_t j = i; j < fine; ++j) w |= std::uint64_t(t[j] == ' ') << (j - i);
    m[i / 64] = w;
  }
#endif
}

struct TabelleMaiuscole {
  std::array<char16_t, 256> carattere{};
  std::array<std::array<char16_t, 2>, 256> completo{};
  std::array<std::uint8_t, 256> lunghezzaCompleto{};
};

const TabelleMaiuscole& TabelleMaiuscoli() {
  static const TabelleMaiuscole t = [] {
    TabelleMaiuscole m;
    for (int b = 0; b < 256; ++b) {
      const QChar c(platform::CarattereWindows1252(std::uint8_t(b)));
      m.carattere[b] = c.toUpper().unicode();
      const QString completo = QString(c).toUpper();
      // Every character of Windows-1252 upper-cases to one or two characters.
      const int n = int(std::min<qsizetype>(completo.size(), 2));
      m.lunghezzaCompleto[b] = std::uint8_t(n);
      for (int i = 0; i < n; ++i) m.completo[b][i] = completo.at(i).unicode();
    }
    return m;
  }();
  return t;
}

}  // namespace

// --- TestoCompatto.

TestoCompatto::~TestoCompatto() {
  Libera();
}

TestoCompatto::TestoCompatto(const TestoCompatto& altro) {
  *this = altro;
}

TestoCompatto& TestoCompatto::operator=(const TestoCompatto& altro) {
  if (this == &altro) return *this;
  Libera();
  lunghezza_ = altro.lunghezza_;
  byte_ = altro.byte_;
  if (altro.proprio_ && altro.byte_ > 0) {
    auto* copia = static_cast<std::uint8_t*>(std::malloc(altro.byte_));
    if (copia == nullptr) throw std::bad_alloc();
    std::memcpy(copia, altro.dati_, altro.byte_);
    dati_ = copia;
    proprio_ = 1;
  } else {
    dati_ = altro.dati_;
    proprio_ = 0;
  }
  return *this;
}

void TestoCompatto::Libera() {
  if (proprio_) std::free(const_cast<std::uint8_t*>(dati_));
  dati_ = nullptr;
  byte_ = 0;
  proprio_ = 0;
  lunghezza_ = 0;
}

void TestoCompatto::Riferisci(const std::uint8_t* dati, std::size_t byte, std::uint32_t lunghezza) {
  Libera();
  dati_ = dati;
  byte_ = std::uint32_t(byte);
  lunghezza_ = lunghezza;
}

void TestoCompatto::Imposta(const QString& testo) {
  QByteArray byte = platform::AWindows1252(testo);
  const qsizetype lunghezza = byte.size();
  byte.append(MargineCompatta, '\0');
  QVarLengthArray<std::uint8_t, 2048> compatto{};
  compatto.resize(qsizetype(ByteMassimi(std::size_t(lunghezza))));
  const std::size_t n = Compatta(byte.constData(), std::size_t(lunghezza), compatto.data());
  std::uint8_t* propri = nullptr;
  if (n > 0) {
    propri = static_cast<std::uint8_t*>(std::malloc(n));
    if (propri == nullptr) throw std::bad_alloc();
    std::memcpy(propri, compatto.constData(), n);
  }
  Libera();
  dati_ = propri;
  byte_ = std::uint32_t(n);
  proprio_ = propri != nullptr;
  lunghezza_ = std::uint32_t(lunghezza);
}

std::size_t TestoCompatto::Compatta(const char* testo, std::size_t n, std::uint8_t* uscita) {
  const auto* t = reinterpret_cast<const std::uint8_t*>(testo);
  const std::size_t parole = (n + 63) / 64;
  // Words: the blanks, then the blanks in runs of three or more (the runs that become
  // counts); one word more, empty, on each side.
  QVarLengthArray<std::uint64_t, 256> spazi(qsizetype(parole + 1));
  QVarLengthArray<std::uint64_t, 256> buchi(qsizetype(parole + 1));
  spazi[qsizetype(parole)] = 0;
  MascheraSpazi(t, n, spazi.data());
  std::uint64_t triplaPrima = 0;
  for (std::size_t k = 0; k < parole; ++k) {
    const std::uint64_t w = spazi[qsizetype(k)];
    const std::uint64_t dopo = spazi[qsizetype(k) + 1];
    // Bit i: bytes i, i + 1 and i + 2 are blanks.
    const std::uint64_t tripla = w & ((w >> 1) | (dopo << 63)) & ((w >> 2) | (dopo << 62));
    buchi[qsizetype(k)] =
        tripla | (tripla << 1 | triplaPrima >> 63) | (tripla << 2 | triplaPrima >> 62);
    triplaPrima = tripla;
  }
  static_assert(SpaziMinimiBuco == 3, "the masks above find runs of three blanks");

  // The end of the last byte that is not a blank: the blanks after it are implied by the
  // length.
  std::size_t fine = n;
  while (fine > 0) {
    const std::size_t k = (fine - 1) / 64;
    std::uint64_t w = ~spazi[qsizetype(k)];
    const std::size_t bitValidi = fine - k * 64;
    if (bitValidi < 64) w &= (std::uint64_t(1) << bitValidi) - 1;
    if (w != 0) {
      fine = k * 64 + 64 - std::size_t(__builtin_clzll(w));
      break;
    }
    fine = k * 64;
  }

  // Each piece is a run of bytes before fine outside the runs of blanks: the bits of the
  // words that change from the bit before them mark where pieces start and end, in turn.
  std::uint8_t* p = uscita;
  std::size_t finePrecedente = 0;
  std::size_t inizio = 0;
  bool dentro = false;  // a piece has started and not ended
  std::uint64_t bitPrima = 0;
  const std::size_t ultimaParola = (fine + 63) / 64;
  for (std::size_t k = 0; k < ultimaParola; ++k) {
    std::uint64_t pezzi = ~buchi[qsizetype(k)];
    const std::size_t bitValidi = std::min<std::size_t>(64, fine - k * 64);
    if (bitValidi < 64) pezzi &= (std::uint64_t(1) << bitValidi) - 1;
    std::uint64_t cambi = pezzi ^ (pezzi << 1 | bitPrima);
    bitPrima = pezzi >> 63;
    while (cambi != 0) {
      const std::size_t pos = k * 64 + std::size_t(__builtin_ctzll(cambi));
      cambi &= cambi - 1;
      if (!dentro) {
        inizio = pos;
      } else {
        ScriviPezzo(p, t, finePrecedente, inizio, pos);
        finePrecedente = pos;
      }
      dentro = !dentro;
    }
  }
  if (dentro) {  // the last piece ends at fine
    ScriviPezzo(p, t, finePrecedente, inizio, fine);
  }
  return std::size_t(p - uscita);
}

int TestoCompatto::ByteParte(int inizio, int n, char* uscita) const {
  if (inizio < 0 || n <= 0 || std::uint32_t(inizio) >= lunghezza_) return 0;
  const std::uint32_t da = std::uint32_t(inizio);
  const std::uint32_t a = std::min<std::uint32_t>(lunghezza_, da + std::uint32_t(n));
  std::memset(uscita, ' ', a - da);
  const std::uint8_t* p = dati_;
  const std::uint8_t* const fineDati = dati_ + byte_;
  std::uint32_t pos = 0;
  while (p < fineDati && pos < a) {
    pos += LeggiConteggio(p);
    const std::uint32_t quanti = LeggiConteggio(p);
    const std::uint32_t fineParte = pos + quanti;
    if (fineParte > da && pos < a) {
      const std::uint32_t x = std::max(pos, da);
      const std::uint32_t y = std::min(fineParte, a);
      std::memcpy(uscita + (x - da), p + (x - pos), y - x);
    }
    p += quanti;
    pos = fineParte;
  }
  return int(a - da);
}

QString TestoCompatto::Parte(int inizio, int n) const {
  if (inizio < 0 || n <= 0 || std::uint32_t(inizio) >= lunghezza_) return QString();
  const int quanti =
      int(std::min<std::uint32_t>(lunghezza_ - std::uint32_t(inizio), std::uint32_t(n)));
  QVarLengthArray<char, 1024> byte(quanti);
  ByteParte(inizio, quanti, byte.data());
  return platform::DaWindows1252(byte.constData(), quanti);
}

QString TestoCompatto::Testo() const {
  return Parte(0, int(lunghezza_));
}

// --- TestoCercato.

TestoCercato::TestoCercato(const QString& testo, Modo modo, Maiuscole maiuscole, bool pulito)
    : modo_(modo), maiuscole_(maiuscole), pulito_(pulito) {
  qsizetype da = 0;
  qsizetype a = testo.size();
  if (pulito) {
    while (da < a && testo.at(da).unicode() < 33) ++da;
    while (a > da && testo.at(a - 1).unicode() < 33) --a;
  }
  testo_ = testo.mid(da, a - da);
  switch (maiuscole) {
    case Maiuscole::No:
      break;
    case Maiuscole::Carattere:
      for (QChar& c : testo_) c = c.toUpper();
      break;
    case Maiuscole::Completo:
      testo_ = testo_.toUpper();
      break;
  }
}

bool TestoCercato::Corrisponde(const char* byte, int n) const {
  const auto* b = reinterpret_cast<const std::uint8_t*>(byte);
  int da = 0;
  int a = std::max(n, 0);
  // The text has no characters below 33 at its ends: those at the field's end never take
  // part in a match, and Uguale only asks that nothing else follows (below).
  if (pulito_) {
    while (da < a && b[da] < 33) ++da;
    if (modo_ == Modo::Contiene)
      while (a > da && b[a - 1] < 33) --a;
  }
  const char16_t* cercato = reinterpret_cast<const char16_t*>(testo_.constData());
  const qsizetype lunghezzaCercato = testo_.size();
  const TabelleMaiuscole& tab = TabelleMaiuscoli();
  const auto& decodifica = platform::TabellaDaWindows1252();

  if (modo_ == Modo::Contiene) {
    QVarLengthArray<char16_t, 512> campo;
    campo.reserve(a - da);
    for (int i = da; i < a; ++i) {
      switch (maiuscole_) {
        case Maiuscole::No:
          campo.append(decodifica[b[i]]);
          break;
        case Maiuscole::Carattere:
          campo.append(tab.carattere[b[i]]);
          break;
        case Maiuscole::Completo:
          campo.append(tab.completo[b[i]].data(), tab.lunghezzaCompleto[b[i]]);
          break;
      }
    }
    return QStringView(campo.constData(), campo.size()).contains(QStringView(testo_));
  }

  // Uguale and IniziaCon: the field's characters against the text, stopping at the first
  // difference. Compared whole, the text is padded with blanks to the field's length.
  const bool prefisso = modo_ == Modo::IniziaCon;
  const qsizetype lunghezzaConfronto =
      pulito_ || prefisso ? lunghezzaCercato : std::max<qsizetype>(lunghezzaCercato, a - da);
  qsizetype j = 0;
  // One character of the field: false at a difference (or a field longer than the text).
  auto confronta = [&](char16_t c) {
    if (j >= lunghezzaConfronto) return prefisso;
    const char16_t atteso = j < lunghezzaCercato ? cercato[j] : u' ';
    ++j;
    return c == atteso;
  };
  for (int i = da; i < a; ++i) {
    bool uguale = true;
    switch (maiuscole_) {
      case Maiuscole::No:
        uguale = confronta(decodifica[b[i]]);
        break;
      case Maiuscole::Carattere:
        uguale = confronta(tab.carattere[b[i]]);
        break;
      case Maiuscole::Completo:
        for (int k = 0; uguale && k < tab.lunghezzaCompleto[b[i]]; ++k)
          uguale = confronta(tab.completo[b[i]][k]);
        break;
    }
    if (!uguale) return false;
    if (j >= lunghezzaCercato) {
      if (prefisso) return true;
      if (pulito_) {  // equal when only characters below 33 follow
        for (int k = i + 1; k < a; ++k)
          if (b[k] >= 33) return false;
        return true;
      }
    }
  }
  return j == lunghezzaConfronto;
}

}  // namespace qo
