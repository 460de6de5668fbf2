#include "registry/archive/element_text.h"

#include "platform/codepage.h"
#include "registry/archive/element_text_codes.h"
#include "registry/archive/element_text_filter.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qo {

namespace {

using namespace codici_testo;

// The characters a one-byte code gives back; 0 for the end, the escape and the runs whose
// counts follow.
constexpr std::array<std::uint8_t, 256> CostruisciPassi() {
  std::array<std::uint8_t, 256> passi{};
  for (int b = 1; b <= CorsaBreveMassima; ++b) passi[b] = std::uint8_t(b);
  for (int b = 0x20; b < 0xA0; ++b) passi[b] = 1;
  for (int b = 0xA1; b < 0x100; ++b) passi[b] = 2;
  return passi;
}

constexpr std::array<std::uint8_t, 256> Passi = CostruisciPassi();

// For a one-byte code: its characters (Passi) and, above them, the last one (a blank for a
// run); 0 for the others.
constexpr std::array<std::uint16_t, 256> CostruisciCodici() {
  std::array<std::uint16_t, 256> codici{};
  for (int b = 0; b < 256; ++b) {
    int ultimo = ' ';
    if (b >= 0x20 && b < 0x80) ultimo = b;
    if (b >= 0x80 && b < Fuga) ultimo = b + SpostamentoAccentati;
    if (b > Fuga) ultimo = b - SpazioPrima;
    codici[b] = Passi[b] == 0 ? 0 : std::uint16_t(Passi[b] | ultimo << 8);
  }
  return codici;
}

constexpr std::array<std::uint16_t, 256> Codici = CostruisciCodici();

// A code that is not the end and not a one-byte code: its characters, and where the next
// code starts.
struct CodiceLungo {
  std::uint64_t passi;
  const std::uint8_t* dopo;
};

inline CodiceLungo LeggiCodiceLungo(const std::uint8_t* p) {
  switch (*p) {
    case Corsa1:
      return {BaseCorsa1 + p[1], p + 2};
    case Corsa2:
      return {std::uint64_t(p[1]) | std::uint64_t(p[2]) << 8, p + 3};
    case Corsa4:
      return {std::uint64_t(p[1]) | std::uint64_t(p[2]) << 8 | std::uint64_t(p[3]) << 16 |
                  std::uint64_t(p[4]) << 24,
              p + 5};
    default:  // Fuga
      return {1, p + 2};
  }
}

// A place in a compact text: a code and the position of its first character.
struct Punto {
  const std::uint8_t* p;
  std::uint64_t pos;
};

// From the place q, past the codes that end before the position da: the code covering da,
// or the end code. Sixteen codes at a time while they are all of one byte and end before da
// (the sixteen bytes read may go past the end code: MargineLettura).
Punto SaltaAvanti(Punto q, std::uint64_t da);

inline Punto Salta(Punto q, std::uint64_t da) {
  return q.pos == da ? q : SaltaAvanti(q, da);
}

Punto SaltaAvanti(Punto q, std::uint64_t da) {
#if defined(__SSE2__)
  alignas(16) static constexpr std::uint8_t Posti[16] = {0, 1, 2,  3,  4,  5,  6,  7,
                                                         8, 9, 10, 11, 12, 13, 14, 15};
  const __m128i zero = _mm_setzero_si128();
  const __m128i posti = _mm_load_si128(reinterpret_cast<const __m128i*>(Posti));
  for (;;) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q.p));
    // Runs of blanks 0x01..0x1C give that many characters; 0xA1..0xFF (a blank and a byte)
    // two; the other one-byte codes one; 0x00, 0x1D..0x1F and 0xA0 are taken one at a time.
    const __m128i corsa = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(CorsaBreveMassima)), x);
    const __m128i doppio = _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(char(Fuga + 1))), x);
    const __m128i dopoCorsa1 = _mm_sub_epi8(x, _mm_set1_epi8(Corsa1));
    const __m128i lunghi =
        _mm_cmpeq_epi8(_mm_min_epu8(dopoCorsa1, _mm_set1_epi8(Corsa4 - Corsa1)), dopoCorsa1);
    const __m128i altri = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, zero), lunghi),
                                       _mm_cmpeq_epi8(x, _mm_set1_epi8(char(Fuga))));
    const unsigned fermi = unsigned(_mm_movemask_epi8(altri));
    __m128i passi = _mm_or_si128(_mm_and_si128(corsa, x),
                                 _mm_andnot_si128(corsa, _mm_sub_epi8(_mm_set1_epi8(1), doppio)));
    if (fermi == 0) [[likely]] {  // sixteen one-byte codes: the next sixteen follow
      const __m128i somme = _mm_sad_epu8(passi, zero);
      const auto tutti = std::uint64_t(_mm_cvtsi128_si32(somme) + _mm_extract_epi16(somme, 4));
      if (q.pos + tutti > da) break;  // da is among them
      q.pos += tutti;
      q.p += 16;
      continue;
    }
    // The k codes before the one that stops the sixteen, then that one.
    const int k = std::countr_zero(fermi);
    passi = _mm_and_si128(passi, _mm_cmplt_epi8(posti, _mm_set1_epi8(char(k))));
    const __m128i somme = _mm_sad_epu8(passi, zero);
    const auto tutti = std::uint64_t(_mm_cvtsi128_si32(somme) + _mm_extract_epi16(somme, 4));
    if (q.pos + tutti > da) break;
    q.pos += tutti;
    q.p += k;
    if (*q.p == Fine) return q;
    const CodiceLungo c = LeggiCodiceLungo(q.p);
    if (q.pos + c.passi > da) return q;
    q.pos += c.passi;
    q.p = c.dopo;
  }
#endif
  for (;;) {
    std::uint64_t passi = Passi[*q.p];
    const std::uint8_t* dopo = q.p + 1;
    if (passi == 0) [[unlikely]] {
      if (*q.p == Fine) return q;
      const CodiceLungo c = LeggiCodiceLungo(q.p);
      passi = c.passi;
      dopo = c.dopo;
    }
    if (q.pos + passi > da) return q;
    q.pos += passi;
    q.p = dopo;
  }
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

// --- Reading a window of a compact text.

// The window [da, a) being written at uscita, and the next code with the position of its
// first character.
struct Finestra {
  const std::uint8_t* p;
  std::uint64_t pos;
  std::uint64_t da;
  std::uint64_t a;
};

// The window from inizio, n long (less when the text is shorter), blanked, its first code
// found (it covers da: it may start before it); false when the window is empty.
[[gnu::always_inline]] inline bool ApriFinestra(const std::uint8_t* dati, std::uint64_t inizio,
                                                std::uint64_t n, char* uscita, Finestra& f) {
  std::uint64_t lunghezza = dati[0];
  const std::uint8_t* p = dati + 1;
  if (lunghezza >= 0x80) p = LeggiIntestazione(dati, lunghezza);
  if (inizio >= lunghezza) return false;
  f.da = inizio;
  f.a = std::min(lunghezza, inizio + n);
  std::memset(uscita, ' ', f.a - f.da);
  const Punto primo = Salta({p, 0}, f.da);
  f.p = primo.p;
  f.pos = primo.pos;
  return true;
}

// One code into the window; false once the window is complete. The window is blank
// already: a one-byte code writes only its last character (for a run, a blank that is
// there), which for the first code is in the window. A code that ends past the window gives
// it only blanks.
[[gnu::always_inline]] inline bool UnCodice(Finestra& f, char* uscita) {
  const std::uint16_t codice = Codici[*f.p];
  const std::uint64_t passi = codice & 0xFF;
  if (passi == 0) [[unlikely]] {
    if (*f.p == Fine) return false;
    if (*f.p == Fuga) {
      uscita[f.pos - f.da] = char(f.p[1]);
      ++f.pos;
      f.p += 2;
    } else {
      const CodiceLungo c = LeggiCodiceLungo(f.p);
      f.pos += c.passi;
      f.p = c.dopo;
    }
    return f.pos < f.a;
  }
  if (f.pos + passi > f.a) return false;
  f.pos += passi;
  uscita[f.pos - 1 - f.da] = char(codice >> 8);
  ++f.p;
  return f.pos < f.a;
}

int DecodificaSemplice(const std::uint8_t* dati, std::uint64_t inizio, std::uint64_t n,
                       char* uscita) {
  Finestra f;
  if (!ApriFinestra(dati, inizio, n, uscita, f)) return 0;
  while (UnCodice(f, uscita)) {
  }
  return int(f.a - f.da);
}

