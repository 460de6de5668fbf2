// The compact record texts of registry elements and the searched texts compared with their
// fields: every text reads back exactly as it was given, every window of it as QString::mid
// gives it, and every comparison agrees with the same comparison made on strings.

#include "registry/archive/element_text.h"
#include "registry/archive/element_text_filter.h"
#include "archive_fixture.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/codepage.h"
#include "registry/values/search_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace qo {
namespace {

constexpr int Fuga_ = 0xA0;

QString Ripeti(char16_t c, int n) {
  return QString(n, QChar(c));
}

struct CasoTesto {
  const char* nome;
  QString testo;
};

std::vector<CasoTesto> TestiProva() {
  QString tuttiIByte;
  for (int b = 1; b < 256; ++b)
    tuttiIByte += QChar(platform::CarattereWindows1252(std::uint8_t(b)));
  return {
      {"vuoto", QString()},
      {"solo spazi", Ripeti(u' ', 40)},
      {"uno e due spazi in testa", QStringLiteral(" A  B")},
      {"tre spazi in testa", QStringLiteral("   A")},
      {"spazi in coda", QStringLiteral("Rossi") + Ripeti(u' ', 30)},
      {"buchi di due e tre", QStringLiteral("a  b   c    d")},
      {"buco oltre 253", QStringLiteral("x") + Ripeti(u' ', 300) + QStringLiteral("y")},
      {"buco oltre 65535", QStringLiteral("x") + Ripeti(u' ', 70000) + QStringLiteral("y")},
      {"pezzo oltre 253", Ripeti(u'k', 600) + QStringLiteral("   z")},
      {"pezzo oltre 65535", Ripeti(u'k', 70000)},
      {"ogni byte", tuttiIByte + Ripeti(u' ', 5) + tuttiIByte},
      {"record pieno", QStringLiteral("C001") + Ripeti(u' ', 6) + QStringLiteral("Penna blu") +
                           Ripeti(u' ', LunghezzaTestoRecord - 19)},
  };
}

TEST(TestoCompatto, EveryTextReadsBackWholeAndInEveryWindow) {
  for (const CasoTesto& c : TestiProva()) {
    SCOPED_TRACE(c.nome);
    TestoCompatto t;
    t.Imposta(c.testo);
    EXPECT_EQ(t.Lunghezza(), c.testo.size());
    ASSERT_EQ(t.Testo(), c.testo);
    EXPECT_TRUE(t.Proprio() || c.testo.trimmed().isEmpty());
    if (c.testo.size() > 400) continue;  // the windows of the short texts suffice
    for (int da = 0; da <= c.testo.size() + 1; ++da)
      for (int n = 0; n <= c.testo.size() + 2 - da; ++n)
        ASSERT_EQ(t.Parte(da, n), c.testo.mid(da, n)) << da << " " << n;
  }
}

TEST(TestoCompatto, RandomTextsOfBlanksAndLettersReadBack) {
  std::mt19937 caso(12345);
  for (int prova = 0; prova < 500; ++prova) {
    QString testo;
    const int lunghezza = int(caso() % 700);
    while (testo.size() < lunghezza) {
      const int corsa = int(caso() % 9);
      testo += caso() % 2 ? Ripeti(u' ', corsa) : Ripeti(char16_t(u'A' + caso() % 26), corsa);
    }
    SCOPED_TRACE(testo.toStdString());
    TestoCompatto t;
    t.Imposta(testo);
    ASSERT_EQ(t.Testo(), testo);
    const int da = lunghezza > 0 ? int(caso() % lunghezza) : 0;
    const int n = int(caso() % 80);
    ASSERT_EQ(t.Parte(da, n), testo.mid(da, n));
    std::vector<char> byte(std::size_t(n) + 1);
    const int letti = t.ByteParte(da, n, byte.data());
    ASSERT_EQ(platform::DaWindows1252(byte.data(), letti), testo.mid(da, n));
  }
}

TEST(TestoCompatto, CopiesOfOwnTextsAreIndependentAndUnmappableCharactersBecomeQuestionMarks) {
  TestoCompatto a;
  a.Imposta(QStringLiteral("Łódź   €"));
  EXPECT_EQ(a.Testo(), QStringLiteral("?ód?   €"));
  TestoCompatto b = a;
  a.Imposta(QStringLiteral("altro"));
  EXPECT_EQ(b.Testo(), QStringLiteral("?ód?   €"));
  b = b;
  EXPECT_EQ(b.Testo(), QStringLiteral("?ód?   €"));
  EXPECT_TRUE(b.Proprio());

  // A text referred to stays where it is; a copy refers to the same bytes.
  std::vector<std::uint8_t> blocco(TestoCompatto::ByteMassimi(9) + TestoCompatto::MargineUscita);
  QByteArray byte = QByteArray("ab    cd ") + QByteArray(TestoCompatto::MargineTesto, '\0');
  const std::size_t n = TestoCompatto::Compatta(byte.data(), 9, blocco.data());
  TestoCompatto r;
  r.Riferisci(blocco.data());
  const TestoCompatto copia = r;
  EXPECT_FALSE(copia.Proprio());
  EXPECT_EQ(copia.ByteCompatti(), n);
  EXPECT_EQ(copia.Testo(), QStringLiteral("ab    cd "));
}

// --- The compact form, written each way this processor has.

// The stored bytes s, compacted the way via; the form.
QByteArray Compatto(TestoCompatto::Via via, const QByteArray& s) {
  QByteArray lavoro = s + QByteArray(TestoCompatto::MargineTesto, '\x7f');
  QByteArray forma(
      qsizetype(TestoCompatto::ByteMassimi(std::size_t(s.size())) + TestoCompatto::MargineUscita),
      '\0');
  const std::size_t n = TestoCompatto::CompattaCon(via, lavoro.data(), std::size_t(s.size()),
                                                   reinterpret_cast<std::uint8_t*>(forma.data()));
  forma.truncate(qsizetype(n));
  return forma;
}

// The stored bytes read back from a form (followed by what reading may read past it), the
// way via.
QByteArray Letti(const QByteArray& forma, int da = 0, int n = INT_MAX,
                 TestoCompatto::Via via = TestoCompatto::Via::Semplice) {
  const QByteArray letta = forma + QByteArray(TestoCompatto::MargineLettura, '\x55');
  TestoCompatto t;
  t.Riferisci(reinterpret_cast<const std::uint8_t*>(letta.constData()));
  QByteArray byte(std::min(n, std::max(t.Lunghezza() - da, 0)), '\0');
  byte.truncate(t.ByteParteCon(via, da, n, byte.data()));
  return byte;
}

std::vector<TestoCompatto::Via> VieDisponibili() {
  std::vector<TestoCompatto::Via> vie;
  for (auto via :
       {TestoCompatto::Via::Semplice, TestoCompatto::Via::Ssse3, TestoCompatto::Via::Avx512})
    if (TestoCompatto::ViaDisponibile(via)) vie.push_back(via);
  return vie;
}

QByteArray Spazi(int n) {
  return QByteArray(n, ' ');
}

// Stored records of every kind: blank or full, runs of every length at the start, the end
// and between bytes, across the 64-byte words the vector ways read, and every byte after
// none, one and two blanks.
std::vector<std::pair<std::string, QByteArray>> RecordDiOgniTipo() {
  std::vector<std::pair<std::string, QByteArray>> r;
  r.push_back({"vuoto", QByteArray()});
  r.push_back({"tutto spazi", Spazi(1524)});
  QByteArray pieno;
  for (int i = 0; i < 1524; ++i) pieno += char('0' + i % 75);
  r.push_back({"nessuno spazio", pieno});
  for (int k = 1; k <= 300; ++k) {
    r.push_back({"corsa in testa " + std::to_string(k), Spazi(k) + "Rossi"});
    r.push_back({"corsa in coda " + std::to_string(k), "Rossi" + Spazi(k)});
    r.push_back({"corsa tra campi " + std::to_string(k), "Rossi" + Spazi(k) + "Via Roma 1"});
  }
  for (int k : {65535, 65536, 70000})
    r.push_back({"corsa lunga " + std::to_string(k), "a" + Spazi(k) + "b"});
  for (int inizio = 0; inizio < 140; ++inizio)
    for (int k : {1, 2, 3, 28, 29, 30}) {
      QByteArray t = QByteArray(inizio, 'x') + Spazi(k) + QByteArray(200, 'y');
      r.push_back({"bordo " + std::to_string(inizio) + " " + std::to_string(k), t});
    }
  QByteArray ogniByte;
  for (int b = 0; b < 256; ++b) {
    ogniByte += char(b);
    ogniByte += ' ';
    ogniByte += char(b);
    ogniByte += "  ";
    ogniByte += char(b);
  }
  r.push_back({"ogni byte dopo zero, uno e due spazi", ogniByte});
  r.push_back({"ogni byte prima di uno spazio", ogniByte.mid(1) + ' '});
  const char controlli[] = "\x00\x01 \x1f  x\t\r\n ";
  r.push_back({"controlli", QByteArray(controlli, sizeof controlli - 1) + Spazi(40) + '\x00'});
  r.push_back(
      {"euro e accenti", QByteArray("Citt\xe0 \x80 10,00 perch\xe9 \xc8 N\xb0 \xff\xa0 \x7f")});
  return r;
}

TEST(TestoCompatto, EveryKindOfRecordReadsBackAndEveryWayWritesTheSameForm) {
  for (const auto& [nome, s] : RecordDiOgniTipo()) {
    SCOPED_TRACE(nome);
    const QByteArray semplice = Compatto(TestoCompatto::Via::Semplice, s);
    for (TestoCompatto::Via via : VieDisponibili()) {
      SCOPED_TRACE(int(via));
      ASSERT_EQ(Letti(semplice, 0, INT_MAX, via), s);
      ASSERT_EQ(Compatto(via, s).toHex().toStdString(), semplice.toHex().toStdString());
    }
  }
}

TEST(TestoCompatto, RandomStoredTextsReadBackInEveryWindowAndEveryWayAgrees) {
  std::mt19937 caso(4321);
  for (int prova = 0; prova < 3000; ++prova) {
    // Mostly blanks and letters in runs, with bytes of every value among them.
    QByteArray s;
    const int lunghezza = int(caso() % (prova % 10 == 0 ? 3000 : 400));
    while (s.size() < lunghezza) {
      const unsigned tipo = caso() % 10;
      const int corsa = int(caso() % (tipo == 0 ? 200 : 8)) + 1;
      for (int i = 0; i < corsa; ++i)
        s += tipo < 5 ? ' ' : tipo < 9 ? char('a' + caso() % 26) : char(caso() % 256);
    }
    SCOPED_TRACE(s.toHex().toStdString());
    const QByteArray semplice = Compatto(TestoCompatto::Via::Semplice, s);
    ASSERT_EQ(Letti(semplice), s);
    for (TestoCompatto::Via via : VieDisponibili())
      ASSERT_EQ(Compatto(via, s).toHex().toStdString(), semplice.toHex().toStdString());
    for (int k = 0; k < 20; ++k) {
      const int da = int(caso() % (s.size() + 2));
      const int n = int(caso() % 90);
      for (TestoCompatto::Via via : VieDisponibili())
        ASSERT_EQ(Letti(semplice, da, n, via), s.mid(da, n)) << da << " " << n << " " << int(via);
    }
  }
}

// The codes themselves, so that the form cannot change unnoticed.
TEST(TestoCompatto, FormsOfKnownTexts) {
  struct Caso {
    QByteArray testo;
    QByteArray forma;  // without the header
  };
  const Caso casi[] = {
      {"Rossi Mario", QByteArray("Rossi\xcd"
                                 "ario\x00",
                                 11)},
      {"a  b", QByteArray("a\x02"
                          "b\x00",
                          4)},
      {"a" + Spazi(28) + "b", QByteArray("a\x1c"
                                         "b\x00",
                                         4)},
      {"a" + Spazi(29) + "b", QByteArray("a\x1d\x00"
                                         "b\x00",
                                         5)},
      {"a" + Spazi(284) + "b", QByteArray("a\x1d\xff"
                                          "b\x00",
                                          5)},
      {"a" + Spazi(300) + "b", QByteArray("a\x1e\x2c\x01"
                                          "b\x00",
                                          6)},
      {"a" + Spazi(70000) + "b", QByteArray("a\x1f\x70\x11\x01\x00"
                                            "b\x00",
                                            8)},
      {" x   ", QByteArray("\xf8\x00", 2)},
      {"citt\xe0 \x80", QByteArray("citt\x80 \xa0\x80\x00", 9)},
      {"\x01 ~", QByteArray("\xa0\x01\xfe\x00", 4)},
      {Spazi(5), QByteArray("\x00", 1)},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo.left(20).toHex().toStdString());
    QByteArray intestazione;
    for (std::uint64_t v = std::uint64_t(c.testo.size());; v >>= 7) {
      intestazione += char(v >= 0x80 ? (v & 0x7F) | 0x80 : v);
      if (v < 0x80) break;
    }
    EXPECT_EQ(Compatto(TestoCompatto::Via::Semplice, c.testo).toHex().toStdString(),
              (intestazione + c.forma).toHex().toStdString());
  }
}

