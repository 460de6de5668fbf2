#include "documents/store/document_lists.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_store_services.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qo {

namespace {

// The series to work on: one per letter, or the current one of the type for an empty text.
std::vector<int> SerieDaLettere(int tipo, const QString& lettere) {
  std::vector<int> serie;
  if (lettere.isEmpty())
    serie.push_back(BollettarioCorrente(tipo));
  else
    for (const QChar c : lettere) serie.push_back(IndiceBollettarioDaLettera(QString(c)));
  return serie;
}

bool TestoPieno(const QString& testo) {
  return !PulisciTesto(testo).isEmpty();
}

// The store's name part: file code, "_", two-digit year, series letter, archive number.
QString NomeArchivioDoc(const Documento& doc) {
  return PrefissoTipoDoc(doc.Tipo) + AnnoDueCifre(doc.Anno) + LetteraBollettario(doc.Bollettario) +
         NumArchivioDocTesto(doc.Tipo);
}

// Keys read at a time by the list.
constexpr qint64 BloccoChiaviLettura = 4096;

}  // namespace

// --- Filters on header fields (used by the lists below).

namespace {

// Field p (from 1) of a "|" list, as CampoSuccessivo takes them.
QStringView CampoBarraPosizione(QStringView lista, int p) {
  QStringView campo;
  for (int i = 1; i <= p; ++i) {
    const qsizetype fine = lista.indexOf(u'|');
    campo = fine < 0 ? lista : lista.left(fine);
    lista = fine < 0 ? QStringView() : lista.mid(fine + 1);
  }
  return campo;
}

// The character each stored byte stands for, upper-cased as a filter compares it.
const std::array<char16_t, 256>& MaiuscoleByte() {
  static const std::array<char16_t, 256> tabella = [] {
    std::array<char16_t, 256> t{};
    const std::array<char16_t, 256>& da = platform::TabellaDaWindows1252();
    for (int b = 0; b < 256; ++b) t[b] = QChar(da[b]).toUpper().unicode();
    return t;
  }();
  return tabella;
}

// A filter taken apart once: up to two conditions, upper case, each on its field.
struct CondizioneFiltro {
  bool attiva = false;
  QString testo;
  int campo = 0;
  bool nega = false;
  bool esatto = false;
  // The condition as the stored bytes are searched for it: the bytes that upper-case to
  // its first character (up to four; nessunPrimo when no byte does, and then it is in no
  // stored text), and whether more than four do (then every byte is looked at).
  std::array<unsigned char, 4> primi{};
  int numeroPrimi = 0;
  bool nessunPrimo = false;
};

// Fills in how the stored bytes are searched for the condition.
void PreparaRicercaByte(CondizioneFiltro& c) {
  c.numeroPrimi = 0;
  c.nessunPrimo = false;
  if (c.testo.isEmpty()) return;
  const char16_t primo = c.testo.front().unicode();
  const std::array<char16_t, 256>& maiuscole = MaiuscoleByte();
  int trovati = 0;
  for (int b = 0; b < 256; ++b) {
    if (maiuscole[b] != primo) continue;
    if (trovati < 4) c.primi[trovati] = static_cast<unsigned char>(b);
    ++trovati;
  }
  c.nessunPrimo = trovati == 0;
  c.numeroPrimi = trovati <= 4 ? trovati : 0;  // 0: more than four, every byte looked at
}

// Whether the condition (upper case, not empty) is somewhere in the stored bytes, each
// byte upper-cased as the characters of a field are.
bool CondizioneNeiByte(const CondizioneFiltro& c, const char* byte, qsizetype n) {
  if (c.nessunPrimo) return false;
  const qsizetype m = c.testo.size();
  if (m == 0) return true;
  if (n < m) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(byte);
  const auto* cercato = reinterpret_cast<const char16_t*>(c.testo.constData());
  const std::array<char16_t, 256>& maiuscole = MaiuscoleByte();
  const auto coincide = [&](qsizetype i) {
    qsizetype k = 1;
    while (k < m && maiuscole[b[i + k]] == cercato[k]) ++k;
    return k == m;
  };
  const qsizetype ultimo = n - m;  // the last place the condition can start at
  qsizetype i = 0;
#if defined(__SSE2__)
  if (c.numeroPrimi > 0) {
    __m128i primi[4];
    for (int k = 0; k < 4; ++k)
      primi[k] = _mm_set1_epi8(static_cast<char>(c.primi[std::min(k, c.numeroPrimi - 1)]));
    for (; i + 16 <= ultimo + 1; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      const __m128i uguali =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, primi[0]), _mm_cmpeq_epi8(v, primi[1])),
                       _mm_or_si128(_mm_cmpeq_epi8(v, primi[2]), _mm_cmpeq_epi8(v, primi[3])));
      for (auto maschera = static_cast<unsigned>(_mm_movemask_epi8(uguali)); maschera != 0;
           maschera &= maschera - 1)
        if (coincide(i + std::countr_zero(maschera))) return true;
    }
  }
#endif
  const char16_t primo = cercato[0];
  for (; i <= ultimo; ++i)
    if (maiuscole[b[i]] == primo && coincide(i)) return true;
  return false;
}

// Where a filter takes the fields of a header from.
class CampiTestata {
 public:
  explicit CampiTestata(int tipo) : tipo_(tipo) {}
  virtual ~CampiTestata() = default;
  // The type of the documents whose headers are filtered.
  int Tipo() const { return tipo_; }
  // The value of filter field n; a value that has to be made is kept in spazio.
  virtual QStringView Valore(int n, QString& spazio) = 0;
  virtual int StatoFE() = 0;
  virtual int TipoFE() = 0;  // Tp_0no_1PA_2B2B
  // False only when no text field of the header can hold the condition: none of them is
  // then read one by one.
  virtual bool TestiPossono(const CondizioneFiltro& condizione) {
    (void)condizione;
    return true;
  }
  // False only when the due-date text (field 48) cannot hold the condition, known without
  // making that text.
  virtual bool ScadenzePossono(const CondizioneFiltro& condizione) {
    (void)condizione;
    return true;
  }

 private:
  int tipo_;
};

// Filter fields that are pieces of the header's packed text (the due dates, users, the
// sub-type letter and the state are made from it or from other bytes).
bool CampoDiTesto(int n) {
  return (n >= 1 && n <= 47) || (n >= 52 && n <= 60);
}

// The value of filter field n of a header of type tipo; 48 to 51 are made from its fields.
QStringView ValoreCampoFiltro(const Rec_TestFatt2v& t, int tipo, int n, QString& spazio) {
  switch (n) {
    case 1:
      return t.DestFattNom1;
    case 2:
      return t.DestFattNom2;
    case 3:
      return t.DestFattInd;
    case 4:
      return t.DestFattCit;
    case 5:
      return t.Zona;
    case 6:
      return t.Prov;
    case 7:
      return t.Cap;
    case 8:
      return t.DestMercNom;
    case 9:
      return t.DestMercInd;
    case 10:
      return t.DestMercCit;
    case 11:
      return t.TipoIncasso;
    case 12:
      return t.PartitaIva;
    case 13:
      return t.CodiceFisc;
    case 14:
      return t.ALFN_FATT2;
    case 48:
      return spazio = TestoScadenzeTestata(t, 100);
    case 49:
      return spazio = NomeUtenteCodice(t.NumUtenteIns5);
    case 50:
      return spazio = NomeUtenteCodice(t.NumUtenteMod5);
    case 51:
      return spazio = SottotipoDoc(t, tipo);
    case 52:
      return t.nf_Xml;
    case 61:
      return spazio = QString::number(t.StatoFE);
    default:
      break;
  }
  if (n >= 15 && n <= 47) return t.RISPOSTE3[n - 14];
  if (n >= 53 && n <= 57) return CampoBarraPosizione(t.sDati_SdI, n - 51);
  if (n >= 58 && n <= 60) return CampoBarraPosizione(t.sDati_SdI, n - 49);
  return {};
}

// The fields of a header in memory.
class CampiTestataMemoria : public CampiTestata {
 public:
  CampiTestataMemoria(const Rec_TestFatt2v& testata, int tipo) : CampiTestata(tipo), t_(testata) {}
  QStringView Valore(int n, QString& spazio) override {
    return ValoreCampoFiltro(t_, Tipo(), n, spazio);
  }
  int StatoFE() override { return t_.StatoFE; }
  int TipoFE() override { return t_.Tp_0no_1PA_2B2B; }

 private:
  const Rec_TestFatt2v& t_;
};

