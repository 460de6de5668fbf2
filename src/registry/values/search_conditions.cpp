#include "registry/values/search_conditions.h"

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/codepage.h"
#include "registry/archive/element_text.h"
#include "registry/archive/element_text_filter.h"
#include "registry/values/bill_of_materials_keys.h"
#include "registry/values/placeholders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qo {

namespace {

// --- Where the search reads the elements' texts, through the element's accessors: a field's
// stored bytes (with its trailing blanks), the whole record text, and the search of a text
// in the whole record (TestoCercatoNelRecord, in RicercaCondizione). Nothing else in the
// search touches an element's text.

// A field of an element as its stored bytes, in a buffer of this thread, without building a
// string. The view holds until the next call.
std::string_view ByteCampo(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
  if (elemento == nullptr || archivio == nullptr || posizione < 1 || posizione > archivio->Arita)
    return {};
  const int lunghezza = archivio->DatiCampi[std::size_t(posizione)].LunghCampo;
  if (lunghezza <= 0) return {};
  thread_local std::vector<char> byte;
  if (byte.size() < std::size_t(lunghezza)) byte.resize(std::size_t(lunghezza));
  const int n = ByteCampoElemento(archivio, elemento, posizione, byte.data());
  return {byte.data(), std::size_t(n)};
}

// A field of an element as stored: its stored bytes decoded into a buffer of this thread.
// The view holds until the next call.
QStringView CampoElemento(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
  const std::string_view byte = ByteCampo(archivio, elemento, posizione);
  thread_local std::vector<char16_t> caratteri;
  if (caratteri.size() < byte.size()) caratteri.resize(byte.size());
  platform::DecodificaWindows1252(byte.data(), qsizetype(byte.size()), caratteri.data());
  return QStringView(caratteri.data(), qsizetype(byte.size()));
}

// The numbers of a field over a walk of the list, read from the stored bytes. A field that is
// not a plain number is read as text once for each distinct value (the reading depends only on
// the text and on settings that do not change during a walk).
class NumeriCampo {
 public:
  double Leggi(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
    const std::string_view byte = ByteCampo(archivio, elemento, posizione);
    double valore = 0.0;
    if (LeggiNumeroSempliceByte(byte.data(), int(byte.size()), 30, valore)) return valore;
    const auto [voce, nuova] = altri_.try_emplace(std::string(byte), 0.0);
    if (nuova) voce->second = ConvertiRealeByte(byte.data(), int(byte.size()), 30);
    return voce->second;
  }