TEST(TestoCompatto, PaddedRecordsKeepLittleMoreThanTheirCharacters) {
  const QString testo = QStringLiteral("Rossi Mario") + Ripeti(u' ', 34) +
                        QStringLiteral("Via Roma 1") + Ripeti(u' ', 1479);
  TestoCompatto t;
  t.Imposta(testo);
  // The 18 characters that are not blanks, two bytes for the run of 34, two of header and
  // the end.
  EXPECT_EQ(t.ByteCompatti(), std::size_t(18 + 2 + 2 + 1));
  EXPECT_EQ(t.Lunghezza(), 1534);
  EXPECT_EQ(t.Testo(), testo);
}

// --- Searched texts.

struct CasoConfronto {
  const char* nome;
  QString campo;
  QString cercato;
};

// The comparisons as the string code made them.
bool Atteso(const QString& campo, const QString& cercato, TestoCercato::Modo modo,
            TestoCercato::Maiuscole maiuscole, bool pulito) {
  auto maiuscolo = [&](const QString& t) {
    switch (maiuscole) {
      case TestoCercato::Maiuscole::No:
        return t;
      case TestoCercato::Maiuscole::Carattere:
        return Maiuscolo(t);
      case TestoCercato::Maiuscole::Completo:
        return t.toUpper();
    }
    return t;
  };
  const QString c = maiuscolo(pulito ? PulisciTesto(campo) : campo);
  const QString t = maiuscolo(pulito ? PulisciTesto(cercato) : cercato);
  switch (modo) {
    case TestoCercato::Modo::Uguale:
      return pulito ? c == t : c == t.leftJustified(campo.size(), u' ');
    case TestoCercato::Modo::IniziaCon:
      return c.startsWith(t);
    case TestoCercato::Modo::Contiene:
      return c.contains(t);
  }
  return false;
}