// QChar::toUpper, with the ASCII letters done in place (the usual header text).
inline QChar Maiuscola(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return QChar(u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
  return c.toUpper();
}

bool VuotoFiltro(QStringView valore) {
  return std::all_of(valore.begin(), valore.end(), [](QChar c) { return c.unicode() <= 32; });
}

// One condition (already upper case) on one value.
bool CondizioneSuValore(const QString& condizione, QStringView valore, bool esatto) {
  const bool vuoto = VuotoFiltro(valore);
  if (condizione == QLatin1String("< CAMPO VUOTO >")) return vuoto;
  if (condizione == QLatin1String("< CAMPO NON VUOTO >")) return !vuoto;
  if (vuoto) return false;
  // Character by character, as Maiuscolo, without a copy on the heap for a usual value.
  QVarLengthArray<QChar, 256> maiuscolo(valore.size());
  std::transform(valore.begin(), valore.end(), maiuscolo.begin(), Maiuscola);
  const QStringView m(maiuscolo.constData(), maiuscolo.size());
  return esatto ? m == condizione : m.indexOf(condizione) >= 0;
}

bool CondizioneSuCampo(const QString& condizione, int campo, bool esatto, CampiTestata& campi) {
  QString spazio;
  if (!CondizioneSuValore(condizione, campi.Valore(campo, spazio), esatto)) {
    if (campo != 61) return false;
    return CondizioneSuValore(condizione, TestoStatoSdi(campi.StatoFE(), campi.TipoFE()), esatto);
  }
  return true;
}

struct FiltroAnalizzato {
  bool vuoto = true;
  int domandeInUso = 0;
  CondizioneFiltro condizioni[2];
};

FiltroAnalizzato AnalizzaFiltro(const QString& filtro, int domandeInUso, int numeriCampo,
                                bool negaSecondo, bool negaPrimo, bool esattoSecondo,
                                bool esattoPrimo) {
  FiltroAnalizzato f;
  f.vuoto = !TestoPieno(filtro);
  f.domandeInUso = domandeInUso;
  if (f.vuoto) return f;
  QString lista = filtro;
  const QString primo = CampoSuccessivo(lista);
  const QString secondo = CampoSuccessivo(lista);
  // A blank condition is no condition: it matches, negated or not.
  f.condizioni[0] = {TestoPieno(primo), Maiuscolo(primo), numeriCampo % 1000, negaPrimo,
                     esattoPrimo};
  f.condizioni[1] = {TestoPieno(secondo), Maiuscolo(secondo), numeriCampo / 1000, negaSecondo,
                     esattoSecondo};
  for (CondizioneFiltro& c : f.condizioni) PreparaRicercaByte(c);
  return f;
}

bool VerificaCondizione(const CondizioneFiltro& c, int domandeInUso, CampiTestata& campi) {
  if (c.campo != 0) return CondizioneSuCampo(c.testo, c.campo, c.esatto, campi);
  const int tipo = campi.Tipo();
  const bool fatture = tipo == TipoDocFattura || tipo == TipoDocFatturaAcquisto;
  const bool speciale = c.testo == QLatin1String("< CAMPO VUOTO >") ||
                        c.testo == QLatin1String("< CAMPO NON VUOTO >");
  const bool testi = speciale || campi.TestiPossono(c);
  for (int n = 1; n <= NumCampiFiltroDoc; ++n) {
    if (!testi && CampoDiTesto(n)) continue;
    if (n >= 8 && n <= 10 && !DocEmesso(tipo)) continue;
    if (n >= 15 && n <= 47 && n - 14 > domandeInUso) continue;
    if (n >= 53 && !fatture) continue;
    if (n == 48 && !speciale && !campi.ScadenzePossono(c)) continue;
    if (CondizioneSuCampo(c.testo, n, c.esatto, campi)) return true;
  }
  return false;
}

bool VerificaFiltro(const FiltroAnalizzato& f, CampiTestata& campi) {
  if (f.vuoto) return true;
  for (const CondizioneFiltro& c : f.condizioni)
    if (c.attiva && VerificaCondizione(c, f.domandeInUso, campi) == c.nega) return false;
  return true;
}

}  // namespace

namespace {

// The index among the "~" fields of a header's packed text of the text field that filter
// field n reads; -1 for the fields that are not texts of the header.
int IndiceTildeCampo(int n) {
  static constexpr int primi[15] = {-1, 0, 1, 3, 4, 10, 8, 9, 2, 5, 6, 7, 13, 14, 12};
  if (n >= 1 && n <= 14) return primi[n];
  if (n >= 15 && n <= 47) return 2 * n - 12;  // RISPOSTE3[n - 14], after its question
  if (n == 48) return 16;                     // sScadDoc
  if (n == 51) return 11;                     // NomeDoc
  if (n >= 52 && n <= 60) return 84;          // nf_Xml (83) and sDati_SdI (84)
  return -1;
}

// The last "~" field a filter reads: -1 for none, and a large index for every field.
int UltimoCampoTilde(const FiltroAnalizzato& f) {
  int ultimo = -1;
  for (const CondizioneFiltro& c : f.condizioni) {
    if (!c.attiva) continue;
    ultimo = std::max(
        ultimo, c.campo == 0 ? std::numeric_limits<int>::max() / 2 : IndiceTildeCampo(c.campo));
  }
  return ultimo;
}

constexpr int OffsetFetteTestata = 275;
constexpr int OffsetStatoFE = 4877;
constexpr int OffsetTipoFE = 267;
constexpr int OffsetUtenteIns = 258;
constexpr int OffsetUtenteMod = 5120;

void AccodaTestoFette(const char* record, int ultimo, std::vector<char>& byte, bool& completo);

// The packed text in a stored header's slices up to the end of its field ultimo (the whole
// text in the record when that field is not in it), put together in byte when it spans
// slices; completo tells whether that is the whole text in the record.
QByteArrayView TestoFette(const char* record, int ultimo, std::vector<char>& byte, bool& completo) {
  byte.clear();
  const auto accoda = [&byte](const char* da, int n) { byte.insert(byte.end(), da, da + n); };
  int lunghezze[NumFetteTestata];
  int ultimaPiena = -1;  // the last slice that holds text
  for (int f = 0; f < NumFetteTestata; ++f) {
    lunghezze[f] = std::min<int>(static_cast<unsigned char>(record[OffsetFetteTestata + 255 * f]),
                                 FettaTestoTestata);
    if (lunghezze[f] > 0) ultimaPiena = f;
  }
  // Every field: the slices go whole, their "~" not counted; the text of one slice is read
  // where it is.
  if (ultimo >= NumFetteTestata * FettaTestoTestata) {
    completo = true;
    if (ultimaPiena <= 0)
      return {record + OffsetFetteTestata + 1, ultimaPiena < 0 ? 0 : lunghezze[0]};
    for (int f = 0; f <= ultimaPiena; ++f)
      accoda(record + OffsetFetteTestata + 255 * f + 1, lunghezze[f]);
    return {byte.data(), static_cast<qsizetype>(byte.size())};
  }
  AccodaTestoFette(record, ultimo, byte, completo);
  return {byte.data(), static_cast<qsizetype>(byte.size())};
}

// Appends to byte the packed text in a stored header's slices up to the end of its field
// ultimo (the whole text in the record when that field is not in it); completo tells
// whether that is the whole text in the record.
void AccodaTestoFette(const char* record, int ultimo, std::vector<char>& byte, bool& completo) {
  const auto accoda = [&byte](const char* da, int n) { byte.insert(byte.end(), da, da + n); };
  int campi = 0;
  for (int f = 0; f < NumFetteTestata; ++f) {
    const char* fetta = record + OffsetFetteTestata + 255 * f;
    const int n = std::min<int>(static_cast<unsigned char>(fetta[0]), FettaTestoTestata);
    // A slice in which the field cannot end (it has fewer "~" than are still to come) goes
    // whole, its "~" counted without looking at each byte in turn.
    if (campi + n <= ultimo) {
      campi += static_cast<int>(std::count(fetta + 1, fetta + 1 + n, '~'));
      accoda(fetta + 1, n);
      continue;
    }
    for (int i = 0; i < n; ++i) {
      if (fetta[1 + i] == '~' && ++campi > ultimo) {
        accoda(fetta + 1, i + 1);
        completo = false;
        return;
      }
    }
    accoda(fetta + 1, n);
  }
  completo = true;
}

// The filter fields of a stored header straight from its record: the texts from the
// packed text in the record (given as its stored bytes, each field turned into characters
// only when a condition reads it), the flags, users, dates and totals from
// their bytes; the due dates (48) and the sub-type letter (51) are made from a header that
// holds only the fields they read. The header is unpacked whole, into the current header,
// only when a field lies past what the record gives; a header missing from its file reads as
// a cleared one.
class CampiTestataRecord : public CampiTestata {
 public:
  // parziale: a header the due dates and the sub-type letter are made from, reused from one
  // record to the next; sottotipo: the sub-type letter made from it last (null for none).
  // intera: where the header is unpacked whole when a field asks for it.
  CampiTestataRecord(int tipo, const char* record, QByteArrayView testo, bool completo,
                     FileStringheDoc& stringhe, Rec_TestFatt2v& parziale, QString& sottotipo,
                     FileRec_TestFatt2v& intera)
      : CampiTestata(tipo),
        record_(record),
        testo_(testo),
        completo_(completo),
        stringhe_(stringhe),
        parziale_(parziale),
        sottotipo_(sottotipo),
        testataIntera_(intera) {}