#if defined(__x86_64__)

// For which of eight codes are a blank and a byte: the code each of the up to sixteen
// characters comes from, 0x80 (none) for the blanks.
constexpr std::array<std::array<std::uint8_t, 16>, 256> CostruisciEspansioni() {
  std::array<std::array<std::uint8_t, 16>, 256> e{};
  for (int m = 0; m < 256; ++m) {
    int j = 0;
    for (int i = 0; i < 8; ++i) {
      if (m >> i & 1) e[m][j++] = 0x80;
      e[m][j++] = std::uint8_t(i);
    }
    for (; j < 16; ++j) e[m][j] = 0x80;
  }
  return e;
}

alignas(16) constexpr std::array<std::array<std::uint8_t, 16>, 256> Espansioni =
    CostruisciEspansioni();

// As DecodificaSemplice, taking at each step the codes of one or two characters (a byte,
// or a blank and a byte) among the next eight together, while sixteen characters fit in
// the window (the eight bytes read may go past the end code: MargineLettura).
[[gnu::target("ssse3,popcnt")]] int DecodificaSsse3(const std::uint8_t* dati, std::uint64_t inizio,
                                                    std::uint64_t n, char* uscita) {
  Finestra f;
  if (!ApriFinestra(dati, inizio, n, uscita, f)) return 0;
  if (!UnCodice(f, uscita)) return int(f.a - f.da);  // the first code may start before da
  alignas(16) static constexpr std::uint8_t Posti[16] = {0, 1, 2,  3,  4,  5,  6,  7,
                                                         8, 9, 10, 11, 12, 13, 14, 15};
  const __m128i alto = _mm_set1_epi8(char(0x80));
  const __m128i posti = _mm_load_si128(reinterpret_cast<const __m128i*>(Posti));
  for (;;) {
    if (f.pos + 16 > f.a) {
      if (!UnCodice(f, uscita)) break;
      continue;
    }
    // x = code ^ 0x80 as signed: a byte 0x20..0x7F below 0; 0x80..0x9F (a byte from 0xE0)
    // 0..0x1F; the escape 0x20; a blank and a byte above; the runs and the end below -96.
    const __m128i x = _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(f.p)), alto);
    const __m128i altri =
        _mm_or_si128(_mm_cmplt_epi8(x, _mm_set1_epi8(-96)), _mm_cmpeq_epi8(x, _mm_set1_epi8(0x20)));
    const int k = std::countr_zero(unsigned(_mm_movemask_epi8(altri)) | 0x100u);
    if (k == 0) {
      if (!UnCodice(f, uscita)) break;
      continue;
    }
    const __m128i spazio = _mm_cmpgt_epi8(x, _mm_set1_epi8(0x20));
    const __m128i accentato = _mm_andnot_si128(_mm_cmplt_epi8(x, _mm_setzero_si128()),
                                               _mm_cmplt_epi8(x, _mm_set1_epi8(0x20)));
    // The characters, none from the k-th code on: the code as it is, 0x80..0x9F | 0x60,
    // a blank's byte & 0x7F.
    __m128i c = _mm_or_si128(_mm_andnot_si128(_mm_and_si128(spazio, alto), _mm_xor_si128(x, alto)),
                             _mm_and_si128(accentato, _mm_set1_epi8(0x60)));
    c = _mm_and_si128(c, _mm_cmplt_epi8(posti, _mm_set1_epi8(char(k))));
    const unsigned spazi = unsigned(_mm_movemask_epi8(spazio)) & ((1u << k) - 1);
    c = _mm_shuffle_epi8(
        c, _mm_load_si128(reinterpret_cast<const __m128i*>(Espansioni[spazi].data())));
    // The blanks, and the characters of no code, come out as 0: no character is 0.
    c = _mm_or_si128(c, _mm_and_si128(_mm_cmpeq_epi8(c, _mm_setzero_si128()), _mm_set1_epi8(' ')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(uscita + (f.pos - f.da)), c);
    f.pos += unsigned(k) + unsigned(std::popcount(spazi));
    f.p += k;
    if (f.pos >= f.a) break;
    if (k < 8 && !UnCodice(f, uscita)) break;  // the code that stopped the eight
  }
  return int(f.a - f.da);
}

#endif

using Decodifica = int (*)(const std::uint8_t*, std::uint64_t, std::uint64_t, char*);

// The vector ways of writing a compact text read it with SSSE3.
Decodifica DecodificaDi(TestoCompatto::Via via) {
#if defined(__x86_64__)
  if (via != TestoCompatto::Via::Semplice) return DecodificaSsse3;
#endif
  return DecodificaSemplice;
}

// --- TestoCompatto.

TestoCompatto::~TestoCompatto() {
  Libera();
}

TestoCompatto::TestoCompatto(const TestoCompatto& altro) {
  *this = altro;
}

TestoCompatto& TestoCompatto::operator=(const TestoCompatto& altro) {
  if (this == &altro) return *this;
  std::uintptr_t dati = altro.dati_;
  if (altro.Proprio()) {
    const std::size_t n = altro.ByteCompatti();
    auto* copia = static_cast<std::uint8_t*>(std::malloc(n + MargineLettura));
    if (copia == nullptr) throw std::bad_alloc();
    std::memcpy(copia, altro.Dati(), n);
    std::memset(copia + n, 0, MargineLettura);
    dati = reinterpret_cast<std::uintptr_t>(copia) | 1;
  }
  Libera();
  dati_ = dati;
  return *this;
}

void TestoCompatto::Libera() {
  if (Proprio()) std::free(const_cast<std::uint8_t*>(Dati()));
  dati_ = 0;
}

int TestoCompatto::Lunghezza() const {
  if (dati_ == 0) return 0;
  std::uint64_t lunghezza = 0;
  LeggiIntestazione(Dati(), lunghezza);
  return int(lunghezza);
}

bool TestoCompatto::Proprio() const {
  return (dati_ & 1) != 0;
}

std::size_t TestoCompatto::ByteCompatti() const {
  if (dati_ == 0) return 0;
  std::uint64_t lunghezza = 0;
  const Punto fine = Salta({LeggiIntestazione(Dati(), lunghezza), 0}, UINT64_MAX);
  return std::size_t(fine.p + 1 - Dati());
}

void TestoCompatto::Riferisci(const std::uint8_t* dati) {
  Libera();
  dati_ = reinterpret_cast<std::uintptr_t>(dati);
}

void TestoCompatto::Imposta(const QString& testo) {
  const QByteArray byte = platform::AWindows1252(testo);
  ImpostaByte(byte.constData(), std::size_t(byte.size()));
}

void TestoCompatto::ImpostaByte(const char* testo, std::size_t n) {
  std::uintptr_t propri = 0;
  if (n > 0) {
    // Compatta works on a copy with room past its end.
    QVarLengthArray<char, 2048> byte(qsizetype(n + MargineTesto));
    std::memcpy(byte.data(), testo, n);
    std::memset(byte.data() + n, ' ', MargineTesto);
    QVarLengthArray<std::uint8_t, 2048> forma(qsizetype(ByteMassimi(n) + MargineUscita));
    const std::size_t m = Scrivi(ViaScelta(), byte.data(), n, forma.data());
    auto* copia = static_cast<std::uint8_t*>(std::malloc(m + MargineLettura));
    if (copia == nullptr) throw std::bad_alloc();
    std::memcpy(copia, forma.constData(), m);
    std::memset(copia + m, 0, MargineLettura);
    propri = reinterpret_cast<std::uintptr_t>(copia) | 1;
  }
  Libera();
  dati_ = propri;
}

int TestoCompatto::ByteParte(int inizio, int n, char* uscita) const {
  if (dati_ == 0 || inizio < 0 || n <= 0) return 0;
  static const Decodifica decodifica = DecodificaDi(ViaScelta());
  return decodifica(Dati(), std::uint64_t(inizio), std::uint64_t(n), uscita);
}

int TestoCompatto::ByteParteCon(Via via, int inizio, int n, char* uscita) const {
  if (dati_ == 0 || inizio < 0 || n <= 0) return 0;
  const Decodifica decodifica = DecodificaDi(ViaDisponibile(via) ? via : Via::Semplice);
  return decodifica(Dati(), std::uint64_t(inizio), std::uint64_t(n), uscita);
}