TEST(TestoCercato, AgreesWithTheStringComparisons) {
  const std::vector<CasoConfronto> casi = {
      {"uguali", QStringLiteral("Rossi     "), QStringLiteral("Rossi")},
      {"lettere diverse", QStringLiteral("rossi     "), QStringLiteral("ROSSI")},
      {"spazi in testa", QStringLiteral("  Rossi   "), QStringLiteral(" rossi ")},
      {"prefisso", QStringLiteral("Rossini   "), QStringLiteral("Rossi")},
      {"nel mezzo", QStringLiteral("Via Roma 1"), QStringLiteral("roma")},
      {"tabulazione in coda", QStringLiteral("Rossi\t   "), QStringLiteral("Rossi")},
      {"spazio interno", QStringLiteral("Ro ssi    "), QStringLiteral("Rossi")},
      {"vuoto", QStringLiteral("          "), QString()},
      {"vuoto contro testo", QStringLiteral("          "), QStringLiteral("A")},
      {"testo piu lungo", QStringLiteral("Ros"), QStringLiteral("Rossi")},
      {"esse tedesca", QStringLiteral("Straße    "), QStringLiteral("STRASSE")},
      {"esse tedesca minuscola", QStringLiteral("straße    "), QStringLiteral("Straße")},
      {"y con dieresi", QStringLiteral("ÿ         "), QStringLiteral("Ÿ")},
      {"micro", QStringLiteral("5µm       "), QStringLiteral("5µM")},
      {"euro", QStringLiteral("€ 10      "), QStringLiteral("€ 10")},
      {"numerico", QStringLiteral("  12,50   "), QStringLiteral("12,50")},
      {"uguali senza spazi", QStringLiteral("Rossi"), QStringLiteral("Rossi")},
      {"accento dopo lettere uguali", QStringLiteral("Città     "), QStringLiteral("CITTÀ")},
      {"altro dopo il testo", QStringLiteral("Rossi x   "), QStringLiteral("Rossi")},
      {"campo pieno piu corto", QStringLiteral("Rossi"), QStringLiteral("Rossini")},
  };
  using M = TestoCercato::Modo;
  using U = TestoCercato::Maiuscole;
  for (const CasoConfronto& c : casi) {
    const QByteArray byte = platform::AWindows1252(c.campo);
    for (M modo : {M::Uguale, M::IniziaCon, M::Contiene}) {
      for (U maiuscole : {U::No, U::Carattere, U::Completo}) {
        for (bool pulito : {true, false}) {
          SCOPED_TRACE(std::string(c.nome) + " modo " + std::to_string(int(modo)) + " maiuscole " +
                       std::to_string(int(maiuscole)) + (pulito ? " pulito" : " intero"));
          const TestoCercato cercato(c.cercato, modo, maiuscole, pulito);
          EXPECT_EQ(cercato.Corrisponde(byte.constData(), int(byte.size())),
                    Atteso(c.campo, c.cercato, modo, maiuscole, pulito));
        }
      }
    }
  }
}