  QStringView Valore(int n, QString& spazio) override {
    if (intera_) return ValoreCampoFiltro(Intera(), Tipo(), n, spazio);
    if (n == 48 || n == 51) {
      const QStringView campo = Campo(IndiceTildeCampo(n), n, spazio);
      if (intera_) return campo;  // already the value, from the whole header
      Rec_TestFatt2v& t = parziale_;
      if (n == 51) {
        // The letter depends only on the document's name, the credit-note flag and the
        // supplier's document kind: headers that repeat the last ones' take its letter.
        const bool notaCredito = Byte(256) != 0;
        const auto tipoFornitore = static_cast<std::uint8_t>(Byte(257) % 20);
        if (!sottotipo_.isNull() && t.NotaCreditoOk == notaCredito &&
            t.TipoDocForn2 == tipoFornitore && QStringView(t.NomeDoc) == campo)
          return sottotipo_;
        Assegna(t.NomeDoc, campo);
        t.NotaCreditoOk = notaCredito;
        t.TipoDocForn2 = tipoFornitore;
        sottotipo_ = ValoreCampoFiltro(t, Tipo(), n, spazio).toString();
        return sottotipo_;
      }
      Assegna(t.sScadDoc, campo);
      t.COPASC9 = qFromLittleEndian<qint32>(record_ + 22);
      t.DGG = qFromLittleEndian<quint16>(record_ + 28);
      t.DMM = qFromLittleEndian<quint16>(record_ + 30);
      t.DAA = qFromLittleEndian<quint16>(record_ + 32);
      t.TOT_FATTURA = qFromLittleEndian<double>(record_ + 112);
      return ValoreCampoFiltro(t, Tipo(), n, spazio);
    }
    if (n == 49) return spazio = NomeUtenteCodice(Byte(OffsetUtenteIns));
    if (n == 50) return spazio = NomeUtenteCodice(Byte(OffsetUtenteMod));
    if (n == 61) return NumeroStato(Byte(OffsetStatoFE));
    const int indice = IndiceTildeCampo(n);
    if (indice < 0) return {};
    if (indice != 84) return Campo(indice, n, spazio);
    // nf_Xml and sDati_SdI end where the marker field is met.
    const QStringView xml = Campo(83, n, spazio);
    if (intera_) return ValoreCampoFiltro(Intera(), Tipo(), n, spazio);
    if (xml == MarcatoreTestoTestata) return {};
    if (n == 52) return xml;
    const QStringView sdi = Campo(84, n, spazio);
    if (intera_) return ValoreCampoFiltro(Intera(), Tipo(), n, spazio);
    if (sdi == MarcatoreTestoTestata) return {};
    return CampoBarraPosizione(sdi, n <= 57 ? n - 51 : n - 49);
  }
  bool TestiPossono(const CondizioneFiltro& condizione) override {
    // Every text field is a piece of the packed text, when the record holds it whole: a
    // condition found nowhere in it (letters folded as the fields fold them) is in none.
    if (intera_ || record_ == nullptr || !completo_ || Catena()) return true;
    return CondizioneNeiByte(condizione, testo_.data(), testo_.size());
  }
  bool ScadenzePossono(const CondizioneFiltro& condizione) override {
    if (intera_ || record_ == nullptr) return true;
    QString spazio;
    const QStringView elenco = Campo(IndiceTildeCampo(48), 48, spazio);
    if (intera_) return true;
    // Stored due dates: the text is made of pieces of their list joined by " - " and "; ",
    // and cut with " ..." when long, so it holds no character but the list's and those.
    // Without them, the text is made from the payment code, and may hold anything.
    if (VuotoFiltro(elenco)) return true;
    for (const QChar q : condizione.testo) {
      if (q == u' ' || q == u'-' || q == u';' || q == u'.') continue;
      if (std::none_of(elenco.begin(), elenco.end(), [q](QChar c) { return Maiuscola(c) == q; }))
        return false;
    }
    return true;
  }
  int StatoFE() override { return intera_ ? Intera().StatoFE : Byte(OffsetStatoFE); }
  int TipoFE() override {
    if (intera_) return Intera().Tp_0no_1PA_2B2B;
    int v = Byte(OffsetTipoFE);
    if (v >= 100) v -= 100;
    return v >= 60 ? 2 : (v >= 30 ? 1 : 0);
  }

 private:
  int Byte(int pos) const { return record_ ? static_cast<unsigned char>(record_[pos]) : 0; }

  const Rec_TestFatt2v& Intera() {
    if (!intera_) {
      intera_ = true;
      testataIntera_ = record_ ? SpacchettaTestataFile(
                                     QByteArray::fromRawData(record_, DimRecTestataDoc), &stringhe_)
                               : FileRec_TestFatt2v{};
    }
    return testataIntera_.REC;
  }

  // Field indice of the packed text, trimmed as the header's unpacking trims it; from the
  // whole header when the record's text does not hold it whole. The characters are made in
  // the record's own room: the value holds until the next field is asked for.
  QStringView Campo(int indice, int n, QString& spazio) {
    if (record_ == nullptr) return ValoreCampoFiltro(Intera(), Tipo(), n, spazio);
    const char* testo = testo_.data();
    const qsizetype dimensione = testo_.size();
    // The starts of the fields found so far are kept: a filter on every field asks for
    // them all. They are found by one walk of the text, which goes on from where it stopped
    // (cercati_) up to the end of the field asked for.
    if (inizi_.empty()) inizi_.push_back(0);
    while (static_cast<int>(inizi_.size()) <= indice + 1 && cercati_ < dimensione) {
      qsizetype q = cercati_;
#if defined(__SSE2__)
      const __m128i tildi = _mm_set1_epi8('~');
      if (q + 16 <= dimensione) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(testo + q));
        for (auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tildi))); m != 0;
             m &= m - 1)
          inizi_.push_back(q + std::countr_zero(m) + 1);
        cercati_ = q + 16;
        continue;
      }
#endif
      if (testo[q] == '~') inizi_.push_back(q + 1);
      cercati_ = q + 1;
    }
    // Past the last "~": the text's end, then the field after it, which is not in the text.
    if (cercati_ >= dimensione && !finito_) {
      finito_ = true;
      inizi_.push_back(dimensione + 1);
    }
    const bool presente = static_cast<int>(inizi_.size()) > indice && inizi_[indice] <= dimensione;
    const qsizetype inizio = presente ? inizi_[indice] : dimensione;
    const qsizetype p =
        !presente ? -1
        : static_cast<int>(inizi_.size()) > indice + 1 && inizi_[indice + 1] <= dimensione
            ? inizi_[indice + 1] - 1
            : -1;
    // A field that runs to the end of what the record gives may go on in the chain.
    if (p < 0 && (!completo_ || Catena())) return ValoreCampoFiltro(Intera(), Tipo(), n, spazio);
    qsizetype da = inizio;
    qsizetype a = p < 0 ? dimensione : p;
    // The bytes up to 0x20 are the characters up to 32 (the others stand for characters
    // from 0x80 on).
    while (da < a && static_cast<unsigned char>(testo[da]) <= 32) ++da;
    while (a > da && static_cast<unsigned char>(testo[a - 1]) <= 32) --a;
    caratteri_.resize(a - da);
    platform::DecodificaWindows1252(testo + da, a - da, caratteri_.data());
    return QStringView(caratteri_.constData(), caratteri_.size());
  }

  // The text takes the characters of valore in its own room when that is large enough.
  static void Assegna(QString& testo, QStringView valore) {
    if (valore.isEmpty()) {
      testo.truncate(0);  // a text never given room is not given some for nothing
      return;
    }
    testo.resize(valore.size());
    std::copy(valore.begin(), valore.end(), testo.data());
  }

  bool Catena() const {
    const std::int32_t recInz = qFromLittleEndian<qint32>(record_ + OffsetRecInzTestata);
    return recInz > 0 && testo_.size() > 4557;
  }

  // The number as QString::number writes it, in the record's own room (no copy on the heap).
  QStringView NumeroStato(int valore) {
    int n = 0;
    char16_t cifre[3];
    do {
      cifre[n++] = char16_t(u'0' + valore % 10);
      valore /= 10;
    } while (valore > 0 && n < 3);
    for (int i = 0; i < n; ++i) numero_[i] = cifre[n - 1 - i];
    return QStringView(numero_, n);
  }

  const char* record_;
  char16_t numero_[3] = {};
  QByteArrayView testo_;
  qsizetype cercati_ = 0;  // bytes of the text looked at for "~"
  bool finito_ = false;    // the end of the text is among the starts
  // The characters of the last text field asked for.
  QVarLengthArray<char16_t, 256> caratteri_;
  // Of the fields, a start past the end once the text ends; room for every field a filter
  // reads without the heap.
  QVarLengthArray<qsizetype, 96> inizi_;
  bool completo_;
  FileStringheDoc& stringhe_;
  Rec_TestFatt2v& parziale_;
  QString& sottotipo_;
  FileRec_TestFatt2v& testataIntera_;
  bool intera_ = false;
};