 private:
  std::unordered_map<std::string, double> altri_;
};

// The whole record text of an element.
QString TestoRecordElemento(const ELEM* elemento) {
  return TestoElemento(elemento);
}

// --- Character classes: ASCII letters and digits only.
QStringView TogliSotto33(QStringView t) {
  qsizetype i = 0, j = t.size();
  while (i < j && t[i].unicode() < 33) ++i;
  while (j > i && t[j - 1].unicode() < 33) --j;
  return t.mid(i, j - i);
}

// The value searched over all fields upper-cased as the record is, character by character (a
// "ß" stays "ß", as in the record, where a whole-text upper case makes it "SS" and the value
// would never be found); a character no record can hold keeps its whole-text upper case.
QString MaiuscoloComeRecord(QStringView t) {
  QString r;
  r.reserve(t.size());
  for (const QChar c : t) {
    if (platform::ByteWindows1252(c.unicode()) >= 0)
      r += c.toUpper();
    else
      r += QString(c).toUpper();
  }
  return r;
}

QString SoloLettereCifre(QStringView t) {
  QString r;
  r.reserve(t.size());
  for (QChar c : t)
    if (LetteraAscii(c) || CifraAscii(c)) r += c;
  return r;
}

bool TuttiTali(QStringView t, bool (*prova)(QChar)) {
  return std::all_of(t.begin(), t.end(), prova);
}
bool AlmenoUno(QStringView t, bool (*prova)(QChar)) {
  return std::any_of(t.begin(), t.end(), prova);
}

bool Attivo(QStringView t) {
  const QStringView v = TogliSotto33(t);
  return v.isEmpty() || v.front() == u'S' || v.front() == u's';
}

// A search date reads when it is empty, or made of digits and separators (month names allowed)
// and, with all three parts given, a real day. A missing part reads as 0.
bool DataLeggibile(const QString& testo) {
  const QString t = SostituisciNomeMese(PulisciTesto(testo));
  if (t.isEmpty()) return true;
  for (QChar c : t)
    if (!CifraAscii(c) && c != u'/' && c != u'-' && c != u'.' && c != u' ') return false;
  int g = 0, m = 0, a = 0;
  if (!LeggiData(t, g, m, a)) return false;
  return g == 0 || m == 0 || a == 0 || QDate::isValid(a, m, g);
}

double ChiaveNumero(QStringView valore) {
  return ConvertiReale(valore.toString(), 30);
}

// The comparable form of a value for the text class: kinds 9 and 14..21 trimmed, then letters
// and digits only (all kinds but 0 and 9), then upper case. Used where the upper-cased text
// itself is needed (duplicates, the order of texts, lists); the other tests compare without
// copying, ignoring case.
QString Comparabile(const RicercaPreparata& r, QStringView valore) {
  QStringView v = valore;
  if (r.tipo == 9 || (r.tipo >= 14 && r.tipo <= 21)) v = TogliSotto33(v);
  QString t = r.soloLettere && r.tipo != 0 && r.tipo != 9 ? SoloLettereCifre(v) : v.toString();
  return r.maiuscolo ? t.toUpper() : t;
}

// Case ignored the quick way for ASCII (the search text is already upper case).
inline char16_t MaiuscolaVeloce(char16_t u) {
  if (u < 128) return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
  return char16_t(QChar::toUpper(char32_t(u)));
}

bool TestiUguali(QStringView v, QStringView s, bool maiuscolo) {
  if (!maiuscolo) return v == s;
  if (v.size() != s.size()) return false;
  for (qsizetype i = 0; i < v.size(); ++i)
    if (MaiuscolaVeloce(v[i].unicode()) != s[i].unicode()) return false;
  return true;
}

// The order of the upper-cased value against the search text, code unit by code unit.
int Confronta(QStringView v, QStringView s, bool maiuscolo) {
  if (!maiuscolo) return v.compare(s);
  const qsizetype n = std::min(v.size(), s.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t a = MaiuscolaVeloce(v[i].unicode());
    if (a != s[i].unicode()) return a < s[i].unicode() ? -1 : 1;
  }
  return v.size() == s.size() ? 0 : v.size() < s.size() ? -1 : 1;
}

bool Contiene(QStringView v, QStringView s, bool maiuscolo) {
  if (!maiuscolo) return v.contains(s);
  const qsizetype m = s.size();
  for (qsizetype i = 0; i + m <= v.size(); ++i) {
    if (MaiuscolaVeloce(v[i].unicode()) != s[0].unicode()) continue;
    qsizetype k = 1;
    while (k < m && MaiuscolaVeloce(v[i + k].unicode()) == s[k].unicode()) ++k;
    if (k == m) return true;
  }
  return false;
}

// Whether the text, with its characters other than letters and digits left out when filtra is
// set, contains the search text (made of letters and digits then, and upper case when case is
// ignored). A long text (a whole record) is made comparable in a buffer kept between calls and
// searched by Boyer-Moore-Horspool; a short one (a field) is searched in place.
bool ContieneFiltrato(QStringView testo, QStringView cercato, bool filtra, Qt::CaseSensitivity cs) {
  const qsizetype m = cercato.size();
  if (m == 0) return true;
  if (testo.size() < 64) {
    if (!filtra) return Contiene(testo, cercato, cs == Qt::CaseInsensitive);
    char16_t filtrato[64];
    qsizetype n = 0;
    for (const QChar c : testo)
      if (LetteraAscii(c) || CifraAscii(c)) filtrato[n++] = c.unicode();
    return Contiene(QStringView(filtrato, n), cercato, cs == Qt::CaseInsensitive);
  }
  thread_local std::vector<char16_t> comparabile;
  if (comparabile.size() < std::size_t(testo.size())) comparabile.resize(std::size_t(testo.size()));
  const char16_t* in = reinterpret_cast<const char16_t*>(testo.utf16());
  char16_t* out = comparabile.data();
  qsizetype n = 0;
  const bool maiuscolo = cs == Qt::CaseInsensitive;
  if (filtra) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
      const char16_t u = in[i];
      if (u >= u'a' && u <= u'z')
        out[n++] = maiuscolo ? char16_t(u - 32) : u;
      else if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        out[n++] = u;
    }
  } else if (maiuscolo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
      const char16_t u = in[i];
      out[n++] = u < 128 ? (u >= u'a' && u <= u'z' ? char16_t(u - 32) : u)
                         : char16_t(QChar::toUpper(char32_t(u)));
    }
  } else {
    std::copy(in, in + testo.size(), out);
    n = testo.size();
  }
  if (n < m) return false;
  // The skip of each character (by its low byte: a shared entry only shortens a skip).
  qsizetype salto[256];
  std::fill(std::begin(salto), std::end(salto), m);
  for (qsizetype i = 0; i + 1 < m; ++i) salto[cercato[i].unicode() & 0xFF] = m - 1 - i;
  const char16_t* t = comparabile.data();
  const char16_t* p = reinterpret_cast<const char16_t*>(cercato.utf16());
  for (qsizetype i = 0; i + m <= n;) {
    const char16_t ultimo = t[i + m - 1];
    if (ultimo == p[m - 1] && std::equal(p, p + m - 1, t + i)) return true;
    i += salto[ultimo & 0xFF];
  }
  return false;
}

}  // namespace