QString TestoCompatto::Parte(int inizio, int n) const {
  const int lunghezza = Lunghezza();
  if (inizio < 0 || n <= 0 || inizio >= lunghezza) return QString();
  const int quanti = std::min(lunghezza - inizio, n);
  QVarLengthArray<char, 1024> byte(quanti);
  ByteParte(inizio, quanti, byte.data());
  return platform::DaWindows1252(byte.constData(), quanti);
}

QString TestoCompatto::Testo() const {
  return Parte(0, Lunghezza());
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
  // Bytes below 0x80 are one character each, upper-cased by the one table: while they agree
  // with the text, they are taken in a tight loop (where most comparisons end).
  int i = da;
  {
    const auto& unoPerUno = maiuscole_ == Maiuscole::No ? decodifica : tab.carattere;
    while (i < a && j < lunghezzaCercato && b[i] < 0x80 && unoPerUno[b[i]] == cercato[j]) {
      ++i;
      ++j;
    }
    if (i > da && j >= lunghezzaCercato) {
      if (prefisso) return true;
      if (pulito_) {  // equal when only characters below 33 follow
        for (int k = i; k < a; ++k)
          if (b[k] >= 33) return false;
        return true;
      }
    }
  }
  for (; i < a; ++i) {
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

// --- TestoCercatoNelRecord.

namespace {

// A code byte with the lower-case ASCII letter it gives (alone or after a blank) made upper
// case; the other bytes as they are.
constexpr std::array<std::uint8_t, 256> CostruisciPiegati() {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const int basso = b & 0x7F;
    t[std::size_t(b)] = std::uint8_t(basso >= 'a' && basso <= 'z' ? b - 0x20 : b);
  }
  return t;
}

constexpr std::array<std::uint8_t, 256> Piegati = CostruisciPiegati();

// How often each class (an upper-case letter or digit) is found in the texts of registries,
// per thousand characters (Italian letters; digits of codes, numbers and dates): the rarest
// classes of a needle are looked for first.
constexpr std::array<std::uint8_t, 128> FrequenzaClassi = [] {
  std::array<std::uint8_t, 128> f{};
  const char* const lettere = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::uint8_t perMille[26] = {117, 9,  45, 37, 118, 10, 16, 15, 113, 1, 1, 65, 25,
                                     69,  98, 31, 5,  64,  50, 56, 30, 21,  1, 1, 1,  5};
  for (int i = 0; i < 26; ++i) f[std::size_t(lettere[i])] = perMille[i];
  for (int c = '0'; c <= '9'; ++c) f[std::size_t(c)] = 28;
  return f;
}();
// The most frequent class worth a first pass of its own.
constexpr std::uint8_t FrequenzaRara = 21;

// The codes whose next bytes are not codes: the long runs and the escape.
inline bool Apre(std::uint8_t b) {
  return (b >= Corsa1 && b <= Corsa4) || b == Fuga;
}

// Whether one of the bytes [da, a) opens a long code.
inline bool ApreTra(const std::uint8_t* da, const std::uint8_t* a) {
  for (; da < a; ++da)
    if (Apre(*da)) return true;
  return false;
}

// Whether the byte at x is a code of the codes that start at p (x >= p), without reading the
// codes before it one by one: a byte is no code only when it is among the bytes after a long
// code that opens on a code (one after 0x1D and 0xA0, two after 0x1E, four after 0x1F). So a
// byte with no byte that opens a long code among the four before it (or p itself) is a
// code; from the nearest such byte at or before x, the codes are followed up to x.
inline bool EUnCodice(const std::uint8_t* p, const std::uint8_t* x) {
  const std::uint8_t* q = x;
  while (q > p && ApreTra(std::max(p, q - 4), q)) --q;
  while (q < x) q += *q == Corsa4 ? 5 : *q == Corsa2 ? 3 : Apre(*q) ? 2 : 1;
  return q == x;
}

// The searched classes as the codes of a compact text (empty when they cannot be searched
// so): characters 0x21..0x7F, each after no blank, one blank (joined to it) or a run of up
// to CorsaBreveMassima blanks (one code); no blank at either end.
std::string AgoCompatto(const std::string& classi) {
  std::string ago;
  std::size_t spazi = 0;
  for (const char carattere : classi) {
    const auto c = std::uint8_t(carattere);
    if (c == ' ') {
      if (ago.empty()) return {};
      ++spazi;
      continue;
    }
    if (c < 0x21 || c > 0x7F || spazi > CorsaBreveMassima) return {};
    if (spazi == 1) {
      ago += char(c | SpazioPrima);
    } else {
      if (spazi > 1) ago += char(spazi);
      ago += char(c);
    }
    spazi = 0;
  }
  if (spazi > 0) return {};
  return ago;
}

// Where the text's codes [p, fine) have the needle: at a byte whose folded character (with
// or without a blank before it) is the needle's first, followed by the needle's other codes
// folded. Every position from p to fine - m is tried; -1 when none has it.
std::ptrdiff_t CercaSemplice(const std::uint8_t* p, const std::uint8_t* fine,
                             const std::string& ago, const std::uint8_t* da) {
  const std::size_t m = ago.size();
  const auto primo = std::uint8_t(ago[0]);
  for (const std::uint8_t* i = da; i + m <= fine; ++i) {
    if ((Piegati[*i] & 0x7F) != primo) continue;
    std::size_t j = 1;
    while (j < m && Piegati[i[j]] == std::uint8_t(ago[j])) ++j;
    if (j == m) return i - p;
  }
  return -1;
}

#if defined(__x86_64__)
// Piegati on 32 code bytes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Piega32(__m256i v) {
  const __m256i t = _mm256_and_si256(v, _mm256_set1_epi8(0x7F));
  const __m256i minuscola = _mm256_and_si256(_mm256_cmpgt_epi8(t, _mm256_set1_epi8('a' - 1)),
                                             _mm256_cmpgt_epi8(_mm256_set1_epi8('z' + 1), t));
  return _mm256_sub_epi8(v, _mm256_and_si256(minuscola, _mm256_set1_epi8(0x20)));
}

// As CercaSemplice, 32 positions at a time: the first and the last byte of the needle
// compared at every position together, the bytes between only where both agree.
[[gnu::target("avx2,bmi")]] std::ptrdiff_t CercaAvx2(const std::uint8_t* p,
                                                     const std::uint8_t* fine,
                                                     const std::string& ago,
                                                     const std::uint8_t* da) {
  const std::size_t m = ago.size();
  if (fine - da < std::ptrdiff_t(m + 31)) return CercaSemplice(p, fine, ago, da);
  const __m256i basso = _mm256_set1_epi8(0x7F);
  const __m256i primo = _mm256_set1_epi8(ago[0]);
  const __m256i ultimo = _mm256_set1_epi8(ago[m - 1]);
  // The last block starts where its last byte is the text's last.
  const std::uint8_t* ultimoBlocco = fine - std::ptrdiff_t(m + 31);
  for (const std::uint8_t* s = da;; s += 32) {
    if (s > ultimoBlocco) {
      if (s >= ultimoBlocco + 32) break;
      s = ultimoBlocco;
    }
    const __m256i x = Piega32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
    __m256i uguali = _mm256_cmpeq_epi8(_mm256_and_si256(x, basso), primo);
    if (m > 1) {
      const __m256i y = Piega32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + (m - 1))));
      uguali = _mm256_and_si256(uguali, _mm256_cmpeq_epi8(y, ultimo));
    }
    for (auto bit = unsigned(_mm256_movemask_epi8(uguali)); bit != 0; bit &= bit - 1) {
      const std::uint8_t* i = s + std::countr_zero(bit);
      std::size_t j = 1;
      while (j + 1 < m && Piegati[i[j]] == std::uint8_t(ago[j])) ++j;
      if (j + 1 >= m) return i - p;
    }
    if (s == ultimoBlocco) break;
  }
  return -1;
}
#endif

#if defined(__x86_64__)
#define QO_AVX512_FILTRO gnu::target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt,bmi,bmi2")