// Fields of elements compared as stored: the field cut short by the text reads as padded.
TEST(TestoCercato, FieldsOfElementsAreComparedAsStored) {
  RecArchivio* a = nullptr;
  CreaContestoArchivio(a);
  std::unique_ptr<RecArchivio> proprietario(a);
  a->Arita = 2;
  a->DatiCampi[1].InizioCampo = 1;
  a->DatiCampi[1].LunghCampo = 10;
  a->DatiCampi[2].InizioCampo = 11;
  a->DatiCampi[2].LunghCampo = 20;
  ELEM e;
  ImpostaTestoElemento(&e, QStringLiteral("C001      Penna"));
  using M = TestoCercato::Modo;
  using U = TestoCercato::Maiuscole;
  EXPECT_TRUE(CampoElementoCorrisponde(a, &e, 2, TestoCercato(QStringLiteral("penna"))));
  EXPECT_TRUE(CampoElementoCorrisponde(
      a, &e, 2, TestoCercato(QStringLiteral("PENNA"), M::Uguale, U::Completo, false)));
  EXPECT_FALSE(CampoElementoCorrisponde(
      a, &e, 2, TestoCercato(QStringLiteral("PEN"), M::Uguale, U::Completo, false)));
  EXPECT_TRUE(CampoElementoCorrisponde(
      a, &e, 2, TestoCercato(QStringLiteral("PEN"), M::IniziaCon, U::Completo, false)));
  EXPECT_TRUE(CampoElementoCorrisponde(a, &e, 1, TestoCercato(QStringLiteral("c001"))));
  EXPECT_FALSE(CampoElementoCorrisponde(a, &e, 3, TestoCercato(QString())));
  EXPECT_FALSE(CampoElementoCorrisponde(a, nullptr, 1, TestoCercato(QString())));
  char byte[20];
  EXPECT_EQ(ByteCampoElemento(a, &e, 2, byte), 5);
  EXPECT_EQ(QByteArray(byte, 5), QByteArray("Penna"));
}

// --- Texts searched in whole records.

// The record text as the search over all fields compares it: every character upper-cased on
// its own, and only the ASCII letters and digits with soloLettereCifre.
QString RecordComparabile(const QString& testo, bool soloLettereCifre) {
  QString r;
  for (const QChar c : testo) {
    const bool alfanumerico = c.unicode() < 128 && c.isLetterOrNumber();
    if (!soloLettereCifre || alfanumerico) r += c.toUpper();
  }
  return r;
}

// Records of fields with blanks, accented letters, the euro sign, empty fields and a field
// at the record's end, and long runs of blanks; searched for every piece of them (as typed,
// upper-cased by the search) and for texts that are not there.
TEST(TestoCercatoNelRecord, AgreesWithTheSearchOfTheRecordString) {
  std::vector<CasoTesto> record = TestiProva();
  const QString vuoto10 = Ripeti(u' ', 10);
  record.push_back({"campi", QStringLiteral("Città di Castello  ") + vuoto10 +
                                 QStringLiteral("Via Roma 12") + Ripeti(u' ', 40) +
                                 QStringLiteral("€ 1.234,50") + vuoto10 + QStringLiteral("CAFÉ")});
  record.push_back({"campo pieno in coda", Ripeti(u' ', 60) + QStringLiteral("Straße µ ÿ ß")});
  record.push_back({"tabulazioni e segni", QStringLiteral("a\tb\x1C  A-B/C  ä Ä å") + vuoto10});
  record.push_back({"campi vuoti e corse", QStringLiteral("X") + Ripeti(u' ', 500) +
                                               QStringLiteral("Y  Z") + Ripeti(u' ', 70)});
  const QString altri[] = {QString(),
                           QStringLiteral("X    Y"),
                           QStringLiteral("Y  Z "),
                           QStringLiteral("ROMA 12"),
                           QStringLiteral("ROMA12"),
                           QStringLiteral("CASTELLOVIA"),
                           QStringLiteral("€ 1.234"),
                           QStringLiteral("STRASSE"),
                           QStringLiteral("ŸŸ"),
                           QStringLiteral("ÀÉ"),
                           QStringLiteral("\u4E2D"),
                           QStringLiteral("KKKKZ"),
                           QStringLiteral("K   Z")};
  for (const CasoTesto& c : record) {
    TestoCompatto t;
    t.Imposta(c.testo);
    const QString testo = t.Testo();
    // Pieces from a few places, of a few lengths, across the fields and their blanks.
    std::vector<QString> cercati(std::begin(altri), std::end(altri));
    for (int da = 0; da < testo.size(); da += std::max<qsizetype>(1, testo.size() / 23))
      for (int n : {1, 2, 5, 13, 40})
        if (da + n <= testo.size()) cercati.push_back(testo.mid(da, n).toUpper());
    for (const QString& cercato : cercati) {
      for (bool soloLettereCifre : {false, true}) {
        SCOPED_TRACE(std::string(c.nome) + " \"" + cercato.toStdString() + "\"" +
                     (soloLettereCifre ? " solo lettere e cifre" : ""));
        const QString comeCercato = soloLettereCifre ? RecordComparabile(cercato, true) : cercato;
        EXPECT_EQ(TestoCercatoNelRecord(comeCercato, soloLettereCifre).TrovatoIn(t),
                  RecordComparabile(testo, soloLettereCifre).contains(comeCercato));
        // A text with something other than letters and digits is never among them.
        if (soloLettereCifre && cercato != comeCercato && !comeCercato.isEmpty())
          EXPECT_FALSE(TestoCercatoNelRecord(cercato, true).TrovatoIn(t));
      }
    }
  }
  ELEM e;
  ImpostaTestoElemento(&e, QStringLiteral("C001      Penna blu"));
  EXPECT_TRUE(TestoElementoContiene(&e, TestoCercatoNelRecord(u"C001 ", false)));
  EXPECT_TRUE(TestoElementoContiene(&e, TestoCercatoNelRecord(u"C001PENNA", true)));
  EXPECT_FALSE(TestoElementoContiene(&e, TestoCercatoNelRecord(u"C001 PENNA", false)));
  EXPECT_FALSE(TestoElementoContiene(nullptr, TestoCercatoNelRecord(u"C", false)));
}