QStringList VociCondizioniRicerca() {
  return {QStringLiteral("che iniziano con"),
          QStringLiteral("che contengono"),
          QStringLiteral("=   uguali a"),
          QStringLiteral("#   diversi da"),
          QStringLiteral(">   maggiore di"),
          QStringLiteral("<   minore di"),
          QStringLiteral(">=  maggiore o uguale di"),
          QStringLiteral("<=  minore o uguale di"),
          QStringLiteral("duplicati"),
          QStringLiteral("contenuti nella lista"),
          QStringLiteral("che NON iniziano con"),
          QStringLiteral("che NON contengono"),
          QStringLiteral("NON duplicati"),
          QStringLiteral("NON contenuti nella lista"),
          QStringLiteral("Vuoto"),
          QStringLiteral("con solo Numeri"),
          QStringLiteral("con solo Lettere"),
          QStringLiteral("NON Vuoto"),
          QStringLiteral("senza Numeri"),
          QStringLiteral("senza Lettere"),
          QStringLiteral("con Almeno un Numero"),
          QStringLiteral("se Alfanumerico")};
}

int TipoConfronto(int indice, const QString& valore) {
  switch (indice) {
    case 0:
    case 10:
      return PulisciMaiuscolo(valore).startsWith(QLatin1Char('*')) ? 100 : 0;
    case 11:
      return 1;
    case 12:
      return 8;
    case 13:
      return 9;
    default:
      return indice >= 0 && indice < NumCondizioniRicerca ? indice : -1;
  }
}

bool CondizioneInvertita(int indice) {
  return indice >= 10 && indice <= 13;
}

bool CondizioneConValore(int indice) {
  return indice != 8 && indice != 12 && !(indice >= 14 && indice <= 21);
}