// Whether the classes of the n bytes at testo hold the needle (m >= 1 bytes); the bytes up
// to 64 past testo + n are readable. The needle's first, last and rarest other byte (medio, by
// FrequenzaClassi; the first for a needle of two or fewer) compared at 64 positions together,
// the bytes between only where the three agree: with the first and last alone, a needle of
// common letters and digits agrees at many places of a record, each a branch the processor
// cannot foretell.
[[QO_AVX512_FILTRO]] bool ContieneAvx512(const char* testo, std::size_t n, const char* ago,
                                         std::size_t m, std::size_t medio) {
  if (m > n) return false;
  const __m512i primo = _mm512_set1_epi8(ago[0]);
  const __m512i ultimo = _mm512_set1_epi8(ago[m - 1]);
  const __m512i centrale = _mm512_set1_epi8(ago[medio]);
  const std::size_t posti = n - m + 1;  // the places a match can start at
  for (std::size_t s = 0; s < posti; s += 64) {
    const __m512i x = _mm512_loadu_si512(testo + s);
    const __m512i y = _mm512_loadu_si512(testo + s + (m - 1));
    const __m512i z = _mm512_loadu_si512(testo + s + medio);
    std::uint64_t uguali = _mm512_cmpeq_epi8_mask(x, primo) & _mm512_cmpeq_epi8_mask(y, ultimo) &
                           _mm512_cmpeq_epi8_mask(z, centrale);
    if (posti - s < 64) uguali = _bzhi_u64(uguali, unsigned(posti - s));
    for (; uguali != 0; uguali &= uguali - 1) {
      const std::size_t i = s + std::size_t(std::countr_zero(uguali));
      if (m <= 2 || std::memcmp(testo + i + 1, ago + 1, m - 2) == 0) return true;
    }
  }
  return false;
}

// The place of the needle's class, other than its first and last, that is rarest in records
// (FrequenzaClassi), for ContieneAvx512; the first for a needle of two classes or fewer.
inline std::size_t ClasseRaraInterna(const char* ago, std::size_t m) {
  std::size_t medio = 0;
  for (std::size_t q = 1; q + 1 < m; ++q)
    if (medio == 0 || FrequenzaClassi[std::uint8_t(ago[q]) & 0x7F] <
                          FrequenzaClassi[std::uint8_t(ago[medio]) & 0x7F])
      medio = q;
  return medio;
}

// The codes are read in blocks of 64 at addresses multiple of 64, so a block never crosses
// a page past the one holding the end code; the bytes of a block before p or past the end
// code are ignored. A long code's own bytes (the counts of a run, an escaped byte) are no
// codes: they are found from the long codes of each block in order, those spilling into the
// next block carried over, and are never taken for the end, a letter or a match.

// How far ahead of the block read the searches ask for the codes to be brought into the cache:
// the texts of a load lie one after the other, so that this reaches into the next ones.
constexpr std::ptrdiff_t DistanzaPrelievo = 512;

// A long code's own bytes carried over from a block into the next one.
struct RiportoLunghi {
  std::uint64_t conteggi = 0;  // bits 0..3 of the next block: counts of a run
  std::uint64_t fughe = 0;     // bit 0 of the next block: an escaped byte
};

// The bytes of the block at blocco (v) that follow the long codes opening among the bytes
// validi (codes 0x1D..0x1F when corse4 and 0x1D..0x1E otherwise, and 0xA0), in order (a
// byte after a long code opens nothing), with those carried in from the block before: the
// counts of the runs in conteggi, the escaped bytes in fughe. Returns both.
//
// Mostly no byte that would open a long code lies among the bytes after another: then every
// one opens one, and the bytes after them are found all at once with shifts. Otherwise they
// are followed one by one.
template <bool corse4>
[[QO_AVX512_FILTRO, gnu::always_inline]] inline std::uint64_t SeguitiAvx512(
    const std::uint8_t* blocco, __m512i v, std::uint64_t validi, RiportoLunghi& riporto,
    std::uint64_t& conteggi, std::uint64_t& fughe) {
  const std::uint64_t corse =
      _cvtmask64_u64(_mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8(char(Corsa1))),
                                            _mm512_set1_epi8(corse4 ? 3 : 2))) &
      validi;
  const std::uint64_t corse2 =
      _cvtmask64_u64(_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(Corsa2)))) & validi;
  const std::uint64_t corsa4 =
      corse4 ? _cvtmask64_u64(_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(Corsa4)))) & validi
             : 0;
  const std::uint64_t fuga =
      _cvtmask64_u64(_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(Fuga)))) & validi;
  conteggi = riporto.conteggi | corse << 1 | (corse2 | corsa4) << 2 | corsa4 << 3 | corsa4 << 4;
  fughe = riporto.fughe | fuga << 1;
  if (((conteggi | fughe) & (corse | fuga)) == 0) [[likely]] {
    riporto.conteggi = corse >> 63 | (corse2 | corsa4) >> 62 | corsa4 >> 61 | corsa4 >> 60;
    riporto.fughe = fuga >> 63;
    return conteggi | fughe;
  }
  conteggi = riporto.conteggi;
  fughe = riporto.fughe;
  riporto = {};
  std::uint64_t seguiti = conteggi | fughe;
  std::uint64_t aprono = (corse | fuga) & ~seguiti;
  while (aprono != 0) {
    const unsigned i = unsigned(std::countr_zero(aprono));
    const std::uint8_t codice = blocco[i];
    const unsigned k = codice == Corsa2 ? 2 : codice == Corsa4 ? 4 : 1;
    const std::uint64_t dopo = i < 63 ? _bzhi_u64(~std::uint64_t(0), k) << (i + 1) : 0;
    (codice == Fuga ? fughe : conteggi) |= dopo;
    seguiti |= dopo;
    if (i + k >= 63) {
      (codice == Fuga ? riporto.fughe : riporto.conteggi) =
          _bzhi_u64(~std::uint64_t(0), i + k - 63);
      break;
    }
    aprono &= ~(_bzhi_u64(~std::uint64_t(0), i + k + 1));
  }
  return seguiti;
}

// The runs of more than 65535 blanks (the only ones written with 0x1F) cannot be in a text of
// fewer characters: there a byte 0x1F is always a count, and is not looked at as a code.
inline bool Corse4Possibili(std::uint64_t lunghezza) {
  return lunghezza > 0xFFFF;
}

// In the search keeping only ASCII letters and digits a code gives a class only through the
// character of its lower seven bits: 0x20..0x7F are that byte, 0xA1..0xFF a blank (left out)
// and that byte, 0x80..0x9F an accented byte and 0x01..0x1C blanks (left out, their low bits
// are no letter or digit). The counts of the runs are left out, and the byte after the escape
// is the stored byte itself, kept when it is an ASCII letter or digit (its lower seven bits
// alone when its top bit is clear). Each class is the byte upper-cased; the table gives it
// for the lower seven bits of a byte, 0 for those that are no letter or digit.
struct TabellaClassi {
  __m512i basse;  // 0x00..0x3F
  __m512i alte;   // 0x40..0x7F
};

[[QO_AVX512_FILTRO, gnu::always_inline]] inline TabellaClassi Classi() {
  alignas(64) static constexpr std::array<std::uint8_t, 128> tabella = [] {
    std::array<std::uint8_t, 128> t{};
    for (int c = 0; c < 128; ++c) {
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) t[std::size_t(c)] = std::uint8_t(c);
      if (c >= 'a' && c <= 'z') t[std::size_t(c)] = std::uint8_t(c - 0x20);
    }
    return t;
  }();
  return {_mm512_load_si512(tabella.data()), _mm512_load_si512(tabella.data() + 64)};
}

// The classes of the letters and digits of the block at blocco, packed at the start of the
// result; their count in quanti. fine tells whether the end code is in the block.
template <bool corse4>
[[QO_AVX512_FILTRO, gnu::always_inline]] inline __m512i ClassiAvx512(const std::uint8_t* blocco,
                                                                     std::uint64_t validi,
                                                                     RiportoLunghi& riporto,
                                                                     const TabellaClassi& tabella,
                                                                     unsigned& quanti, bool& fine) {
  _mm_prefetch(reinterpret_cast<const char*>(blocco) + DistanzaPrelievo, _MM_HINT_T0);
  const __m512i v = _mm512_load_si512(blocco);
  const __m512i classi = _mm512_permutex2var_epi8(tabella.basse, v, tabella.alte);
  const std::uint64_t lettere = _cvtmask64_u64(_mm512_test_epi8_mask(classi, classi));
  const std::uint64_t zeri = _cvtmask64_u64(_mm512_testn_epi8_mask(v, v));
  std::uint64_t conteggi = 0;  // the counts of the long runs
  std::uint64_t fughe = 0;     // the escaped bytes
  const std::uint64_t seguiti = SeguitiAvx512<corse4>(blocco, v, validi, riporto, conteggi, fughe);
  // The end code: the first 0 byte that is a code.
  const std::uint64_t fini = zeri & validi & ~seguiti;
  fine = fini != 0;
  if (fine) validi &= _blsmsk_u64(fini) >> 1;
  std::uint64_t tenuti = lettere & validi & ~conteggi;
  if (fughe != 0) [[unlikely]]
    tenuti &= ~(fughe & _cvtmask64_u64(_mm512_movepi8_mask(v)));
  quanti = unsigned(std::popcount(tenuti));
  return _mm512_maskz_compress_epi8(tenuti, classi);
}