// Texts of ASCII characters with short runs of blanks are looked for in the compact bytes
// themselves. Records whose long codes carry counts and escaped bytes that read like those
// characters (a run of 94 blanks counts 0x41, "A"; an escaped "Á" is 0xC1, " A"; a run of 29
// counts 0, as the end does; the control bytes 0x1D..0x1F open long codes) must give the
// same answer as the record string, at the record's start, end and across a block of 32.
TEST(TestoCercatoNelRecord, SearchesTheCompactBytesAsTheRecordString) {
  const QString ingannevoli[] = {
      Ripeti(u' ', 94),  Ripeti(u' ', 29), Ripeti(u' ', 541), QStringLiteral("\u00C1"),
      QStringLiteral("\u00C1B"), QString(QChar(0x1D)), QString(QChar(0x1E)) + QStringLiteral("A"),
      QString(QChar(0x1F)), QString(QChar(0)),    QStringLiteral("\u00E0"),
      QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("a"), QStringLiteral("B"),
      QStringLiteral("ab"), QStringLiteral(" ab c"), QStringLiteral("Z"), QStringLiteral("1")};
  const QString cercati[] = {QStringLiteral("A"),     QStringLiteral("AB"),
                             QStringLiteral("A B"),   QStringLiteral("AB C"),
                             QStringLiteral("B  A"),  QStringLiteral("AB  C"),
                             QStringLiteral("ZAB"),   QStringLiteral("1A"),
                             QStringLiteral("ABABAB"), QStringLiteral("A ZB 1")};
  std::mt19937 caso(28);
  for (int prova = 0; prova < 3000; ++prova) {
    QString testo;
    const int pezzi = int(caso() % 12);
    for (int i = 0; i < pezzi; ++i)
      testo += ingannevoli[caso() % std::size(ingannevoli)];
    TestoCompatto t;
    t.Imposta(testo);
    const QString comeLetto = t.Testo();
    for (const QString& cercato : cercati) {
      const TestoCercatoNelRecord r(cercato, false);
      ASSERT_TRUE(r.Diretto()) << cercato.toStdString();
      const bool atteso = RecordComparabile(comeLetto, false).contains(cercato);
      ASSERT_EQ(r.TrovatoIn(t), atteso)
          << "\"" << cercato.toStdString() << "\" in \"" << comeLetto.toStdString() << "\"";
    }
  }
  // Texts with a blank at an end, a long run or other characters are searched expanded.
  for (const QString& altro : {QStringLiteral(" A"), QStringLiteral("A "),
                               QStringLiteral("A") + Ripeti(u' ', 29) + QStringLiteral("B"),
                               QStringLiteral("\u00C0")})
    EXPECT_FALSE(TestoCercatoNelRecord(altro, false).Diretto()) << altro.toStdString();
  EXPECT_FALSE(TestoCercatoNelRecord(u"AB", true).Diretto());
}