RicercaPreparata PreparaRicerca(const RecArchivio* archivio, int indice, const QString& valore,
                                int posizione, bool tuttiCampi, bool soloLettere) {
  RicercaPreparata r;
  if (tuttiCampi && indice != 1 && indice != 11) indice = 1;
  r.soloLettere = soloLettere;
  QString testo = valore;
  if (indice == 0 || indice == 10) testo = PulisciMaiuscolo(testo);
  r.tipo = TipoConfronto(indice, testo);
  QString espanso;
  EspandiSegnaposti(testo, QString(), QString(), espanso, QString(), QString());
  testo = tuttiCampi ? MaiuscoloComeRecord(TogliSotto33(espanso))
                     : TogliSotto33(espanso).toString().toUpper();
  if (r.tipo != 0 && r.tipo != 9 && soloLettere) testo = SoloLettereCifre(testo);
  if (r.tipo == 9) testo = QLatin1Char(' ') + testo + QLatin1Char(' ');
  const bool campoValido = archivio && posizione >= 1 && posizione <= archivio->Arita;
  const int numok = campoValido ? archivio->DatiCampi[std::size_t(posizione)].NUMOK : 0;
  if (r.tipo >= 4 && r.tipo <= 7 && !tuttiCampi) r.classe = numok == 1 ? 1 : numok == 2 ? 2 : 0;
  r.maiuscolo = tuttiCampi || numok == 0;
  if (r.tipo >= 2 && r.tipo <= 8 && !soloLettere && campoValido && !tuttiCampi)
    testo = AllineaSinistra(testo, archivio->DatiCampi[std::size_t(posizione)].LunghCampo);
  const QString nomeCampo =
      campoValido ? archivio->DatiCampi[std::size_t(posizione)].NomeCampo.trimmed() : QString();
  if (r.classe == 2) {
    r.chiave = CodificaDataTesto(testo);
    if (!DataLeggibile(testo))
      r.errore = QStringLiteral("\"%1\" non è una data valida per il campo %2")
                     .arg(testo.trimmed(), nomeCampo);
  }
  if (r.classe == 1) {
    double numero = 0.0;
    if (ConvertiNumero(testo, numero, 30))
      r.chiave = numero;
    else
      r.errore = QStringLiteral("\"%1\" non è un numero valido per il campo %2")
                     .arg(testo.trimmed(), nomeCampo);
  }
  r.testo = testo;
  r.lunghezza = int(testo.size());
  return r;
}

namespace {

// The number or date key of a value against the search's key.
bool ConfrontaChiave(const RicercaPreparata& r, double chiave) {
  switch (r.tipo) {
    case 4:
      return chiave > r.chiave;
    case 5:
      return chiave < r.chiave;
    case 6:
      return chiave >= r.chiave;
    case 7:
      return chiave <= r.chiave;
    default:
      return true;
  }
}

}  // namespace

bool ConfrontaValore(const RicercaPreparata& r, QStringView valore) {
  if (r.classe != 0)
    return ConfrontaChiave(r, r.classe == 1 ? ChiaveNumero(valore) : CodificaDataVista(valore));
  const QStringView s = r.testo;
  const Qt::CaseSensitivity cs = r.maiuscolo ? Qt::CaseInsensitive : Qt::CaseSensitive;
  QStringView v = valore;
  if (r.tipo >= 14 && r.tipo <= 21) v = TogliSotto33(v);
  const bool filtra = r.soloLettere && r.tipo != 0 && r.tipo != 9;
  QString filtrato;
  if (filtra && r.tipo != 1) {
    filtrato = SoloLettereCifre(v);
    v = filtrato;
  }
  switch (r.tipo) {
    case 0:
      return v.size() >= r.lunghezza && TestiUguali(v.left(r.lunghezza), s, r.maiuscolo);
    case 1:
      return ContieneFiltrato(v, s, filtra, cs);
    case 2:
    case 8:
      return TestiUguali(v, s, r.maiuscolo);
    case 3:
      return !TestiUguali(v, s, r.maiuscolo);
    case 4:
    case 5:
    case 6:
    case 7: {
      const int confronto = Confronta(v, s, r.maiuscolo);
      return r.tipo == 4   ? confronto > 0
             : r.tipo == 5 ? confronto < 0
             : r.tipo == 6 ? confronto >= 0
                           : confronto <= 0;
    }
    case 9: {
      // The value as a word of the list: between two blanks of the blank-framed list.
      const QString parola = Comparabile(r, valore);
      for (qsizetype i = s.indexOf(parola, 1); i >= 1; i = s.indexOf(parola, i + 1))
        if (s[i - 1] == u' ' && i + parola.size() < s.size() && s[i + parola.size()] == u' ')
          return true;
      return false;
    }
    case 14:
      return v.isEmpty();
    case 15:
      return !v.isEmpty() && TuttiTali(v, CifraAscii);
    case 16:
      return TuttiTali(v, [](QChar c) { return c == u' ' || LetteraAscii(c); });
    case 17:
      return !v.isEmpty();
    case 18:
      return !AlmenoUno(v, CifraAscii);
    case 19:
      return !AlmenoUno(v, LetteraAscii);
    case 20:
      return AlmenoUno(v, CifraAscii);
    case 21:
      return TuttiTali(v, [](QChar c) { return LetteraAscii(c) || CifraAscii(c); });
    case 100: {
      const qsizetype n = std::min(v.size(), s.size());
      for (qsizetype i = 0; i < n; ++i) {
        const QChar c = r.maiuscolo ? v[i].toUpper() : v[i];
        if (s[i] != u'*' && s[i] != c) return false;
      }
      return true;
    }
    default:
      return true;
  }
}