// Headers read at a time by the lists (about a megabyte), and the gap between two listed
// headers that is still read through rather than skipped.
constexpr qint64 BloccoTestateLettura = 204;
constexpr qint64 SaltoTestateLettura = 16;

// The listed documents of one year and series whose header is read: by header record.
struct TestataElencata {
  std::int32_t record;
  ElemElencoDoc* nodo;
  bool daFiltrare;  // listed by this collection, and the list has a text filter
  bool tenuto = true;
  std::size_t posizione = 0;  // among the entries, in the list's order
  bool nuovo = false;         // listed by this collection
};

// Reads the headers of the listed documents of one year and series of a type in one pass
// over the TST file, in blocks of consecutive records: the credit-note flag of every node,
// and the text filter on the nodes this collection listed (elencati of them, from the head
// of the list up to primaDellaRaccolta): those whose header does not match leave the list.
// With ultimaTestata the last listed header is read whole into it.
void LeggiTestateElenco(int tipo, int anno, int serie, platform::FileDati& testate,
                        ElemElencoDoc*& lista, const ElemElencoDoc* primaDellaRaccolta,
                        int elencati, bool leggiNoteCredito, const FiltroAnalizzato* filtro,
                        LettoreTestateElenco* lettore, FileRec_TestFatt2v* ultimaTestata) {
  const qint64 numTestate = NumeroRecord(testate, DimRecTestataDoc);
  const QString nomeStringhe = NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), false);
  FileStringheDoc stringhe(nomeStringhe, false);
  const int ultimoCampo = filtro ? UltimoCampoTilde(*filtro) : -1;
  Rec_TestFatt2v parziale;
  QString sottotipo;          // the sub-type letter made from parziale
  FileRec_TestFatt2v intera;  // a header a filter needed whole
  std::vector<TestataElencata> voci;
  voci.reserve(static_cast<std::size_t>(elencati));
  std::vector<const ElemElencoDoc*> nodiInOrdine;  // of the entries, before they are sorted
  nodiInOrdine.reserve(static_cast<std::size_t>(elencati));
  bool nuovo = true;
  for (ElemElencoDoc* e = lista; e != nullptr; e = e->Succ) {
    if (e == primaDellaRaccolta) nuovo = false;
    if (e->Anno != anno || e->Bollettario != serie) continue;
    TestataElencata voce{e->RecTestata, e, nuovo && filtro != nullptr, true, voci.size(), nuovo};
    if (e->RecTestata >= 0 && e->RecTestata < numTestate) {
      voci.push_back(voce);
      nodiInOrdine.push_back(e);
    } else if (voce.daFiltrare) {
      // A header missing from its file: the filter sees a cleared one.
      CampiTestataRecord vuota(tipo, nullptr, {}, true, stringhe, parziale, sottotipo, intera);
      if (!VerificaFiltro(*filtro, vuota)) {
        voci.push_back({-1, e, true, false, voci.size(), true});
        nodiInOrdine.push_back(e);
      }
    }
  }
  std::stable_sort(
      voci.begin(), voci.end(),
      [](const TestataElencata& a, const TestataElencata& b) { return a.record < b.record; });

  MemoriaSessione blocco(static_cast<std::size_t>(BloccoTestateLettura * DimRecTestataDoc));
  std::vector<char> testi;
  testi.reserve(static_cast<std::size_t>(NumFetteTestata * FettaTestoTestata));
  std::size_t i = 0;
  while (i < voci.size()) {
    if (voci[i].record < 0) {
      ++i;
      continue;
    }
    // One read for the run of listed headers that lie close together.
    const qint64 primo = voci[i].record;
    std::size_t fine = i + 1;
    while (fine < voci.size() && voci[fine].record - primo < BloccoTestateLettura &&
           voci[fine].record - voci[fine - 1].record <= SaltoTestateLettura)
      ++fine;
    const qint64 numero = voci[fine - 1].record - primo + 1;
    const qint64 letti =
        testate.LeggiFino(primo * DimRecTestataDoc, blocco.Dati(), numero * DimRecTestataDoc);
    const char* dati = blocco.Dati();
    const auto record = [&](const TestataElencata& v) -> const char* {
      const qint64 k = v.record - primo;
      return (k + 1) * DimRecTestataDoc <= letti ? dati + k * DimRecTestataDoc : nullptr;
    };
    if (leggiNoteCredito) {
      for (std::size_t k = i; k < fine; ++k)
        if (const char* r = record(voci[k])) voci[k].nodo->NotaCredito = r[256] != 0;
    }
    if (filtro != nullptr) {
      // The stored bytes of the texts the filter reads, header by header; emptied, its room
      // kept from header to header.
      for (std::size_t k = i; k < fine; ++k) {
        TestataElencata& v = voci[k];
        if (!v.daFiltrare) continue;
        const char* r = record(v);
        bool completo = true;
        const QByteArrayView testo =
            r != nullptr ? TestoFette(r, ultimoCampo, testi, completo) : QByteArrayView();
        CampiTestataRecord campi(tipo, r, testo, completo, stringhe, parziale, sottotipo, intera);
        v.tenuto = VerificaFiltro(*filtro, campi);
      }
    }
    if (lettore != nullptr) {
      for (std::size_t k = i; k < fine; ++k) {
        const TestataElencata& v = voci[k];
        if (!v.nuovo || !v.tenuto) continue;
        if (const char* r = record(v)) lettore->Testata(*v.nodo, r, stringhe);
      }
    }
    i = fine;
  }
  platform::LeggiRisultatoIO();

  // The documents whose header did not match leave the list: their nodes, in list order
  // (the order the entries were made in), met again by one walk of the list.
  std::vector<char> scartatoIn(voci.size(), 0);
  for (const TestataElencata& v : voci)
    if (!v.tenuto) scartatoIn[v.posizione] = 1;
  std::vector<const ElemElencoDoc*> scartati;
  for (std::size_t k = 0; k < nodiInOrdine.size(); ++k)
    if (scartatoIn[k] != 0) scartati.push_back(nodiInOrdine[k]);
  std::size_t prossimo = 0;
  for (ElemElencoDoc** e = &lista; *e != nullptr && *e != primaDellaRaccolta;) {
    if (prossimo < scartati.size() && scartati[prossimo] == *e) {
      ++prossimo;
      ElemElencoDoc* via = *e;
      *e = via->Succ;
      delete via;
    } else {
      e = &(*e)->Succ;
    }
  }
  // The last header of the year read whole, for the form of the list on the current type,
  // which leaves it the current header as when every header is read in turn.
  if (ultimaTestata != nullptr) {
    const ElemElencoDoc* ultimo = nullptr;
    for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ)
      if (e->Anno == anno && e->Bollettario == serie && e->RecTestata >= 0 &&
          e->RecTestata < numTestate)
        ultimo = e;
    if (ultimo != nullptr)
      LeggiTestataDoc(testate, ultimo->RecTestata, nomeStringhe, *ultimaTestata);
  }
  platform::LeggiRisultatoIO();
  stringhe.Chiudi();
}

}  // namespace

// --- Lists.

bool LeggiChiaviIntervallo(platform::FileDati& file, qint64 primo, qint64 ultimo,
                           std::vector<FILEKEY_TESTFATT2f>& chiavi) {
  chiavi.clear();
  if (primo < 0 || ultimo < primo) return true;
  QByteArray dati;
  const qint64 numero = ultimo - primo + 1;
  if (!file.Leggi(primo * DimRecKeyDoc, numero * DimRecKeyDoc, dati)) return false;
  chiavi.resize(static_cast<std::size_t>(numero));
  for (qint64 i = 0; i < numero; ++i)
    SpacchettaChiave(QByteArray::fromRawData(dati.constData() + i * DimRecKeyDoc, DimRecKeyDoc),
                     chiavi[static_cast<std::size_t>(i)]);
  return true;
}

