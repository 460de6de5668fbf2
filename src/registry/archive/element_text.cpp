#include "registry/archive/element_text.h"

#include "platform/codepage.h"
#include "registry/archive/element_text_codes.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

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

// The code at p, which is not the end and not a one-byte code: its characters, and where
// the next code starts.
const std::uint8_t* LeggiCodiceLungo(const std::uint8_t* p, std::uint64_t& passi) {
  switch (*p) {
    case Corsa1:
      passi = BaseCorsa1 + p[1];
      return p + 2;
    case Corsa2:
      passi = std::uint64_t(p[1]) | std::uint64_t(p[2]) << 8;
      return p + 3;
    case Corsa4:
      passi = std::uint64_t(p[1]) | std::uint64_t(p[2]) << 8 | std::uint64_t(p[3]) << 16 |
              std::uint64_t(p[4]) << 24;
      return p + 5;
    default:  // Fuga
      passi = 1;
      return p + 2;
  }
}

// Moves p (a code) and pos (the position of its first character) past the codes that end
// before the position da; stops at the code covering da or at the end code.
const std::uint8_t* Salta(const std::uint8_t* p, std::uint64_t& pos, std::uint64_t da) {
  for (;;) {
    std::uint64_t passi = Passi[*p];
    const std::uint8_t* dopo = p + 1;
    if (passi == 0) [[unlikely]] {
      if (*p == Fine) return p;
      dopo = LeggiCodiceLungo(p, passi);
    }
    if (pos + passi > da) return p;
    pos += passi;
    p = dopo;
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
    auto* copia = static_cast<std::uint8_t*>(std::malloc(n));
    if (copia == nullptr) throw std::bad_alloc();
    std::memcpy(copia, altro.Dati(), n);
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
  std::uint64_t pos = 0;
  const std::uint8_t* fine = Salta(LeggiIntestazione(Dati(), lunghezza), pos, UINT64_MAX);
  return std::size_t(fine + 1 - Dati());
}

void TestoCompatto::Riferisci(const std::uint8_t* dati) {
  Libera();
  dati_ = reinterpret_cast<std::uintptr_t>(dati);
}

void TestoCompatto::Imposta(const QString& testo) {
  QByteArray byte = platform::AWindows1252(testo);
  const auto n = std::size_t(byte.size());
  std::uintptr_t propri = 0;
  if (n > 0) {
    byte.append(qsizetype(MargineTesto), ' ');
    QVarLengthArray<std::uint8_t, 2048> forma(qsizetype(ByteMassimi(n) + MargineUscita));
    const std::size_t m = Scrivi(ViaScelta(), byte.data(), n, forma.data());
    auto* copia = static_cast<std::uint8_t*>(std::malloc(m));
    if (copia == nullptr) throw std::bad_alloc();
    std::memcpy(copia, forma.constData(), m);
    propri = reinterpret_cast<std::uintptr_t>(copia) | 1;
  }
  Libera();
  dati_ = propri;
}

int TestoCompatto::ByteParte(int inizio, int n, char* uscita) const {
  if (dati_ == 0 || inizio < 0 || n <= 0) return 0;
  std::uint64_t lunghezza = 0;
  const std::uint8_t* p = LeggiIntestazione(Dati(), lunghezza);
  const auto da = std::uint64_t(inizio);
  if (da >= lunghezza) return 0;
  const std::uint64_t a = std::min(lunghezza, da + std::uint64_t(n));
  std::memset(uscita, ' ', a - da);
  std::uint64_t pos = 0;
  p = Salta(p, pos, da);
  // The first code covers da: a blank with its byte may start at da - 1, a run before da.
  while (pos < a) {
    const std::uint8_t b = *p++;
    if (b >= 0x20) {
      if (b < 0x80) {
        uscita[pos - da] = char(b);
      } else if (b < Fuga) {
        uscita[pos - da] = char(b + SpostamentoAccentati);
      } else if (b == Fuga) {
        uscita[pos - da] = char(*p++);
      } else if (++pos < a) {  // the blank is there already
        uscita[pos - da] = char(b - SpazioPrima);
      }
      ++pos;
    } else if (b <= CorsaBreveMassima) {
      if (b == Fine) break;
      pos += b;
    } else {
      std::uint64_t passi = 0;
      p = LeggiCodiceLungo(p - 1, passi);
      pos += passi;
    }
  }
  return int(a - da);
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