namespace {

// A stored byte as the comparable form of a value takes it: its character, or that character
// upper-cased as QString::toUpper does (one or two characters: "ß" becomes "SS").
struct CaratteriByte {
  std::array<std::array<char16_t, 2>, 256> carattere{};
  std::array<std::uint8_t, 256> quanti{};
};

const CaratteriByte& CaratteriComparabili(bool maiuscolo) {
  static const std::array<CaratteriByte, 2> tabelle = [] {
    std::array<CaratteriByte, 2> t;
    for (int b = 0; b < 256; ++b) {
      const QString c(QChar(platform::CarattereWindows1252(static_cast<std::uint8_t>(b))));
      for (int m = 0; m < 2; ++m) {
        const QString u = m == 1 ? c.toUpper() : c;
        const int n = int(std::min<qsizetype>(u.size(), 2));
        t[std::size_t(m)].quanti[std::size_t(b)] = std::uint8_t(n);
        for (int i = 0; i < n; ++i)
          t[std::size_t(m)].carattere[std::size_t(b)][std::size_t(i)] = u[i].unicode();
      }
    }
    return t;
  }();
  return tabelle[maiuscolo ? 1 : 0];
}

// Comparabile of a field of the duplicates search (no trimming for it) from its stored bytes,
// written at the end of chiavi.
void AggiungiComparabile(const RicercaPreparata& r, std::string_view byte, std::u16string& chiavi) {
  const CaratteriByte& tabella = CaratteriComparabili(r.maiuscolo);
  const bool filtra = r.soloLettere && r.tipo != 0 && r.tipo != 9;
  const std::size_t inizio = chiavi.size();
  chiavi.resize(inizio + 2 * byte.size());  // at most two characters a byte
  char16_t* uscita = chiavi.data() + inizio;
  for (const char c : byte) {
    const auto b = std::uint8_t(c);
    if (filtra && !(LetteraAscii(QChar(char16_t(b))) || CifraAscii(QChar(char16_t(b))))) continue;
    std::memcpy(uscita, tabella.carattere[b].data(), sizeof(char16_t) * 2);
    uscita += tabella.quanti[b];
  }
  chiavi.resize(std::size_t(uscita - chiavi.data()));
}

}  // namespace