// Keeping only letters and digits, the search filters the compact bytes when the processor
// can: it must answer as expanding the record does, for records of every kind of code (runs
// of every length, escaped bytes, accented letters, blanks joined to a byte, counts and
// escaped bytes that read like letters, digits, the end or long codes) at every alignment,
// made by Imposta and written code by code (escaped letters and digits too, which Imposta
// never writes), and for needles of 1 to 8 classes, found and not.
TEST(TestoCercatoNelRecord, FilteringLettersAndDigitsAgreesWithExpanding) {
  if (!FiltroLettereCifreDisponibile())
    GTEST_SKIP() << "the processor lacks the vector instructions of the filter";
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  std::mt19937 caso(2828);
  const auto a = [&](int n) { return int(caso() % unsigned(n)); };
  // The letters and digits of a record (upper case) as expanding keeps them.
  const auto classi = [](const QString& testo) {
    QString r;
    for (const QChar c : testo)
      if (c.unicode() < 128 && c.isLetterOrNumber()) r += c.toUpper();
    return r;
  };
  const QString pezzi[] = {QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("7"),
                           QStringLiteral("Roma"), QStringLiteral(" x9"), QStringLiteral("à"),
                           QStringLiteral("È"), QStringLiteral("\u00C1"), QStringLiteral("ÿ"),
                           QStringLiteral("€"), QStringLiteral("ß"), QStringLiteral("-./"),
                           QString(QChar(0)), QString(QChar(0x1D)), QString(QChar(0x1E)),
                           QString(QChar(0x1F)), QString(QChar(0x7F)), QStringLiteral("\t"),
                           QStringLiteral("µ"), QStringLiteral(" @[`{")};
  const int corse[] = {1, 2, 3, 28, 29, 30, 29 + 0x41, 29 + 0x1D, 284, 285, 0x4130, 0x1D00,
                       65535, 65536 + 0x41};
  const auto ago = [&](const QString& dove) {
    const int m = 1 + a(8);
    if (dove.size() >= m && a(4) != 0) return dove.mid(a(int(dove.size()) - m + 1), m);
    QString r;
    for (int i = 0; i < m; ++i) r += QChar(u"AB0ROMZ79X"[a(10)]);
    return r;
  };
  int trovati = 0;
  int prove = 0;
  const auto confronta = [&](const TestoCompatto& t, const QString& dove, const char* come) {
    for (int k = 0; k < 12; ++k) {
      const QString cercato = ago(dove);
      const TestoCercatoNelRecord r(cercato, true);
      UsaFiltroLettereCifre(false);
      const bool atteso = r.TrovatoIn(t);
      UsaFiltroLettereCifre(true);
      ASSERT_EQ(r.TrovatoIn(t), atteso)
          << come << " \"" << cercato.toStdString() << "\" in \"" << dove.toStdString() << "\"";
      ASSERT_EQ(atteso, dove.contains(cercato)) << come;
      trovati += atteso;
      ++prove;
    }
  };
  for (int prova = 0; prova < 4000; ++prova) {
    QString testo;
    const int n = a(prova % 10 == 0 ? 120 : 16);
    for (int i = 0; i < n; ++i)
      testo += a(3) == 0 ? Ripeti(u' ', corse[a(int(std::size(corse)) - (a(20) == 0 ? 0 : 3))])
                         : pezzi[a(int(std::size(pezzi)))];
    TestoCompatto t;
    t.Imposta(testo);
    confronta(t, classi(t.Testo()), "Imposta");
  }
  // Codes written one by one, at every even offset from a 64-byte boundary: each code with
  // the letters and digits it gives and its characters.
  std::vector<std::uint8_t> memoria(4096 + 128);
  for (int prova = 0; prova < 4000; ++prova) {
    std::vector<std::uint8_t> codici;
    QString dove;
    std::uint64_t caratteri = 0;
    const int n = a(prova % 10 == 0 ? 600 : 40);
    for (int i = 0; i < n; ++i) {
      switch (a(7)) {
        case 0: {  // a one-byte code 0x01..0x7F or 0x80..0xFF, not the escape or a long code
          std::uint8_t c = std::uint8_t(1 + a(255));
          if (c == Fuga_ || (c >= 0x1D && c <= 0x1F)) c = 'q';
          codici.push_back(c);
          const int basso = c & 0x7F;
          if (c < 0x1D) {
            caratteri += c;
          } else if (c < 0x80 || c > 0xA0) {
            caratteri += c > 0xA0 ? 2 : 1;
            if (QChar(basso).isLetterOrNumber()) dove += QChar(basso).toUpper();
          } else {
            caratteri += 1;
          }
          break;
        }
        case 1: {  // the escape and any byte
          const auto b = std::uint8_t(a(256));
          codici.push_back(0xA0);
          codici.push_back(b);
          caratteri += 1;
          if (b < 0x80 && QChar(b).isLetterOrNumber()) dove += QChar(b).toUpper();
          break;
        }
        case 2: {  // a run of 29..284 blanks, its count any byte
          const auto b = std::uint8_t(a(256));
          codici.insert(codici.end(), {0x1D, b});
          caratteri += 29 + b;
          break;
        }
        case 3: {
          const auto b0 = std::uint8_t(a(256));
          const auto b1 = std::uint8_t(a(3) == 0 ? 0 : a(256));
          codici.insert(codici.end(), {0x1E, b0, b1});
          caratteri += b0 + 256u * b1;
          break;
        }
        case 4: {  // mostly a sign; now and then a run of more than 65535 blanks, the only
                   // runs the four-byte count is written for (a byte 0x1F in a shorter text
                   // is always a count)
          if (a(8) != 0) {
            codici.push_back('-');
            caratteri += 1;
            break;
          }
          const auto b0 = std::uint8_t(a(256));
          const auto b1 = std::uint8_t(a(256));
          codici.insert(codici.end(), {0x1F, b0, b1, 1, 0});
          caratteri += 65536u + b0 + 256u * b1;
          break;
        }
        default: {  // letters and digits, joined to a blank or not
          const auto c = std::uint8_t(u8"aZ09mRx"[a(7)]);
          codici.push_back(a(2) == 0 ? c : std::uint8_t(c | 0x80));
          caratteri += codici.back() > 0x80 ? 2 : 1;
          dove += QChar(c).toUpper();
          break;
        }
      }
    }
    codici.push_back(0);
    std::vector<std::uint8_t> dati;
    for (std::uint64_t v = caratteri + std::uint64_t(a(3));; v >>= 7) {
      dati.push_back(std::uint8_t((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
      if (v < 0x80) break;
    }
    dati.insert(dati.end(), codici.begin(), codici.end());
    const std::size_t spostamento = std::size_t(2 * a(32));
    if (memoria.size() < spostamento + dati.size() + 256)
      memoria.resize(spostamento + dati.size() + 256);
    auto* base = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(memoria.data()) + 63) & ~std::uintptr_t(63));
    std::fill(base, base + 64, std::uint8_t(a(256)));  // what lies before the text
    std::memcpy(base + spostamento, dati.data(), dati.size());
    std::fill(base + spostamento + dati.size(), base + spostamento + dati.size() + 16,
              std::uint8_t(a(256)));  // and after it
    TestoCompatto t;
    t.Riferisci(base + spostamento);
    confronta(t, dove, "codici");
  }
  EXPECT_GT(trovati, prove / 4);
  EXPECT_LT(trovati, prove - prove / 4);
}

// Both ways of the search over all fields (the vector instructions' and the plain ones) must
// answer as a plain search of the record's stored bytes, each decoded and upper-cased on its
// own (and with soloLettereCifre only its ASCII letters and digits kept): records of words,
// separators, accented and other high bytes, control bytes and runs of blanks of every kind
// of code (counts that read as letters, as the end or as long codes), each placed at every
// even offset from a 64-byte boundary, so that codes cross blocks; needles taken from the
// record (at its start, end, across fields and runs of blanks) or made up, and the empty one.
TEST(TestoCercatoNelRecord, EveryWayAgreesWithAPlainSearchOfTheFoldedBytes) {
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  std::mt19937 caso(5656);
  const auto a = [&](int n) { return int(caso() % unsigned(n)); };
  const QByteArray pezzi[] = {"Rossi",  "Bianchi", "Via Roma 12", "Bologna", "IT01234567890",
                              "s.r.l.", "'",       "-",           "/",       "A",
                              "z",      "9",       " ",           "  ",      "\xE0",
                              "\xC8",   "\xC1",    "\xFF",        "\x9F",    "\xDF",
                              "\xB5",   "\x80",    "\xE7",        "\t",      QByteArray(1, '\0'),
                              "\x1D",   "\x1E",    "\x1F",        "\x7F",    "perch\xE9"};
  const int corse[] = {3,         28,  29,  30,     29 + 0x1D, 29 + 0x41,   29 + 0xA0,
                       29 + 0xC1, 284, 285, 0x4100, 0x1D1D,    65536 + 0x41};
  // The record as the plain search sees it.
  const auto piegato = [](const QByteArray& byte, int lunghezza, bool soloLettereCifre) {
    QString r;
    for (int i = 0; i < lunghezza; ++i) {
      const QChar c(i < byte.size() ? platform::CarattereWindows1252(std::uint8_t(byte[i])) : u' ');
      if (!soloLettereCifre || (c.unicode() < 128 && c.isLetterOrNumber())) r += c.toUpper();
    }
    return r;
  };
  std::vector<std::uint8_t> memoria(1 << 18);
  auto* base = reinterpret_cast<std::uint8_t*>(
      (reinterpret_cast<std::uintptr_t>(memoria.data()) + 63) & ~std::uintptr_t(63));
  int trovati = 0;
  int prove = 0;
  for (int prova = 0; prova < 1500; ++prova) {
    QByteArray byte;
    const int n = a(prova % 8 == 0 ? 80 : 14);
    for (int i = 0; i < n; ++i)
      byte += a(4) == 0 ? QByteArray(corse[a(int(std::size(corse)) - (a(10) == 0 ? 0 : 1))], ' ')
                        : pezzi[a(int(std::size(pezzi)))];
    TestoCompatto proprio;
    proprio.ImpostaByte(byte.constData(), std::size_t(byte.size()));
    const int lunghezza = proprio.Lunghezza();
    const std::string_view compatto = proprio.Compatto();
    for (const bool soloLettereCifre : {false, true}) {
      const QString dove = piegato(byte, lunghezza, soloLettereCifre);
      std::vector<QString> aghi = {QString(), dove.right(1 + a(6)), dove.left(1 + a(6))};
      for (int k = 0; k < 10; ++k) {
        const int m = 1 + a(k < 8 ? 12 : 70);
        if (dove.size() >= m && a(3) != 0) {
          aghi.push_back(dove.mid(a(int(dove.size()) - m + 1), m));
        } else {
          QString r;
          for (int i = 0; i < m; ++i) r += QChar(u"ROSI 9AZ"[a(8)]);
          aghi.push_back(r);
        }
      }
      for (const QString& ago : aghi) {
        const TestoCercatoNelRecord cercato(ago, soloLettereCifre);
        const bool atteso =
            std::search(dove.begin(), dove.end(), ago.begin(), ago.end()) != dove.end() ||
            ago.isEmpty();
        const int spostamento = 2 * a(32);
        std::memcpy(base + spostamento, compatto.data(), compatto.size());
        std::fill(base + spostamento + compatto.size(), base + spostamento + compatto.size() + 64,
                  std::uint8_t(a(256)));  // what lies after the text
        TestoCompatto riferito;           // an empty text has no compact form to refer to
        if (!compatto.empty()) riferito.Riferisci(base + spostamento);
        for (const bool vettori : {true, false}) {
          UsaFiltroLettereCifre(vettori);
          for (const TestoCompatto* t : {&proprio, &riferito})
            ASSERT_EQ(cercato.TrovatoIn(*t), atteso)
                << "\"" << ago.toStdString() << "\" in \"" << dove.toStdString() << "\""
                << (soloLettereCifre ? " solo lettere e cifre" : "") << (vettori ? " vettori" : "")
                << " spostamento " << spostamento << " codici "
                << QByteArray(compatto.data(), qsizetype(compatto.size())).toHex().toStdString();
        }
        trovati += atteso;
        ++prove;
      }
    }
  }
  EXPECT_GT(trovati, prove / 4);
  EXPECT_LT(trovati, prove - prove / 4);
}

// --- Elements of a load.

class ElementiCaricatiTest : public test::ArchivioTest {};

// Every element of a load reads the text of its record as the record file's reader gives it,
// whatever its blanks and bytes (control bytes, the euro sign and the other high bytes
// among them); a changed element keeps its own copy; LiberaElementi also deletes elements
// made with new and linked after the loaded ones.
TEST_F(ElementiCaricatiTest, ElementsReadTheirRecordsTextsAndChangedOnesKeepTheirOwn) {
  std::vector<test::RecordProva> record;
  for (int i = 1; i <= 300; ++i) {
    QString nome;
    for (int k = 0; k < i % 30; ++k)
      nome += (i + k) % 4 == 0
                  ? QChar(u' ')
                  : QChar(platform::CarattereWindows1252(std::uint8_t(1 + (i * 7 + k) % 255)));
    record.push_back({i, i % 17 == 0 ? 'A' : 'R', QString::number(i), nome});
  }
  CreaArchivioProva(QStringLiteral("PROVA"), record);
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, QStringLiteral("PROVA"), false, false));
  const QByteArray dati = Leggi(QStringLiteral("PROVA.A1R"));
  const int dimensione = DimensioneRecord(test::ClasseProva);
  int vivi = 0;
  for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++vivi) {
    std::int32_t codice = 0;
    char stato = 0;
    QString atteso;
    bool errate = false;
    ASSERT_TRUE(ScomponiRecordArchivio(test::ClasseProva,
                                       dati.mid(e->NUM_REC * dimensione, dimensione), codice, stato,
                                       atteso, errate));
    ASSERT_EQ(TestoElemento(e), atteso) << e->NUM_REC;
    EXPECT_EQ(e->CodiceInt, codice);
    EXPECT_FALSE(e->TestoMemorizzato().Proprio());
  }
  EXPECT_EQ(vivi, 300 - 300 / 17);

  ELEM* primo = a->PE;
  ImpostaTestoElemento(primo, QStringLiteral("cambiato"));
  EXPECT_TRUE(primo->TestoMemorizzato().Proprio());
  EXPECT_EQ(LeggiCampoElemento(a.p, primo, 1), QStringLiteral("cambiato"));

  auto* aggiunto = new ELEM();
  ImpostaTestoElemento(aggiunto, QStringLiteral("nuovo"));
  ELEM* ultimo = UltimoElemento(a->PE);
  ultimo->Psucc = aggiunto;
  aggiunto->Pprec = ultimo;
  LiberaElementi(a.p);  // no leak and no double free under the sanitizers
  EXPECT_EQ(a->PE, nullptr);
  EXPECT_EQ(a->Blocco, nullptr);
}