// The classes of the codes from p to the end code, written at the buffer (grown as needed,
// with 64 bytes to spare after them); their count.
[[QO_AVX512_FILTRO]] std::size_t FiltraAvx512(const std::uint8_t* p, std::string& buffer) {
  const auto indirizzo = reinterpret_cast<std::uintptr_t>(p);
  const auto* blocco = reinterpret_cast<const std::uint8_t*>(indirizzo & ~std::uintptr_t(63));
  std::uint64_t validi = ~std::uint64_t(0) << (indirizzo & 63);
  const TabellaClassi tabella = Classi();
  RiportoLunghi riporto;
  std::size_t n = 0;
  for (;; blocco += 64, validi = ~std::uint64_t(0)) {
    if (buffer.size() < n + 128) buffer.resize(std::max(buffer.size() * 2, n + 128));
    unsigned quanti = 0;
    bool fine = false;
    const __m512i classi = ClassiAvx512<true>(blocco, validi, riporto, tabella, quanti, fine);
    _mm512_storeu_si512(buffer.data() + n, classi);
    n += quanti;
    if (fine) return n;
  }
}

// Whether the classes of the codes from p to the end code (a text of at most 65535
// characters) hold the needle (1 to 64 classes): FiltraAvx512 and ContieneAvx512 in one pass.
// The classes of each block are written to the buffer (for checking the classes of a
// candidate), which has room for the text's characters and 64 more; the places of the
// needle's first and last class among them are kept as bits: a place where the first one is,
// m - 1 places before one where the last one is, is a candidate. The bits of the first class
// of the last m - 1 places (whose last class is still to come) are carried to the next block.
// The registers of the table and of the needle's first and last class are made by the caller,
// once for many texts.
[[QO_AVX512_FILTRO, gnu::always_inline]] inline bool TrovaLettereCifreCon(
    const std::uint8_t* p, const char* ago, std::size_t m, char* buffer,
    const TabellaClassi& tabella, __m512i primo, __m512i ultimo) {
  const auto indirizzo = reinterpret_cast<std::uintptr_t>(p);
  const auto* blocco = reinterpret_cast<const std::uint8_t*>(indirizzo & ~std::uintptr_t(63));
  std::uint64_t validi = ~std::uint64_t(0) << (indirizzo & 63);
  const unsigned prima = unsigned(m - 1);  // the places of a match before its last
  RiportoLunghi riporto;
  std::size_t n = 0;
  std::uint64_t pendenti = 0;  // bit j: the place n - prima + j holds the first class
  for (;; blocco += 64, validi = ~std::uint64_t(0)) {
    unsigned quanti = 0;
    bool fine = false;
    const __m512i classi = ClassiAvx512<false>(blocco, validi, riporto, tabella, quanti, fine);
    _mm512_storeu_si512(buffer + n, classi);
    const std::uint64_t scritti = _bzhi_u64(~std::uint64_t(0), quanti);
    const std::uint64_t primi = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(classi, primo)) & scritti;
    const std::uint64_t ultimi = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(classi, ultimo)) & scritti;
    // Bit t: the match that would end at the block's class t starts with the first class.
    for (std::uint64_t candidati = (pendenti | primi << prima) & ultimi; candidati != 0;
         candidati &= candidati - 1) {
      const std::size_t inizio = n + std::size_t(std::countr_zero(candidati)) - prima;
      if (m <= 2 || std::memcmp(buffer + inizio + 1, ago + 1, m - 2) == 0) return true;
    }
    if (fine) return false;
    using Bit128 = unsigned __int128;
    const Bit128 finestra = Bit128(pendenti) | Bit128(primi) << prima;
    pendenti = _bzhi_u64(std::uint64_t(finestra >> quanti), prima);
    n += quanti;
  }
}

[[QO_AVX512_FILTRO]] bool TrovaLettereCifreAvx512(const std::uint8_t* p, const char* ago,
                                                  std::size_t m, char* buffer) {
  return TrovaLettereCifreCon(p, ago, m, buffer, Classi(), _mm512_set1_epi8(ago[0]),
                              _mm512_set1_epi8(ago[m - 1]));
}

// Whether the codes from p to the end code (a text of at most 65535 characters) may give both
// classes a and b; defined below.
[[QO_AVX512_FILTRO]] bool PuoAvereClassi(const std::uint8_t* p, std::uint8_t classeA,
                                         std::uint8_t classeB);

// The search keeping only letters and digits in the n compact texts at dati[k] (1 to 64
// classes, needle ago of m), in esiti[k]: 1 found, 0 not found, 2 a text of more than 65535
// characters, left to the caller. Each text is read once for the needle's two rarest classes
// (classeA, unless 0) and, when it may hold both, its classes are written to a buffer with
// the table's registers made once, and the needle looked for among them. Each text's header is
// read just before its codes, so that the texts are read in the order they lie.
//
// The needle is looked for in a text's classes once the next text's are written, the two
// buffers taken in turn: read at once, the classes just stored (64 at a time, at places that
// are not multiples of 64) would be read by loads that straddle stores not yet in the cache,
// each of which waits for them.
[[QO_AVX512_FILTRO]] void TrovaLettereCifreNeiTesti(const std::uint8_t* const* dati, std::size_t n,
                                                    const char* ago, std::size_t m,
                                                    std::uint8_t classeA, std::uint8_t classeB,
                                                    std::string (&buffer)[2], std::uint8_t* esiti) {
  const TabellaClassi tabella = Classi();
  const std::size_t medio = ClasseRaraInterna(ago, m);
  // The text whose classes wait in the other buffer, and their count.
  const char* inAttesa = nullptr;
  std::size_t testoInAttesa = 0;
  std::size_t scrittiInAttesa = 0;
  int turno = 0;
  for (std::size_t k = 0; k < n; ++k) {
    std::uint64_t lunghezza = 0;
    const std::uint8_t* const p = LeggiIntestazione(dati[k], lunghezza);
    if (Corse4Possibili(lunghezza)) {
      esiti[k] = 2;
      continue;
    }
    if (classeA != 0 && !PuoAvereClassi(p, classeA, classeB)) {
      esiti[k] = 0;
      continue;
    }
    std::string& mio = buffer[turno];
    turno ^= 1;
    if (mio.size() < lunghezza + 64) mio.resize(std::size_t(lunghezza) + 64);
    char* const uscita = mio.data();
    const auto indirizzo = reinterpret_cast<std::uintptr_t>(p);
    const auto* blocco = reinterpret_cast<const std::uint8_t*>(indirizzo & ~std::uintptr_t(63));
    std::uint64_t validi = ~std::uint64_t(0) << (indirizzo & 63);
    RiportoLunghi riporto;
    std::size_t scritti = 0;
    for (;; blocco += 64, validi = ~std::uint64_t(0)) {
      unsigned quanti = 0;
      bool fine = false;
      const __m512i classi = ClassiAvx512<false>(blocco, validi, riporto, tabella, quanti, fine);
      _mm512_storeu_si512(uscita + scritti, classi);
      scritti += quanti;
      if (fine) break;
    }
    if (inAttesa != nullptr)
      esiti[testoInAttesa] = ContieneAvx512(inAttesa, scrittiInAttesa, ago, m, medio) ? 1 : 0;
    inAttesa = uscita;
    testoInAttesa = k;
    scrittiInAttesa = scritti;
  }
  if (inAttesa != nullptr)
    esiti[testoInAttesa] = ContieneAvx512(inAttesa, scrittiInAttesa, ago, m, medio) ? 1 : 0;
}

// A byte folded as Piegati compares it, by setting bits: a byte b is the needle's first (its
// folded lower seven bits the character c) when (b | piega) == (c | piega), piega 0xA0 for a
// letter (the bit of lower case and that of a blank before) and 0x80 for another character;
// and the needle's last byte u (Piegati exactly) when (b | piega) == (u | piega), piega 0x20
// for a letter with or without a blank before, else 0.
struct ByteCercato {
  __m512i piega;
  __m512i piegato;
};