namespace {

// --- A first look at the record texts in the search over all fields keeping only letters and
// digits: a text can hold the searched value only when its compact bytes hold, for each of the
// value's classes, a byte whose lower seven bits are that letter (in either case) or digit.
// Every class the search keeps comes from such a byte: a byte as it is, a blank and a byte
// (the byte in the lower seven bits), an escaped byte (kept only when it is an ASCII letter
// or digit itself). Bytes that give no class (counts of runs, accented letters, the header)
// may only make a text look worth searching: the look leaves out no text that holds the
// value, and the search proper reads the others.

// Up to eight of the value's classes, each a bit, by the lower seven bits of a byte: the
// letters first (digits are in nearly every record: numbers, dates, codes), in the value's
// order.
struct ClassiCercate {
  alignas(64) std::array<std::uint8_t, 128> bit{};
  std::uint8_t tutte = 0;
};

ClassiCercate ClassiDelValore(QStringView valore) {
  ClassiCercate c;
  int scelte = 0;
  for (const bool lettere : {true, false})
    for (const QChar ch : valore) {
      const char16_t u = ch.unicode();
      const bool lettera = u >= u'A' && u <= u'Z';
      const bool cifra = u >= u'0' && u <= u'9';
      if (scelte == 8 || (lettere ? !lettera : !cifra) || c.bit[u] != 0) continue;
      c.bit[u] = std::uint8_t(1u << scelte);
      if (lettera) c.bit[u + 32] = c.bit[u];  // the lower-case letter
      c.tutte |= c.bit[u];
      ++scelte;
    }
  return c;
}

// Texts farther apart than this are not taken as neighbours (see SegnaDaCercare).
constexpr std::ptrdiff_t TestiVicini = 4096;
// How far ahead of the bytes read the first look asks for the next ones.
constexpr std::ptrdiff_t DistanzaLettura = 2048;

#if defined(__x86_64__)
// Marks in daCercare[k] the texts testi[k] of a group that may hold the value's classes. A
// text is read from its start to the start of the next one when that one starts after it and
// at most TestiVicini bytes on: texts never overlap, so the text lies whole in those bytes, and
// both pages they span hold a text (no byte outside them is read: the loads are masked). The
// last text of the group, and one whose next is elsewhere, is marked without a look.
[[gnu::target("avx512f,avx512bw,avx512vbmi,bmi2")]] void SegnaDaCercare(
    const TestoCompatto* const* testi, std::size_t n, const ClassiCercate& classi,
    bool* daCercare) {
  const __m512i basse = _mm512_load_si512(classi.bit.data());
  const __m512i alte = _mm512_load_si512(classi.bit.data() + 64);
  for (std::size_t k = 0; k < n; ++k) {
    const auto* inizio = static_cast<const std::uint8_t*>(testi[k]->Indirizzo());
    const auto* dopo =
        k + 1 < n ? static_cast<const std::uint8_t*>(testi[k + 1]->Indirizzo()) : nullptr;
    if (inizio == nullptr || dopo == nullptr || dopo <= inizio || dopo - inizio > TestiVicini) {
      daCercare[k] = true;
      continue;
    }
    const auto lunghezza = std::size_t(dopo - inizio);
    __m512i presenti = _mm512_setzero_si512();
    std::size_t i = 0;
    for (; i + 64 <= lunghezza; i += 64) {
      // The texts of a load lie one after the other: the bytes further on are asked for ahead.
      _mm_prefetch(reinterpret_cast<const char*>(inizio + i) + DistanzaLettura, _MM_HINT_T0);
      const __m512i v = _mm512_loadu_si512(inizio + i);
      // The byte's lower seven bits pick its entry.
      presenti = _mm512_or_si512(presenti, _mm512_permutex2var_epi8(basse, v, alte));
    }
    if (i < lunghezza) {  // the last bytes, none past the next text's start (0 for the others)
      const __mmask64 quali = _cvtu64_mask64(_bzhi_u64(~std::uint64_t(0), unsigned(lunghezza - i)));
      const __m512i v = _mm512_maskz_loadu_epi8(quali, inizio + i);
      presenti = _mm512_or_si512(presenti, _mm512_permutex2var_epi8(basse, v, alte));
    }
    auto x = std::uint64_t(_mm512_reduce_or_epi64(presenti));
    x |= x >> 32;
    x |= x >> 16;
    x |= x >> 8;
    daCercare[k] = (std::uint8_t(x) & classi.tutte) == classi.tutte;
  }
}
#endif

// Whether the first look is taken: with the vector instructions of the search in use.
bool PrimaOcchiataDisponibile() {
#if defined(__x86_64__)
  return FiltroLettereCifreInUso();
#else
  return false;
#endif
}

}  // namespace

void RicercaDuplicati(RecArchivio* archivio, const RicercaPreparata& ricerca, int posizione,
                      bool tuttiCampi, bool archivioIntero, bool conOriginale) {
  // The comparable value of an element, written into uscita.
  const auto scrivi = [&](const ELEM* e, std::u16string& uscita) {
    uscita.clear();
    if (tuttiCampi) {
      const QString testo = Comparabile(ricerca, TestoRecordElemento(e));
      uscita.assign(reinterpret_cast<const char16_t*>(testo.utf16()), std::size_t(testo.size()));
    } else {
      AggiungiComparabile(ricerca, ByteCampo(archivio, e, posizione), uscita);
    }
  };
  // The elements in scope and the hashes of their values. In list order, the first element
  // of each value is the original, the others its copies.
  std::vector<ELEM*> elementi;
  std::vector<std::size_t> hash;
  std::u16string valore;
  std::u16string altro;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    e->Duplicato2Ok = false;
    if (!archivioIntero && !e->ValidoGrd) continue;
    scrivi(e, valore);
    elementi.push_back(e);
    hash.push_back(std::hash<std::u16string_view>()(valore));
  }
  // The first element of each value, in an open table by hash (the element's index plus one,
  // 0 for a free place); two values of one hash are written again to be compared.
  std::size_t posti = 16;
  while (posti < 2 * elementi.size()) posti *= 2;
  std::vector<std::uint32_t> originali(posti, 0);
  for (std::size_t i = 0; i < elementi.size(); ++i) {
    bool scritto = false;
    for (std::size_t p = hash[i] & (posti - 1);; p = (p + 1) & (posti - 1)) {
      if (originali[p] == 0) {
        originali[p] = std::uint32_t(i + 1);
        break;
      }
      const std::size_t originale = originali[p] - 1;
      if (hash[originale] != hash[i]) continue;
      if (!scritto) scrivi(elementi[i], valore);
      scritto = true;
      scrivi(elementi[originale], altro);
      if (altro != valore) continue;
      elementi[i]->Duplicato2Ok = true;
      if (conOriginale) elementi[originale]->Duplicato2Ok = true;
      break;
    }
  }
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = e->Duplicato2Ok;
}