bool LeggiChiaviArchivio(int tipo, int anno, int serie, std::vector<FILEKEY_TESTFATT2f>& chiavi) {
  chiavi.clear();
  const QString nome = NomeFileDoc(tipo, anno, serie, QStringLiteral("KEY"), false);
  if (BloccaArchivioDoc(tipo, anno, serie)) return false;
  bool letto = true;
  if (platform::EsisteFile(nome)) {
    platform::FileDati file;
    if (file.Apri(nome, platform::FileDati::Modo::Lettura)) {
      const qint64 dimensione = NumeroRecord(file, DimRecKeyDoc);
      letto = LeggiChiaviIntervallo(file, 0, dimensione - 1, chiavi);
      file.Chiudi();
    } else {
      letto = false;
    }
    platform::LeggiRisultatoIO();
  }
  SbloccaArchivioDoc(tipo, anno, serie);
  return letto;
}

void AggiungiElemElenco(ElemElencoDoc*& lista, int anno, int serie, int numero, int recTestata,
                        bool vendita, int recDettaglio) {
  auto* nodo = new ElemElencoDoc;
  nodo->NumDoc = numero;
  nodo->Bollettario = serie;
  nodo->Anno = anno;
  nodo->RecTestata = recTestata;
  nodo->RecDettaglio = recDettaglio;
  nodo->Vendita = vendita;
  nodo->Succ = lista;
  lista = nodo;
}

int ContaElemElenco(const ElemElencoDoc* lista) {
  int n = 0;
  for (; lista != nullptr; lista = lista->Succ) ++n;
  return n;
}

void LiberaLista(ElemElencoDoc*& lista) {
  while (lista != nullptr) {
    ElemElencoDoc* successivo = lista->Succ;
    delete lista;
    lista = successivo;
  }
}

namespace {

// The list of a type; with ultimaTestata the last header read whole by the walk goes there.
void CaricaElencoDocumentiDi(int tipo, ElemElencoDoc*& lista, int primoRec, int ultimoRec,
                             const QString& lettereSerie, bool azzera, bool leggiNoteCredito,
                             int codiceControparte, int primoAnno, int ultimoAnno,
                             int filtroTrasferito, int filtroMagazzino, int filtroStampato,
                             int filtroBit1, int filtroBit2, int filtroBit3, int filtroBit4,
                             int primaData, int ultimaData, const FiltroTestataDoc* filtroTestata,
                             LettoreTestateElenco* lettore, FileRec_TestFatt2v* ultimaTestata) {
  if (azzera) LiberaLista(lista);
  const bool vendita = DocDiVendita(tipo);
  FiltroAnalizzato filtro;
  if (filtroTestata != nullptr)
    filtro = AnalizzaFiltro(filtroTestata->filtro, filtroTestata->domandeInUso,
                            filtroTestata->numeriCampo, filtroTestata->negaSecondo,
                            filtroTestata->negaPrimo, filtroTestata->esattoSecondo,
                            filtroTestata->esattoPrimo);
  const FiltroAnalizzato* conFiltro = filtro.vuoto ? nullptr : &filtro;
  for (const int serie : SerieDaLettere(tipo, lettereSerie)) {
    for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
      const QString nomeChiavi = NomeFileDoc(tipo, anno, serie, QStringLiteral("KEY"), false);
      const QString nomeTestate = NomeFileDoc(tipo, anno, serie, QStringLiteral("TST"), false);
      // A book never written has no documents: only one whose files are there is unread.
      const auto esiste = [&] {
        return platform::EsisteFile(nomeChiavi) || platform::EsisteFile(nomeTestate);
      };
      if (BloccaArchivioDoc(tipo, anno, serie)) {
        if (lettore != nullptr && esiste()) lettore->LibroNonLetto(anno, serie, true);
        continue;
      }
      const ElemElencoDoc* primaDellaRaccolta = lista;
      int elencati = 0;
      platform::FileDati chiavi;
      if (!chiavi.Apri(nomeChiavi, platform::FileDati::Modo::Lettura)) {
        platform::LeggiRisultatoIO();
        if (lettore != nullptr && esiste()) lettore->LibroNonLetto(anno, serie, false);
        SbloccaArchivioDoc(tipo, anno, serie);
        continue;
      }
      const qint64 dimensione = NumeroRecord(chiavi, DimRecKeyDoc);
      const qint64 da = std::min<qint64>(dimensione - 1, ultimoRec);
      const qint64 a = std::max(primoRec, 0);
      std::vector<FILEKEY_TESTFATT2f> blocco;
      for (qint64 fine = da; fine >= a; fine -= BloccoChiaviLettura) {
        const qint64 inizio = std::max(a, fine - BloccoChiaviLettura + 1);
        const bool letto = LeggiChiaviIntervallo(chiavi, inizio, fine, blocco);
        for (qint64 r = inizio + static_cast<qint64>(blocco.size()) - 1; r >= inizio; --r) {
          const FILEKEY_TESTFATT2f& k = blocco[static_cast<std::size_t>(r - inizio)];
          if (k.REC.NOMECLIFATT < 0 || k.STATO1 == 'A' || k.STATO1 == 'V') continue;
          if (k.DataDoc < primaData || k.DataDoc > ultimaData) continue;
          if (codiceControparte > 0 && codiceControparte != k.REC.NOMECLIFATT) continue;
          if (!FiltroSiNo(filtroStampato, k.StampatoDoc3 != 0) ||
              !FiltroSiNo(filtroTrasferito, k.TrasfIncass) ||
              !FiltroSiNo(filtroMagazzino, k.ScaricatoMag != 0) ||
              !FiltroBit(filtroBit1, k.StampatoDoc3, 1) ||
              !FiltroBit(filtroBit2, k.StampatoDoc3, 2) ||
              !FiltroBit(filtroBit3, k.StampatoDoc3, 3) ||
              !FiltroBit(filtroBit4, k.StampatoDoc3, 4))
            continue;
          AggiungiElemElenco(lista, anno, serie, static_cast<int>(r), k.REC.NUMRECTEST, vendita,
                             k.REC.NUMRECDETT3);
          ++elencati;
        }
        if (!letto) break;
      }
      chiavi.Chiudi();
      platform::LeggiRisultatoIO();

      if (leggiNoteCredito || conFiltro != nullptr || (lettore != nullptr && elencati > 0)) {
        platform::FileDati testate;
        if (testate.Apri(nomeTestate, platform::FileDati::Modo::Lettura)) {
          LeggiTestateElenco(tipo, anno, serie, testate, lista, primaDellaRaccolta, elencati,
                             leggiNoteCredito, conFiltro, lettore, ultimaTestata);
        } else if (lettore != nullptr && elencati > 0) {
          lettore->LibroNonLetto(anno, serie, false);
        }
        if (!testate.Aperto() && conFiltro != nullptr) {
          // No headers to test: the documents of this collection are not listed.
          while (lista != primaDellaRaccolta) {
            ElemElencoDoc* via = lista;
            lista = via->Succ;
            delete via;
          }
        }
        platform::LeggiRisultatoIO();
      }
      SbloccaArchivioDoc(tipo, anno, serie);
    }
  }
}

}  // namespace

void CaricaElencoDocumenti(int tipo, ElemElencoDoc*& lista, int primoRec, int ultimoRec,
                           const QString& lettereSerie, bool azzera, bool leggiNoteCredito,
                           int codiceControparte, int primoAnno, int ultimoAnno,
                           int filtroTrasferito, int filtroMagazzino, int filtroStampato,
                           int filtroBit1, int filtroBit2, int filtroBit3, int filtroBit4,
                           int primaData, int ultimaData, const FiltroTestataDoc* filtroTestata,
                           LettoreTestateElenco* lettore, FileRec_TestFatt2v* ultimaTestata) {
  CaricaElencoDocumentiDi(tipo, lista, primoRec, ultimoRec, lettereSerie, azzera, leggiNoteCredito,
                          codiceControparte, primoAnno, ultimoAnno, filtroTrasferito,
                          filtroMagazzino, filtroStampato, filtroBit1, filtroBit2, filtroBit3,
                          filtroBit4, primaData, ultimaData, filtroTestata, lettore, ultimaTestata);
}