// An upper-case ASCII letter once the high bit is dropped (the compact texts fold bytes so).
inline bool MaiuscolaAsciiPiegata(std::uint8_t c) {
  return (c & 0x7F) >= 'A' && (c & 0x7F) <= 'Z';
}

[[QO_AVX512_FILTRO, gnu::always_inline]] inline ByteCercato PrimoCercato(std::uint8_t c) {
  const std::uint8_t piega = MaiuscolaAsciiPiegata(c) ? 0xA0 : 0x80;
  return {_mm512_set1_epi8(char(piega)), _mm512_set1_epi8(char(c | piega))};
}

[[QO_AVX512_FILTRO, gnu::always_inline]] inline ByteCercato UltimoCercato(std::uint8_t u) {
  const std::uint8_t piega = MaiuscolaAsciiPiegata(u) ? 0x20 : 0x00;
  return {_mm512_set1_epi8(char(piega)), _mm512_set1_epi8(char(u | piega))};
}

// The end code among the zeros (bits) of the block at blocco, the codes starting at p: the
// first zero that is a code (the others are counts of runs or escaped bytes). Its place in
// the block, 64 when none is.
inline unsigned FineNelBlocco(const std::uint8_t* p, const std::uint8_t* blocco,
                              std::uint64_t zeri) {
  for (; zeri != 0; zeri &= zeri - 1) {
    const auto i = unsigned(std::countr_zero(zeri));
    if (EUnCodice(p, blocco + i)) return i;
  }
  return 64;
}

// Bits of the bytes of a block that are the needle's first (see ByteCercato).
[[QO_AVX512_FILTRO, gnu::always_inline]] inline std::uint64_t Uguali(__m512i v,
                                                                     const ByteCercato& b) {
  return _cvtmask64_u64(_mm512_cmpeq_epi8_mask(_mm512_or_si512(v, b.piega), b.piegato));
}

// Whether the codes from p to the end code have the needle (1 to 64 code bytes), in one pass
// that compares the needle's first and last bytes at every place of a block together, and
// finds the zeros. Only where they are found (the end's block, and the rare candidates and
// zeros that are counts) is it asked whether a byte is a code (EUnCodice): a candidate whose
// first byte is a code and whose bytes are the needle's is a match, all its bytes being codes
// (the needle holds no byte that opens a long code), and none holds the end (the needle has
// no 0). A match's last byte may be in the next block, read before the candidates of a
// block are checked unless the end is in the block.
[[QO_AVX512_FILTRO]] bool TrovaDirettoAvx512(const std::uint8_t* p, const std::string& ago) {
  const std::size_t m = ago.size();
  const auto indirizzo = reinterpret_cast<std::uintptr_t>(p);
  const auto* blocco = reinterpret_cast<const std::uint8_t*>(indirizzo & ~std::uintptr_t(63));
  const ByteCercato primo = PrimoCercato(std::uint8_t(ago[0]));
  const ByteCercato ultimo = UltimoCercato(std::uint8_t(ago[m - 1]));
  const std::uint64_t validi = ~std::uint64_t(0) << (indirizzo & 63);
  __m512i v = _mm512_load_si512(blocco);
  std::uint64_t zeri = _cvtmask64_u64(_mm512_testn_epi8_mask(v, v)) & validi;
  std::uint64_t inizi = Uguali(v, primo) & validi;
  std::uint64_t fini = Uguali(v, ultimo);
  for (;;) {
    _mm_prefetch(reinterpret_cast<const char*>(blocco) + DistanzaPrelievo, _MM_HINT_T0);
    const unsigned fine = zeri != 0 ? FineNelBlocco(p, blocco, zeri) : 64;
    std::uint64_t finiDopo = 0;
    if (fine < 64) {
      const std::uint64_t primaDellaFine = _bzhi_u64(~std::uint64_t(0), fine);
      inizi &= primaDellaFine;
      fini &= primaDellaFine;
    } else {
      v = _mm512_load_si512(blocco + 64);
      finiDopo = Uguali(v, ultimo);
    }
    // Bit i: the byte m - 1 places after the block's byte i folds to the needle's last (a
    // needle of one byte: its first, with or without a blank before it, is all).
    const std::uint64_t ultimi =
        m == 1 ? ~std::uint64_t(0) : fini >> (m - 1) | finiDopo << (65 - m);
    for (std::uint64_t candidati = inizi & ultimi; candidati != 0; candidati &= candidati - 1) {
      const std::uint8_t* i = blocco + std::countr_zero(candidati);
      std::size_t j = 1;
      while (j + 1 < m && Piegati[i[j]] == std::uint8_t(ago[j])) ++j;
      if (j + 1 >= m && EUnCodice(p, i)) return true;
    }
    if (fine < 64) return false;
    blocco += 64;
    zeri = _cvtmask64_u64(_mm512_testn_epi8_mask(v, v));
    inizi = Uguali(v, primo);
    fini = finiDopo;
  }
}

// Whether the codes from p to the end code hold bytes that may give both classes a and b
// (the bytes whose lower seven bits fold to them, codes or not): when not, no text keeping
// only letters and digits holds a needle with them.
[[QO_AVX512_FILTRO]] bool PuoAvereClassi(const std::uint8_t* p, std::uint8_t classeA,
                                         std::uint8_t classeB) {
  const ByteCercato a = PrimoCercato(classeA);
  const ByteCercato b = PrimoCercato(classeB);
  const auto indirizzo = reinterpret_cast<std::uintptr_t>(p);
  const auto* blocco = reinterpret_cast<const std::uint8_t*>(indirizzo & ~std::uintptr_t(63));
  std::uint64_t validi = ~std::uint64_t(0) << (indirizzo & 63);
  std::uint64_t conA = 0;
  std::uint64_t conB = 0;
  for (;; blocco += 64, validi = ~std::uint64_t(0)) {
    _mm_prefetch(reinterpret_cast<const char*>(blocco) + DistanzaPrelievo, _MM_HINT_T0);
    const __m512i v = _mm512_load_si512(blocco);
    const std::uint64_t zeri = _cvtmask64_u64(_mm512_testn_epi8_mask(v, v)) & validi;
    const unsigned fine = zeri != 0 ? FineNelBlocco(p, blocco, zeri) : 64;
    const std::uint64_t tenuti = validi & _bzhi_u64(~std::uint64_t(0), fine);
    conA |= Uguali(v, a) & tenuti;
    conB |= Uguali(v, b) & tenuti;
    if (fine < 64) return conA != 0 && conB != 0;
  }
}

// The texts of a load lie one after the other: the places of a run of texts that start each
// after the one before and at most GruppoVicino bytes after it hold each text whole (texts
// never overlap), and every page from the first start to the last is mapped (no whole page
// fits between two starts), so that the run is read in aligned blocks of 64 without a look at
// where each text ends.
constexpr std::ptrdiff_t GruppoVicino = 4096;
// The most texts read together.
constexpr std::size_t GruppoMassimo = 512;

// The two places of a needle (no blank at its start) whose bytes are the rarest in texts, by
// the frequency of their classes, a letter after a blank counted a quarter as often: the run of
// texts is read for where both are. The first place compares as the needle's first byte (with
// or without a blank before), the others as its bytes after the first.
struct CoppiaAgo {
  std::size_t primo = 0;  // the earlier place
  std::size_t secondo = 0;
  ByteCercato a;
  ByteCercato b;
};

[[QO_AVX512_FILTRO]] CoppiaAgo CoppiaRara(const std::string& ago) {
  const auto frequenza = [&](std::size_t k) {
    const auto c = std::uint8_t(ago[k]);
    const std::uint8_t classe = c & 0x7F;
    const int f = FrequenzaClassi[classe] != 0 ? FrequenzaClassi[classe] : 30;
    return k > 0 && (c & 0x80) != 0 ? f / 4 : f;
  };
  std::size_t x = 0;
  for (std::size_t k = 1; k < ago.size(); ++k)
    if (frequenza(k) < frequenza(x)) x = k;
  // Of places as rare, the one farthest from the first (two bytes far apart meet by chance
  // less often than two neighbours, the digits of dates and numbers above all).
  const auto distanza = [x](std::size_t k) { return k > x ? k - x : x - k; };
  std::size_t y = x;
  for (std::size_t k = 0; k < ago.size(); ++k)
    if (k != x && (y == x || frequenza(k) < frequenza(y) ||
                   (frequenza(k) == frequenza(y) && distanza(k) > distanza(y))))
      y = k;
  CoppiaAgo c;
  c.primo = std::min(x, y);
  c.secondo = std::max(x, y);
  c.a =
      c.primo == 0 ? PrimoCercato(std::uint8_t(ago[0])) : UltimoCercato(std::uint8_t(ago[c.primo]));
  c.b = c.secondo == 0 ? PrimoCercato(std::uint8_t(ago[0]))
                       : UltimoCercato(std::uint8_t(ago[c.secondo]));
  return c;
}