int RicercaCondizione(RecArchivio* archivio, const CondizioneRicerca& c, bool archivioIntero,
                      bool applica, bool mostraTutti, QString* errore) {
  if (archivio == nullptr) return 0;
  int trovati = 0;
  if (mostraTutti) {
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
      e->ValidoGrd = true;
      e->ValidoSel = false;
      ++trovati;
    }
    return trovati;
  }
  const int indice = c.tuttiCampi && c.indice != 1 && c.indice != 11 ? 1 : c.indice;
  const RicercaPreparata r =
      PreparaRicerca(archivio, indice, c.valore, c.posizione, c.tuttiCampi, c.soloLettere);
  if (!r.errore.isEmpty()) {
    if (errore) *errore = r.errore;
    return -1;
  }
  const bool invertita = applica && CondizioneInvertita(indice);
  if (invertita && !archivioIntero)
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) e->ValidoGrdPrec = e->ValidoGrd;
  if (r.tipo == 8) {
    // "NON duplicati" applied leaves out the first copy too: it always takes the originals.
    RicercaDuplicati(archivio, r, c.posizione, c.tuttiCampi, archivioIntero,
                     c.conOriginale || invertita);
  } else if (r.tipo == 1 && c.tuttiCampi) {
    // Over all fields: the search text (upper case) in the record text, upper-cased character
    // by character, and only its letters and digits with soloLettere.
    // The elements are searched in groups, whose texts (one after the other in memory after a
    // load) are first read together for the places that can begin a match.
    const TestoCercatoNelRecord cercato(r.testo, r.soloLettere);
    constexpr std::size_t Gruppo = 512;
    std::array<ELEM*, Gruppo> elementi{};
    std::array<const TestoCompatto*, Gruppo> testi{};
    std::array<bool, Gruppo> esiti{};
    std::size_t quanti = 0;
    // Keeping only letters and digits, the texts of a group are first looked at for the
    // value's classes (SegnaDaCercare), and only those that may hold them are searched. When
    // most texts of a group pass the look (the value's classes are in nearly every record),
    // the next 8 groups are searched without it, then it is tried again (16 groups after a
    // second such look in a row, up to 128).
    const ClassiCercate classi = ClassiDelValore(r.testo);
    const bool occhiata = r.soloLettere && classi.tutte != 0 && PrimaOcchiataDisponibile();
    int senzaOcchiata = 0;
    int salto = 4;
    std::array<bool, Gruppo> daCercare{};
    // The elements found are counted as they are marked (those left out stay unmarked).
    const auto cerca = [&] {
#if defined(__x86_64__)
      if (occhiata && senzaOcchiata-- <= 0) {
        SegnaDaCercare(testi.data(), quanti, classi, daCercare.data());
        const std::size_t guardati = quanti;
        quanti = 0;
        for (std::size_t k = 0; k < guardati; ++k) {
          if (!daCercare[k]) {
            elementi[k]->ValidoGrd = false;
            continue;
          }
          elementi[quanti] = elementi[k];
          testi[quanti++] = testi[k];
        }
        // Not worth it: the next groups without it, twice as many each time it is not.
        salto = 4 * quanti > 3 * guardati ? std::min(2 * salto, 128) : 4;
        senzaOcchiata = salto == 4 ? 0 : salto;
      }
#endif
      cercato.TrovatoInTesti(testi.data(), quanti, esiti.data());
      for (std::size_t k = 0; k < quanti; ++k) {
        elementi[k]->ValidoGrd = esiti[k];
        trovati += esiti[k] ? 1 : 0;
      }
      quanti = 0;
    };
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
      if (!archivioIntero && !e->ValidoGrd) continue;
      elementi[quanti] = e;
      testi[quanti] = &e->TestoMemorizzato();
      if (++quanti == Gruppo) cerca();
    }
    if (quanti > 0) cerca();
    if (!invertita) return trovati;
    trovati = 0;
  } else if (r.classe == 1) {
    NumeriCampo numeri;
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (archivioIntero || e->ValidoGrd)
        e->ValidoGrd = ConfrontaChiave(r, numeri.Leggi(archivio, e, c.posizione));
  } else {
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (archivioIntero || e->ValidoGrd)
        e->ValidoGrd = ConfrontaValore(r, CampoElemento(archivio, e, c.posizione));
  }
  if (invertita) {
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      e->ValidoGrd = archivioIntero ? !e->ValidoGrd : e->ValidoGrdPrec && !e->ValidoGrd;
  }
  for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) trovati += e->ValidoGrd ? 1 : 0;
  return trovati;
}