void CaricaRigheElenco(RigheDocumento& righe, int tipo, const ElemElencoDoc* lista, int primoAnno,
                       int ultimoAnno, const QString& lettereSerie) {
  righe.Libera();
  for (const int serie : SerieDaLettere(tipo, lettereSerie)) {
    for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
      SessioneFileRecord dettaglio(DimRecDettaglioDoc);
      if (!dettaglio.File().Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("DTT"), false),
                                 platform::FileDati::Modo::Lettura)) {
        platform::LeggiRisultatoIO();
        continue;
      }
      dettaglio.Inizia();
      const qint64 dimensione = dettaglio.Record();
      FileStringheDoc stringhe(NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), false), false);
      // The texts of every row of the year, converted at once.
      std::vector<std::pair<ARTC*, qsizetype>> nodi;
      QByteArray testi;
      for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ) {
        if (e->Anno != anno || e->Bollettario != serie) continue;
        // A chain holds each record at most once: a damaged link that loops back ends
        // the walk instead of repeating rows for ever.
        qint64 passi = 0;
        int posizione = 0;
        for (std::int32_t r = e->RecDettaglio;
             r >= 0 && r < dimensione && r < NessunRecordDoc && passi < dimensione; ++passi) {
          const char* b = dettaglio.Leggi(r, 64);
          if (b == nullptr) break;
          ++posizione;
          auto* nodo = new ARTC;
          AzzeraRiga(*nodo);
          nodo->REC = Rec_DettFatt2v();
          SpacchettaNumeriRiga(b, nodo->REC);
          nodo->Peso3 = serie;
          nodo->Importo3 = e->NumDoc;
          nodo->ecNdoc = e->NumDoc;
          nodo->ecAnno = anno;
          if (e->NotaCredito) nodo->REC.QTA1 = -nodo->REC.QTA1;
          r = qFromLittleEndian<qint32>(b);
          // The row's chain belongs to its document and its position, as the store
          // writes it.
          testi += TestoRigaByte(b, e->NumDoc, posizione, &stringhe, nullptr);
          nodi.emplace_back(nodo, testi.size());
        }
      }
      const QString caratteri = platform::DaWindows1252(testi);
      const bool unoAUno = caratteri.size() == testi.size();
      qsizetype inizio = 0;
      for (const auto& [nodo, fine] : nodi) {
        if (unoAUno)
          SpacchettaTestoRiga(QStringView(caratteri).mid(inizio, fine - inizio), nodo->REC);
        else
          SpacchettaTestoRiga(platform::DaWindows1252(testi.mid(inizio, fine - inizio)), nodo->REC);
        inizio = fine;
        AccodaRiga(righe, nodo);
      }
      stringhe.Chiudi();
      dettaglio.Chiudi();
      platform::LeggiRisultatoIO();
    }
  }
}

// --- Filters.

QString EtichettaDomandaFiltro(int n) {
  const QString domanda = n >= 1 && n <= NumDomandeDoc ? NomeDatoAggiuntivo[n] : QString();
  return InteroDueCifre(n) + QStringLiteral(" - ") + domanda;
}

QString NomeCampoFiltroDoc(int n) {
  static const std::array<const char*, 15> primi = {"< Tutti i Dati >",
                                                    "Ragione Sociale",
                                                    "Continuazione Rag. Soc.",
                                                    "Indirizzo",
                                                    "Città",
                                                    "Zona",
                                                    "Provincia",
                                                    "CAP",
                                                    "Nome Destinazione Merce",
                                                    "Ind. Destinazione Merce",
                                                    "Città Destinazione Merce",
                                                    "Tipo Incasso",
                                                    "Partita IVA",
                                                    "Codice Fiscale",
                                                    "Numero Documento"};
  static const std::array<const char*, 14> ultimi = {"Scadenze",
                                                     "Utente che ha Inserito il doc.",
                                                     "Utente che ha Modificato il doc.",
                                                     "Tipo Documento",
                                                     "Nome File XML",
                                                     "SdI:Tipo fattura",
                                                     "SdI:Tipo documento",
                                                     "SdI:Numero fattura",
                                                     "SdI:Data emissione",
                                                     "SdI:Identificativo cliente",
                                                     "SdI:Sdi/file",
                                                     "SdI:Fatture consegnate",
                                                     "SdI:Data consegna",
                                                     "Stato FE"};
  if (n >= 0 && n <= 14) return QString::fromUtf8(primi[n]);
  if (n >= 15 && n <= 47) return EtichettaDomandaFiltro(n - 14);
  if (n >= 48 && n <= NumCampiFiltroDoc) return QString::fromUtf8(ultimi[n - 48]);
  return QString();
}

bool VerificaFiltroDoc(const Rec_TestFatt2v& testata, int tipo, const QString& filtro,
                       int domandeInUso, int numeriCampo, bool negaSecondo, bool negaPrimo,
                       bool esattoSecondo, bool esattoPrimo) {
  CampiTestataMemoria campi(testata, tipo);
  return VerificaFiltro(AnalizzaFiltro(filtro, domandeInUso, numeriCampo, negaSecondo, negaPrimo,
                                       esattoSecondo, esattoPrimo),
                        campi);
}

// --- Names and titles.

QString NomeTipoDocBreve(int tipo) {
  return NomeTipoDoc(tipo).left(12);
}

QString TitoloArchivioDocTipo(const Documento& doc) {
  QString titolo = TitoloArchivioDoc(doc.Tipo);
  if (doc.Tipo == TipoDocFattura || doc.Tipo == TipoDocFatturaAcquisto) {
    const int sottotipo = doc.Testata.REC.TipoDocForn2;
    titolo += sottotipo == 3 || sottotipo == 11 ? QStringLiteral(" Immediata")
                                                : QStringLiteral(" Differita");
  }
  return titolo;
}

QString TitoloDocReso(int tipo) {
  if (TipoFatture(tipo)) return QStringLiteral("Nota di Credito");
  if (TipoDdt(tipo)) return QStringLiteral("Doc di Reso");
  return QString();
}

QString TitoloDocNumero(const Rec_TestFatt2v& t, int numero, int serie) {
  const QString mostrato = NumeroDocStampa(t);
  QString seconda;
  if (numero == t.NUM_FATT || numero <= 0) {
    if (serie > 0) seconda = QLatin1Char('(') + LetteraBollettario(serie) + QLatin1Char(')');
  } else {
    seconda = QLatin1Char('(') + (serie > 0 ? QString(LetteraBollettario(serie)) : QString()) +
              QString::number(numero) + QLatin1Char(')');
  }
  QString titolo = mostrato + QLatin1Char(' ') + seconda;
  if (titolo.size() > 44) titolo = mostrato + seconda;
  if (titolo.size() > 45) titolo = mostrato;
  return titolo.trimmed();
}

QString TestoRifDocBreve(int serie, const QString& nomeTipo, const QString& numero,
                         const QString& data) {
  QString n = numero;
  if (n.size() == 1 && n[0] >= QLatin1Char('1') && n[0] <= QLatin1Char('9'))
    n.prepend(QLatin1Char('0'));
  const QString testoSerie =
      serie > 0 ? QStringLiteral("/") + LetteraBollettario(serie) : QString();
  return nomeTipo.left(1) + QLatin1Char('.') + n + testoSerie + QStringLiteral(" di ") + data +
         QLatin1Char(' ');
}

QString TestoPivaCf(const Rec_TestFatt2v& t) {
  if (!DatiFiscaliInRegistrazioniOk) return QString();
  if (TestoPieno(t.PartitaIva)) return QStringLiteral(" [PI=") + t.PartitaIva + QLatin1Char(']');
  if (TestoPieno(t.CodiceFisc)) return QStringLiteral(" [CF=") + t.CodiceFisc + QLatin1Char(']');
  return QString();
}

QString TracciaDocCorrente(const Documento& doc) {
  return QStringLiteral("->") + SiglaTipoDoc(doc.Tipo) + AnnoDueCifre(doc.Anno) +
         QString::number(doc.Numero) + LetteraBollettario(doc.Bollettario);
}

QString TestoStatoUscita(int flags) {
  if (flags < 1 || flags > 15) return QString();
  QString testo;
  if (flags & 1) testo += QStringLiteral("st ");
  if (flags & 2) testo += QStringLiteral("pdf ");
  if (flags & 4) testo += QStringLiteral("@ ");
  if (flags & 8) testo += InvioSdiPortaleOk ? QStringLiteral("cp") : QStringLiteral("pec");
  return testo.trimmed();
}

QString TestoStatoSdi(int stato, int tipo) {
  switch (stato) {
    case 1:
      return QStringLiteral("Scartata");
    case 2:
      return QStringLiteral("Mancata consegna");
    case 3:
      return tipo == 1 ? QStringLiteral("Accettata") : QStringLiteral("Consegnata");
    case 4:
      return QStringLiteral("Decorrenza termini");
    case 5:
      return QStringLiteral("Acquisita dal SdI");
    case 6:
      return QStringLiteral("Notifica di Esito");
    default:
      return QString();
  }
}