// What the pass over a run of texts found in each of them.
enum class Colpo : std::uint8_t {
  Nessuno,  // the needle is not in the text
  Forse,    // its bytes are there, but only the text's own search tells whether they are codes
  Certo,    // the text holds the needle
};

// Whether the needle's bytes are at x: its first byte folded with or without a blank before
// it, the others folded (Piegati).
inline bool AgoInPosto(const std::uint8_t* x, const std::string& ago) {
  if ((Piegati[x[0]] & 0x7F) != std::uint8_t(ago[0])) return false;
  for (std::size_t j = 1; j < ago.size(); ++j)
    if (Piegati[x[j]] != std::uint8_t(ago[j])) return false;
  return true;
}

// Whether the needle's bytes found at x, inside the text starting at inizio, are the text's
// codes: x is past the text's header, no 0 byte lies between its codes' start and x (so x is
// before the end code: a 0 that is a run's count leaves the question to the text's search),
// and x is a code (EUnCodice). The needle holds no byte that opens a long code and no 0, so
// its other bytes are codes too and none is the end.
inline Colpo Verifica(const std::uint8_t* inizio, const std::uint8_t* x) {
  std::uint64_t lunghezza = 0;
  const std::uint8_t* const p = LeggiIntestazione(inizio, lunghezza);
  if (x < p) return Colpo::Nessuno;
  if (std::memchr(p, 0, std::size_t(x - p)) != nullptr) return Colpo::Forse;
  return EUnCodice(p, x) ? Colpo::Certo : Colpo::Forse;
}

// Sets colpiti[t] for the texts t (0 <= t < n - 1) of a run starting at inizi[0..n-1] (left
// Nessuno by the caller) where the needle is found: the places where the needle's two rarest
// bytes are at their distance (CoppiaRara) are found 64 at a time, and at each the whole
// needle is compared; a place is in the text t when the needle lies whole between inizi[t]
// and inizi[t + 1] (texts never overlap). A text holding the needle is never left Nessuno.
// Bytes are read from the block of inizi[0] to the block of inizi[n - 1].
[[QO_AVX512_FILTRO]] void CercaNelGruppo(const std::uint8_t* const* inizi, std::size_t n,
                                         const std::string& ago, Colpo* colpiti) {
  const CoppiaAgo coppia = CoppiaRara(ago);
  const std::size_t m = ago.size();
  const std::size_t d = coppia.secondo - coppia.primo;
  const auto allinea = [](const std::uint8_t* q) {
    return reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(q) &
                                                 ~std::uintptr_t(63));
  };
  const std::uint8_t* const ultimoBlocco = allinea(inizi[n - 1]);
  const std::uint8_t* blocco = allinea(inizi[0]);
  std::size_t t = 0;  // the text holding the place looked at
  __m512i v = _mm512_load_si512(blocco);
  std::uint64_t primi = Uguali(v, coppia.a);
  std::uint64_t secondi = Uguali(v, coppia.b);
  for (;;) {
    _mm_prefetch(reinterpret_cast<const char*>(blocco) + DistanzaPrelievo, _MM_HINT_T0);
    std::uint64_t secondiDopo = ~std::uint64_t(0);
    if (blocco != ultimoBlocco) {
      v = _mm512_load_si512(blocco + 64);
      secondiDopo = Uguali(v, coppia.b);
    }
    // Bit i: the byte d places after the block's byte i is the second one.
    const std::uint64_t dopo = d == 0 ? ~std::uint64_t(0) : secondi >> d | secondiDopo << (64 - d);
    for (std::uint64_t candidati = primi & dopo; candidati != 0; candidati &= candidati - 1) {
      // The place where the match would start.
      const std::uint8_t* x = blocco + std::countr_zero(candidati) - coppia.primo;
      if (x < inizi[0]) continue;
      if (x >= inizi[n - 1]) return;
      while (x >= inizi[t + 1]) ++t;
      // A needle reaching into the next text is in neither (no text ends past the next start).
      if (colpiti[t] == Colpo::Certo || x + m > inizi[t + 1] || !AgoInPosto(x, ago)) continue;
      colpiti[t] = Verifica(inizi[t], x) == Colpo::Certo ? Colpo::Certo : Colpo::Forse;
    }
    if (blocco == ultimoBlocco) return;
    blocco += 64;
    primi = Uguali(v, coppia.a);
    secondi = secondiDopo;
  }
}
#endif

bool FiltroScelto();

// Whether TestoCercatoNelRecord filters the compact bytes (UsaFiltroLettereCifre).
bool filtroInUso = FiltroScelto();

bool FiltroScelto() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

using Cerca = std::ptrdiff_t (*)(const std::uint8_t*, const std::uint8_t*, const std::string&,
                                 const std::uint8_t*);

Cerca CercaScelta() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi")) return CercaAvx2;
#endif
  return CercaSemplice;
}

}  // namespace

TestoCercatoNelRecord::TestoCercatoNelRecord(QStringView cercato, bool soloLettereCifre)
    : soloLettereCifre_(soloLettereCifre) {
  const TabelleMaiuscole& tab = TabelleMaiuscoli();
  // The class of a stored byte: the first byte that upper-cases to the same character.
  std::array<std::uint8_t, 256> classe{};
  for (int b = 0; b < 256; ++b)
    for (int primo = 0; primo <= b; ++primo)
      if (tab.carattere[std::size_t(primo)] == tab.carattere[std::size_t(b)]) {
        classe[std::size_t(b)] = std::uint8_t(primo);
        break;
      }
  const auto tenuto = [soloLettereCifre](int b) {
    return !soloLettereCifre || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
           (b >= 'a' && b <= 'z');
  };
  for (const QChar c : cercato) {
    int b = 0;
    while (b < 256 && tab.carattere[std::size_t(b)] != c.unicode()) ++b;
    if (b == 256 || !tenuto(b)) {
      impossibile_ = true;
      break;
    }
    cercato_ += char(classe[std::size_t(b)]);
  }
  for (int c = 0; c < 256; ++c) {
    fuga_[std::size_t(c)] = tenuto(c) ? std::int16_t(classe[std::size_t(c)]) : std::int16_t(-1);
    std::uint8_t& quanti = quanti_[std::size_t(c)];
    if (c == Fine || c == Fuga || (c >= Corsa1 && c <= Corsa4)) {
      quanti = 0xFF;
      continue;
    }
    if (c <= CorsaBreveMassima) {  // blanks: left out, or kept up to the searched length
      quanti = soloLettereCifre ? 0 : 0xFF;
      continue;
    }
    int byte[2];
    int n = 0;
    if (c < 0x80) {
      byte[n++] = c;
    } else if (c < Fuga) {
      byte[n++] = c + SpostamentoAccentati;
    } else {
      byte[n++] = ' ';
      byte[n++] = c - SpazioPrima;
    }
    for (int i = 0; i < n; ++i)
      if (tenuto(byte[i])) uscita_[std::size_t(c)][quanti++] = char(classe[std::size_t(byte[i])]);
  }
  if (!soloLettereCifre && !impossibile_) ago_ = AgoCompatto(cercato_);
  // The needle's two rarest classes (the same one twice for a needle of one).
  if (soloLettereCifre && !impossibile_ && !cercato_.empty()) {
    const auto frequenza = [](char c) { return FrequenzaClassi[std::uint8_t(c) & 0x7F]; };
    std::string classi = cercato_;
    std::sort(classi.begin(), classi.end(), [&](char x, char y) {
      return frequenza(x) < frequenza(y) || (frequenza(x) == frequenza(y) && x < y);
    });
    classi.erase(std::unique(classi.begin(), classi.end()), classi.end());
    // Classes as frequent as the digits are in nearly every record: no first pass for them.
    if (frequenza(classi[0]) <= FrequenzaRara) {
      rari_[0] = std::uint8_t(classi[0]);
      rari_[1] = std::uint8_t(classi.size() > 1 ? classi[1] : classi[0]);
    }
  }
}