// --- The other sets.

void FiltraAttivi(RecArchivio* archivio, int scelta) {
  if (archivio == nullptr || scelta < 0 || scelta > 1) return;
  const int posizione = archivio->DAT.iNcAttivo;
  if (posizione < 1 || posizione > archivio->Arita) return;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoGrd) continue;
    const bool attivo = Attivo(CampoElemento(archivio, e, posizione));
    e->ValidoGrd = scelta == 0 ? attivo : !attivo;
  }
}

void FiltraGiacenza(RecArchivio* archivio, bool soloPositiva, bool composti) {
  if (archivio == nullptr || !soloPositiva) return;
  const int quantita = NumCampoAttivo(archivio, 22);
  if (quantita < 1 || quantita > archivio->Arita) return;
  const int composto = NumCampoAttivo(archivio, 59);
  const bool conComposti = composti && composto >= 1 && composto <= archivio->Arita;
  NumeriCampo numeri;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoGrd) continue;
    if (numeri.Leggi(archivio, e, quantita) > 0) continue;
    if (conComposti) {
      const QStringView v = CampoElemento(archivio, e, composto);
      if (!v.isEmpty() && (v.front() == u'S' || v.front() == u's')) continue;
    }
    e->ValidoGrd = false;
  }
}

int SelezionaRapida(RecArchivio* archivio, bool gestione, const QString& lettere) {
  if (archivio == nullptr) return 0;
  const int posizione = archivio->DAT.iNcRicRapd;
  const QString scelte = TogliSpazi(lettere);
  int trovati = 0;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    bool tiene = true;
    if (gestione) {
      const QStringView campo = TogliSotto33(CampoElemento(archivio, e, posizione));
      if (scelte.isEmpty())
        tiene = !campo.isEmpty();
      else
        tiene = std::any_of(scelte.begin(), scelte.end(),
                            [&campo](QChar c) { return campo.contains(c); });
    }
    e->ValidoGrd = tiene;
    trovati += tiene ? 1 : 0;
  }
  return trovati;
}

int SelezionaGruppo(RecArchivio* archivio, int gruppo) {
  if (archivio == nullptr) return 0;
  const QString cercato = QLatin1Char('|') + QString::number(gruppo) + QLatin1Char('|');
  int trovati = 0;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    e->ValidoGrd =
        TogliSotto33(CampoElemento(archivio, e, archivio->DAT.iNcCatRic)).contains(cercato);
    trovati += e->ValidoGrd ? 1 : 0;
  }
  return trovati;
}

void FiltraDistintaBase(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  // The key file read once for the whole archive.
  const ChiaviDistinte chiavi;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
    e->ValidoGrd = chiavi.EsisteIndice(IndiceKeyDistintaElemento(e->CodiceInt, e));
}

}  // namespace qo