QString TestoFlagsDoc(int tipo, int flags, const QString& testo) {
  if ((flags >= 1 && flags <= 14) || (flags > 14 && testo.isEmpty())) {
    const char* lettere = nullptr;
    int bit = 0;
    if (tipo == TipoDocFattura || tipo == TipoDocFatturaAcquisto) {
      lettere = "meps";
      bit = 4;
    } else if (tipo == TipoDocOrdineCliente || tipo == TipoDocPreventivo ||
               tipo == TipoDocOrdineFornitore) {
      lettere = "odfvn";
      bit = 5;
    }
    if (lettere != nullptr) {
      QString risultato;
      for (int i = 0; i < bit; ++i)
        if (flags & (1 << i)) risultato += QLatin1Char(lettere[i]);
      return risultato;
    }
  }
  return flags > 0 ? testo : QString();
}

QString TestoRifEvasione(int tipo, const Rec_TestFatt2v& t, bool conParolaDoc, int flags) {
  if (tipo == TipoDocFattura || tipo == TipoDocFatturaAcquisto || t.ImpIncasso == 0.0)
    return QString();
  QString parola = QStringLiteral("nel doc.");
  if (conParolaDoc) {
    if (tipo == TipoDocDdt || tipo == TipoDocDdtAcquisto) {
      parola = QStringLiteral("nella Fattura");
    } else {
      const QString lettere = TestoFlagsDoc(tipo, flags < 0 ? t.ScaricatoMag : flags, QString());
      if (lettere.contains(QLatin1Char('o'))) parola = QStringLiteral("nell'Ordine");
      if (lettere.contains(QLatin1Char('d'))) parola = QStringLiteral("nel DdT");
      if (lettere.contains(QLatin1Char('f'))) parola = QStringLiteral("nella Fattura");
    }
  }
  QString testo = QStringLiteral("il ") + FormattaData(t.IncG, t.IncM, t.IncA) + QLatin1Char(' ') +
                  parola + QStringLiteral(" N. ") + InteroInTesto(qRound(t.ImpIncasso));
  if (TestoPieno(t.TipoIncasso)) testo += QLatin1Char('/') + TogliSpazi(t.TipoIncasso);
  return testo;
}

int CodiceStatoDoc(bool stampato, bool a, bool b) {
  if (stampato) return 1;
  if (a && b) return 2;
  if (a) return 3;
  return 0;
}

int ColoreTipoDoc(int tipo) {
  switch (tipo) {
    case TipoDocFattura:
    case TipoDocVenditaBanco:
      return 0xFFFFFF;
    case TipoDocDdt:
      return 0xE8FFFF;
    case TipoDocOrdineCliente:
    case TipoDocPreventivo:
      return 0xD3EDE1;
    default:
      return 0xFBEFE6;
  }
}

QString SiglaExportDoc(int tipo) {
  if (tipo >= 0 && tipo <= 9) return QStringLiteral("ED") + QString::number(tipo);
  return QStringLiteral("EDX");
}

int ValoreODefault(int valore, int predefinito) {
  return valore > 0 && valore < 10000 ? valore : predefinito;
}

int NumDomandeAggiuntive() {
  for (int n = NumDomandeDoc; n >= 1; --n)
    if (TestoPieno(NomeDatoAggiuntivo[n])) return n;
  return 0;
}

int IndiceMenoUno(int n, bool flag) {
  return flag ? std::max(n - 1, 1) : n;
}

QString TestoSeFlag(bool flag, const QString& testo) {
  return flag ? testo : QString();
}

bool ConvertiNumeroCopia(const QString& testo, double& valore, int codice) {
  const QString copia = testo;
  return ConvertiNumero(copia, valore, codice);
}

bool FlagTipoDoc(int tipo, const QString& flags) {
  return SNInFlagPosizione(flags, tipo);
}

void ImpostaFlagTipoDoc(int tipo, QString& flags, bool valore) {
  ImpostaFlagPosizione(flags, tipo, valore);
}

bool TipoFEConsentito(const Rec_TestFatt2v& t, int k) {
  switch (k) {
    case 0:
      return true;
    case 1:
      return t.FatturaPaOk;
    case 2:
      return !t.FatturaPaOk;
    case 3:
      return t.FatturaPaOk && t.Tp_0no_1PA_2B2B == 1;
    case 4:
      return t.FatturaPaOk && t.Tp_0no_1PA_2B2B == 2;
    case 5:
      return t.FatturaPaOk && t.Tp_0no_1PA_2B2B == 0;
    default:
      return false;
  }
}

QString NumeroDaTestoAlfa(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && !testo[i].isDigit()) ++i;
  while (i < testo.size() && testo[i] == QLatin1Char('0')) ++i;
  qsizetype fine = i;
  while (fine < testo.size() && testo[fine] >= QLatin1Char('0') && testo[fine] <= QLatin1Char('9'))
    ++fine;
  const QString cifre = testo.mid(i, fine - i);
  return cifre.size() > 9 ? cifre.right(9) : cifre;
}

void AggiornaNumFattDaAlfa(Documento& doc) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  const int n = NumeroDaTestoAlfa(t.ALFN_FATT2).toInt();
  t.NUM_FATT = n != 0 ? n : t.NumDoc;
}

void ImpostaNumeroAlfa(Documento& doc, const QString& testo) {
  doc.Testata.REC.ALFN_FATT2 = testo;
  AggiornaNumFattDaAlfa(doc);
}

QString TestoSenzaBarreAcquisto(int tipo, const QString& testo) {
  if ((tipo == TipoDocDdtAcquisto || tipo == TipoDocOrdineFornitore) &&
      testo.contains(QLatin1Char('|')))
    return QString();
  return testo;
}

bool DocInProduzione() {
  return false;
}

QString EstraiParola(const QString& testo, int n) {
  QString resto = testo;
  resto.replace(QLatin1Char('%'), QLatin1Char(' '));
  resto = resto.trimmed();
  QString parola;
  for (int i = 1; i <= std::max(n, 1); ++i) {
    const qsizetype spazio = resto.indexOf(QLatin1Char(' '));
    parola = spazio < 0 ? resto : resto.left(spazio);
    resto = spazio < 0 ? QString() : resto.mid(spazio + 1).trimmed();
    if (resto.isEmpty()) break;
  }
  return parola;
}

QString RiferimentoLogDoc(const Documento& doc) {
  QString tagPostazione;
  NotaRegPrimaNotaUltima(tagPostazione);
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString titolo = TitoloArchivioDocTipo(doc);
  const int serie = std::clamp(doc.Bollettario, 0, NumSerieDoc - 1);
  const QChar lettera = LetteraBollettario(serie);
  const QString anno = AnnoDueCifre(doc.Anno);
  const QString numero = QString::number(doc.Numero);
  return QStringLiteral(" [") + titolo + QStringLiteral(" ND=") + InteroInTesto(doc.Numero) +
         (serie > 0 ? QStringLiteral("/") + lettera : QString()) + QLatin1Char('/') +
         QString::number(doc.Anno) + QStringLiteral(" NF=") + NumeroDocStampa(t) +
         QStringLiteral(" - ") + NomeIntestatarioDoc(t) + QLatin1Char(']') +
         QStringLiteral("->") + SiglaTipoDoc(doc.Tipo) + anno + numero + lettera + tagPostazione +
         QStringLiteral(" (") + (DocDiVendita(doc.Tipo) ? QLatin1Char('V') : QLatin1Char('A')) +
         numero + lettera + anno + QLatin1Char(')');
}

void LogDocumento(const Documento& doc, const QString& testo) {
  ScriviLog(2, testo + RiferimentoLogDoc(doc), 0);
}

QString PulisciRiferimentoDoc(const QString& testo) {
  QString pulito = PulisciTesto(testo);
  if (pulito.startsWith(QLatin1Char('-'))) pulito.remove(0, 1);
  return pulito;
}

void ScomponiRiferimentoDoc(const QString& testo, QString& numero, QString& anno, QString& resto,
                            QString& serie) {
  anno.clear();
  serie.clear();
  resto = PulisciRiferimentoDoc(testo);
  const qsizetype trattino = resto.indexOf(QLatin1Char('-'));
  if (trattino >= 0) {
    numero = resto.left(trattino).trimmed();
    resto = resto.mid(trattino + 1).trimmed();
  } else {
    numero = resto;
    resto.clear();
  }
  const qsizetype barra = numero.indexOf(QLatin1Char('/'));
  if (barra >= 0) {
    anno = numero.mid(barra + 1).trimmed().left(10);
    numero = numero.left(barra).trimmed();
    const qsizetype barraSerie = anno.indexOf(QLatin1Char('/'));
    if (barraSerie >= 0) {
      serie = anno.mid(barraSerie + 1).trimmed().left(10);
      anno = anno.left(barraSerie);
    }
  }
}