// The record's characters are written as classes into a buffer and the searched classes
// looked for there. A run of blanks longer than the searched text is written as long as the
// text: no match can hold a longer run whole (the text has something other than a blank at
// its start), so the shorter run has a match exactly when the longer one has.
bool TestoCercatoNelRecord::TrovatoIn(const TestoCompatto& testo) const {
  if (impossibile_) return false;
  if (cercato_.empty()) return true;
  if (testo.dati_ == 0) return false;
  if (Diretto()) return TrovatoNeiByte(testo);
#if defined(__x86_64__)
  // Only the letters and digits kept: the codes filtered to their classes with the vector
  // instructions, and the searched classes looked for among them as they come (a needle of
  // up to 64 classes) or once all are written.
  if (soloLettereCifre_ && filtroInUso) {
    std::uint64_t lunghezza = 0;
    const std::uint8_t* p = LeggiIntestazione(testo.Dati(), lunghezza);
    thread_local std::string buffer;
    if (cercato_.size() <= 64 && !Corse4Possibili(lunghezza)) {
      if (rari_[0] != 0 && !PuoAvereClassi(p, rari_[0], rari_[1])) return false;
      if (buffer.size() < lunghezza + 64) buffer.resize(std::size_t(lunghezza) + 64);
      return TrovaLettereCifreAvx512(p, cercato_.data(), cercato_.size(), buffer.data());
    }
    const std::size_t n = FiltraAvx512(p, buffer);
    return ContieneAvx512(buffer.data(), n, cercato_.data(), cercato_.size(),
                          ClasseRaraInterna(cercato_.data(), cercato_.size()));
  }
#endif
  return TrovatoEspandendo(testo);
}

void TestoCercatoNelRecord::TrovatoInTesti(const TestoCompatto* const* testi, std::size_t n,
                                           bool* esiti) const {
#if defined(__x86_64__)
  // Only the letters and digits kept: the texts are read one after the other with the
  // registers made once (as TrovatoIn reads each).
  if (soloLettereCifre_ && filtroInUso && !impossibile_ && !cercato_.empty() &&
      cercato_.size() <= 64) {
    thread_local std::string buffer[2];
    const std::uint8_t* dati[GruppoMassimo];
    std::size_t posti[GruppoMassimo];
    std::uint8_t trovati[GruppoMassimo];
    for (std::size_t k = 0; k < n;) {
      const std::size_t fino = std::min(n, k + GruppoMassimo);
      std::size_t quanti = 0;
      for (; k < fino; ++k) {
        esiti[k] = false;
        if (testi[k]->dati_ == 0) continue;
        dati[quanti] = testi[k]->Dati();
        posti[quanti++] = k;
      }
      TrovaLettereCifreNeiTesti(dati, quanti, cercato_.data(), cercato_.size(), rari_[0], rari_[1],
                                buffer, trovati);
      for (std::size_t i = 0; i < quanti; ++i)
        esiti[posti[i]] = trovati[i] == 2 ? TrovatoIn(*testi[posti[i]]) : trovati[i] != 0;
    }
    return;
  }
  const bool diretto = Diretto() && filtroInUso && ago_.size() <= 64 && !impossibile_;
  if (diretto) {
    const std::uint8_t* inizi[GruppoMassimo];
    Colpo colpiti[GruppoMassimo];
    std::size_t k = 0;
    while (k < n) {
      // The run of texts from k that lie one after the other, at most GruppoMassimo of them.
      std::size_t j = k;
      while (j < n && j - k < GruppoMassimo && testi[j]->dati_ != 0 &&
             (j == k || (testi[j]->Dati() > inizi[j - k - 1] &&
                         testi[j]->Dati() - inizi[j - k - 1] <= GruppoVicino))) {
        inizi[j - k] = testi[j]->Dati();
        ++j;
      }
      if (j - k < 2) {
        esiti[k] = TrovatoIn(*testi[k]);
        ++k;
        continue;
      }
      const std::size_t quanti = j - k;
      std::fill(colpiti, colpiti + quanti, Colpo::Nessuno);
      CercaNelGruppo(inizi, quanti, ago_, colpiti);
      // The texts whose codes the pass could not tell apart are searched one by one; the last
      // one of the run always.
      for (std::size_t t = 0; t + 1 < quanti; ++t)
        esiti[k + t] =
            colpiti[t] == Colpo::Certo || (colpiti[t] == Colpo::Forse && TrovatoIn(*testi[k + t]));
      esiti[j - 1] = TrovatoIn(*testi[j - 1]);
      k = j;
    }
    return;
  }
#endif
  for (std::size_t k = 0; k < n; ++k) esiti[k] = TrovatoIn(*testi[k]);
}

bool FiltroLettereCifreDisponibile() {
  static const bool disponibile = FiltroScelto();
  return disponibile;
}

void UsaFiltroLettereCifre(bool usa) {
  filtroInUso = usa && FiltroLettereCifreDisponibile();
}

bool FiltroLettereCifreInUso() {
  return filtroInUso;
}

bool TestoCercatoNelRecord::TrovatoEspandendo(const TestoCompatto& testo) const {
  std::uint64_t lunghezza = 0;
  const std::uint8_t* p = LeggiIntestazione(testo.Dati(), lunghezza);
  const std::uint64_t m = cercato_.size();
  thread_local std::string buffer;
  // Every character gives at most one class; the two of a code are written together.
  if (buffer.size() < lunghezza + 2) buffer.resize(lunghezza + 2);
  char* uscita = buffer.data();
  std::size_t n = 0;
  std::uint64_t pos = 0;
  const auto spazi = [&](std::uint64_t k) {
    pos += k;
    if (soloLettereCifre_) return;
    const std::size_t scritti = std::size_t(std::min(k, m));
    std::memset(uscita + n, ' ', scritti);
    n += scritti;
  };
  for (;;) {
    const std::uint8_t c = *p;
    const std::uint8_t quanti = quanti_[c];
    if (quanti != 0xFF) [[likely]] {
      std::memcpy(uscita + n, uscita_[c].data(), 2);
      n += quanti;
      pos += Passi[c];
      ++p;
      continue;
    }
    if (c == Fine) break;
    if (c <= CorsaBreveMassima) {
      spazi(c);
      ++p;
    } else if (c == Fuga) {
      if (fuga_[p[1]] >= 0) uscita[n++] = char(fuga_[p[1]]);
      ++pos;
      p += 2;
    } else {
      const CodiceLungo lungo = LeggiCodiceLungo(p);
      spazi(lungo.passi);
      p = lungo.dopo;
    }
  }
  if (pos < lunghezza) spazi(lunghezza - pos);  // the blanks after the last code
  return std::string_view(uscita, n).find(cercato_) != std::string_view::npos;
}

// The needle looked for in the codes as they are: with the vector instructions of the filter
// in one pass (TrovaDirettoAvx512, a needle of up to 64 bytes), else as follows. The codes end
// at the first 0 byte unless a long code opens just before it (its count or escaped byte may
// be 0): then the end is found code by code. A place where the needle is found is a match
// when no long code opens in the four bytes before it: then none of its bytes is a long
// code's count or escaped byte (the needle holds no byte that opens one), so they are its
// codes. Otherwise the record is expanded and searched as the other texts are.
bool TestoCercatoNelRecord::TrovatoNeiByte(const TestoCompatto& testo) const {
  std::uint64_t lunghezza = 0;
  const std::uint8_t* p = LeggiIntestazione(testo.Dati(), lunghezza);
#if defined(__x86_64__)
  if (filtroInUso && ago_.size() <= 64 && !Corse4Possibili(lunghezza))
    return TrovaDirettoAvx512(p, ago_);
#endif
  static const Cerca cerca = CercaScelta();
  const auto* fine = static_cast<const std::uint8_t*>(
      std::memchr(p, Fine, TestoCompatto::ByteMassimi(std::size_t(lunghezza))));
  if (fine == nullptr || ApreTra(std::max(p, fine - 4), fine)) fine = Salta({p, 0}, UINT64_MAX).p;
  const std::ptrdiff_t trovato = cerca(p, fine, ago_, p);
  if (trovato < 0) return false;
  const std::uint8_t* i = p + trovato;
  return !ApreTra(std::max(p, i - 4), i) || TrovatoEspandendo(testo);
}

}  // namespace qo