// The search over all fields of a loaded list must keep exactly the elements whose record text
// holds the value (upper-cased; with only letters and digits, those of both), over the whole list
// and within a narrowed one, with a changed element (its own text, its old one still in the block),
// a removed one and a list reordered.
TEST_F(ElementiCaricatiTest, TheSearchOverAllFieldsOfALoadKeepsWhatTheRecordStringsHold) {
  std::mt19937 caso(77);
  const char* const parole[] = {"via",    "Roma",  "99",    "Milano", "12",
                                "s.r.l.", "Città", "ROSSI", "a",      "x9"};
  std::vector<test::RecordProva> record;
  for (int i = 1; i <= 600; ++i) {
    QString nome;
    for (int k = int(caso() % 6); k > 0; --k)
      nome += QString::fromUtf8(parole[caso() % std::size(parole)]) +
              QString(int(caso() % 3), QLatin1Char(' '));
    record.push_back({i, i % 53 == 0 ? 'A' : 'R', QStringLiteral("C%1").arg(i * 7 % 1000), nome});
  }
  CreaArchivioProva(QStringLiteral("PROVA"), record);
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, QStringLiteral("PROVA"), false, false));
  ImpostaTestoElemento(a->PE->Psucc->Psucc, QStringLiteral("C3        via roma 99 cambiato"));
  ELEM* tolto = a->PE->Psucc->Psucc->Psucc;  // out of the list, its text still in the block
  tolto->Pprec->Psucc = tolto->Psucc;
  tolto->Psucc->Pprec = tolto->Pprec;
  tolto->Pprec = tolto->Psucc = nullptr;
  const auto verifica = [&](const char* come) {
    for (const char* valore :
         {"via roma 99", "roma 99", "ROMA", "12", "C7", "99a", "lano1", "s.r.l.", "zz", "a", "9"}) {
      for (const bool soloLettere : {false, true}) {
        for (const bool intero : {true, false}) {
          SCOPED_TRACE(std::string(come) + " \"" + valore + "\"" + (soloLettere ? " lettere" : "") +
                       (intero ? "" : " ristretta"));
          std::vector<bool> prima;
          int i = 0;
          for (ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++i) {
            e->ValidoGrd = intero || i % 3 != 0;
            prima.push_back(e->ValidoGrd);
          }
          CondizioneRicerca c;
          c.indice = 1;
          c.valore = QString::fromUtf8(valore);
          c.posizione = 1;
          c.tuttiCampi = true;
          c.soloLettere = soloLettere;
          const int trovati = RicercaCondizione(a.p, c, intero, true, false);
          const QString cercato = RecordComparabile(c.valore.trimmed(), soloLettere);
          int attesi = 0;
          i = 0;
          for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc, ++i) {
            const bool atteso = prima[std::size_t(i)] &&
                                RecordComparabile(TestoElemento(e), soloLettere).contains(cercato);
            ASSERT_EQ(e->ValidoGrd, atteso) << i << " " << TestoElemento(e).toStdString();
            attesi += atteso;
          }
          EXPECT_EQ(trovati, attesi);
        }
      }
    }
  };
  verifica("in ordine");
  // The list reversed: the texts come in the opposite order of the block's.
  ELEM* rovescio = nullptr;
  for (ELEM* e = a->PE; e != nullptr;) {
    ELEM* dopo = e->Psucc;
    e->Psucc = rovescio;
    e->Pprec = dopo;
    rovescio = e;
    e = dopo;
  }
  a->PE = rovescio;
  verifica("rovesciata");
  // Two runs that overlap in the block: every other element, then the rest.
  std::vector<ELEM*> elementi;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) elementi.insert(elementi.begin(), e);
  std::vector<ELEM*> alterni;
  for (int resto : {0, 1})
    for (std::size_t k = std::size_t(resto); k < elementi.size(); k += 2)
      alterni.push_back(elementi[k]);
  ELEM* precedente = nullptr;
  for (ELEM* e : alterni) {
    e->Pprec = precedente;
    (precedente ? precedente->Psucc : a->PE) = e;
    precedente = e;
  }
  precedente->Psucc = nullptr;
  verifica("alterna");
  // tolto stays one of the block's elements: the block's end destroys it.
}

}  // namespace
}  // namespace qo