QString NormalizzaNumeroRif(const QString& numero) {
  return TogliZeriIniziali(numero.trimmed()).right(9);
}

// --- File names.

namespace {

// The retail sale keeps its answer tables and lock names under the invoices' words.
int TipoConBanco(int tipo) {
  return tipo == TipoDocVenditaBanco ? TipoDocFattura : tipo;
}

}  // namespace

QString NomeFileSysDoc(int tipo) {
  return NomeFileSysDoc(tipo, BollettarioCorrente(tipo));
}

QString NomeFileSysDoc(int tipo, int serie) {
  return PercorsoCompleto(DirArchivi, ParolaFileTipo(FileTipoDoc::Parametri, tipo) +
                                          LetteraBollettario(serie) + QStringLiteral(".dat"));
}

QString PrefissoImpTipo(int tipo, int serie) {
  return ParolaFileTipo(FileTipoDoc::Impostazioni, tipo) + LetteraBollettario(serie);
}

QString PrefissoRisTipo(int tipo) {
  return ParolaFileTipo(FileTipoDoc::Risposte, TipoConBanco(tipo));
}

QString NomeFileRisposte(int tipo, int serie, int n) {
  if (TabelleRisposteComuniOk)
    return QStringLiteral("RisDoc") + InteroDueCifre(n) + QStringLiteral(".tab");
  const QString suffisso =
      !BollettarioUnico(tipo) && serie > 0 ? QString(LetteraBollettario(serie)) : QString();
  return PrefissoRisTipo(tipo) + InteroDueCifre(n) + suffisso + QStringLiteral(".tab");
}

QString NomeFileDatiEmail(const Documento& doc) {
  return NomeFileDatiEmail(doc.Tipo, doc.Bollettario);
}

QString NomeFileDatiEmail(int tipoDoc, int serie) {
  const int tipo = tipoDoc == TipoDocVenditaBanco ? TipoDocFattura : tipoDoc;
  const QString suffisso =
      !BollettarioUnico(tipoDoc) && serie > 0 ? QString(LetteraBollettario(serie)) : QString();
  return PercorsoFileAzienda(
      ParolaFileTipo(FileTipoDoc::Risposte, tipo) + QStringLiteral("DatiEmail") + suffisso,
      QStringLiteral("dat"));
}

QString NomeTabellaFasi(int tipo, int n) {
  const QString prefisso =
      ParolaFileTipo(FileTipoDoc::Risposte, tipo == TipoDocVenditaBanco ? TipoDocFattura : tipo);
  if (n < 0) return QStringLiteral("TpLav_") + prefisso;
  if (n > 0) return QStringLiteral("Fasi_") + QString::number(n) + QLatin1Char('_') + prefisso;
  return QStringLiteral("Fasi_") + prefisso;
}

QString PrefissoKeyTipo(int tipo) {
  return ParolaFileTipo(FileTipoDoc::Chiavi, TipoConBanco(tipo));
}

QString ChiaveDocTesto(const Documento& doc) {
  const int tipo = doc.Tipo == TipoDocVenditaBanco ? TipoDocFattura : doc.Tipo;
  return ParolaFileTipo(FileTipoDoc::Chiavi, tipo) + QString::number(doc.Anno) +
         LetteraBollettario(doc.Bollettario) + QString::number(doc.Numero);
}

QString NomeTabellaNomiDoc(int tipo, int serie) {
  return QStringLiteral("NomiDoc_") + SiglaTipoDoc(tipo) + LetteraBollettario(serie) +
         QStringLiteral(".tab");
}

QString NomeFileFotoDoc(const Documento& doc, int n) {
  const QString cartella =
      PercorsoCompleto(DirArchivi, QStringLiteral("Dati/d") + QString::number(std::abs(n % 10)));
  return PercorsoCompleto(cartella, QStringLiteral("Frm_") + NomeArchivioDoc(doc) +
                                        QLatin1Char('_') + InteroZeriLarghezza(n, 7) +
                                        QStringLiteral(".jpg"));
}

QString NomeAllegatoDocCartella(const Documento& doc, const QString& cartella,
                                const QString& estensione, int k) {
  QString suffisso;
  QString ext = estensione;
  if (k == TuttiGliAllegatiDoc) {
    suffisso = QStringLiteral("*");
    ext = QStringLiteral("*");
  } else if (k > 1) {
    suffisso = QLatin1Char('_') + QString::number(k);
  }
  return PercorsoCompleto(cartella, NomeArchivioDoc(doc) + QLatin1Char('-') +
                                        QString::number(doc.Numero) + suffisso + QLatin1Char('.') +
                                        ext);
}

QString NomeFileDocumento(const Documento& doc, int copia, bool numeroConSpazi) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString copiaTesto = copia > 0 ? QStringLiteral("-m") + QString::number(copia) : QString();
  const QString serie = NumeroAlfanumerico
                            ? QString()
                            : QLatin1Char(' ') + QString(LetteraBollettario(doc.Bollettario));
  const QString risposta = DatoAggNomePdfOk && DatoAggNomePdf >= 0 && DatoAggNomePdf <= 32
                               ? t.RISPOSTE3[DatoAggNomePdf + 1]
                               : QString();
  const QString anno = AnnoDueCifre(doc.Anno);
  // A number of digits keeps five places with zeros, so that the files list in the order of
  // the numbers without a run of blanks in their names; any other number stays as it is.
  const QString stampato = NumeroDocStampa(t).trimmed();
  const bool cifre = !stampato.isEmpty() && std::all_of(stampato.begin(), stampato.end(),
                                                        [](QChar c) { return c.isDigit(); });
  const QString numero = numeroConSpazi ? RiempiSpaziSinistra(NumeroDocStampa(t), 5)
                         : cifre        ? stampato.rightJustified(5, QLatin1Char('0'))
                                        : stampato;
  const QString data = InteroDueCifre(t.DGG) + QLatin1Char(' ') + InteroDueCifre(t.DMM) +
                       QLatin1Char(' ') + AnnoDueCifre(t.DAA);

  QString nome;
  if (NomePdfPersOk &&
      std::any_of(NomePdfPers.begin(), NomePdfPers.end(), [](QChar c) { return c.isDigit(); })) {
    for (const QChar c : NomePdfPers) {
      QString parte;
      switch (c.unicode()) {
        case '1':
          parte = PrefissoPdfExport;
          break;
        case '2':
          parte = t.NomeDoc;
          break;
        case '3':
          parte = risposta;
          break;
        case '4':
          parte = anno;
          break;
        case '5':
          parte = serie;
          break;
        case '6':
          parte = numero;
          break;
        case '7':
          parte = copiaTesto;
          break;
        case '8':
          parte = NomeIntestatarioDoc(t);
          break;
        case '9':
          parte = data;
          break;
        default:
          continue;
      }
      nome += parte + QLatin1Char(' ');
    }
    nome = SoloStampabili(nome.trimmed());
  }
  if (nome.isEmpty()) {
    const QString centro = risposta.isEmpty() ? t.NomeDoc : risposta;
    const QString dopoTitolo = DatoAggNomePdfOk ? QString() : centro + QLatin1Char(' ');
    const QString fine = DatoAggNomePdfOk ? QLatin1Char(' ') + centro : QString();
    nome = SoloStampabili(PrefissoPdfExport + QLatin1Char(' ') + dopoTitolo + anno + serie +
                          QLatin1Char(' ') + numero + copiaTesto + QLatin1Char(' ') +
                          NomeIntestatarioDoc(t) + QStringLiteral(" - ") + data + fine);
  }
  if (NomeFilePdfSenzaSpaziOk) nome.replace(QLatin1Char(' '), QLatin1Char('_'));
  return TogliAccenti(nome);
}

QString TitoloPeriodo(const Documento& doc, const QString& da, const QString& a, int tipo) {
  static const std::array<const char*, 4> trimestri = {"I Trimestre", "II Trimestre",
                                                       "III Trimestre", "IV Trimestre"};
  QString periodo;
  if (tipo >= 1 && tipo <= 12)
    periodo = NomeMese(tipo);
  else if (tipo >= 13 && tipo <= 16)
    periodo = QString::fromLatin1(trimestri[tipo - 13]);
  else if (tipo == 17)
    periodo = QStringLiteral("Intero Anno");
  else
    periodo = QStringLiteral("da ") + da + QStringLiteral(" a ") + a;
  return SoloStampabili(PrefissoPdfExport + doc.Testata.REC.NomeDoc + AnnoDueCifre(doc.Anno) +
                        LetteraBollettario(doc.Bollettario) + QStringLiteral("   ") + periodo);
}

}  // namespace qo
