/*
 * Checks the controls on VAT numbers, fiscal codes and EAN codes, plus the text transforms and
 * small helpers beside them, against results obtained without the code under test. Most
 * check-digit tests take a list of prefixes, append the character given by a reference function
 * here and expect acceptance, then alter the last character with CambiaUltimo and expect refusal.
 * The transforms run over tables of input, type and expected text. The final test uses a fixture
 * because it reads the messages the code shows the user.
 */
#include "registry/values/value_checks.h"

#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <map>

namespace qo {
namespace {

// --- Reference check digits, written from the published rules independently of the code.

// Partita IVA: the Luhn rule on the first ten digits; the digits in the 2nd, 4th, ... place
// are doubled and 9 is subtracted when the double exceeds 9.
QChar CifraLuhnPartitaIva(const QString& dieci) {
  // Index i counts from 0, so the odd values of i are the even places. For "0074311015" the plain
  // digits give 0+7+3+1+1 = 12 and the doubled ones 0+8+2+0+1 = 11; the sum 23 gives check digit
  // 7.
  int s = 0;
  for (int i = 0; i < 10; ++i) {
    int d = dieci.at(i).digitValue();
    if (i % 2 == 1) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    s += d;
  }
  // The outer % 10 turns 10 into 0 when the sum is already a multiple of ten; without it the
  // result would be the character after '9'.
  return QChar('0' + (10 - s % 10) % 10);
}

// Codice fiscale: the published conversion tables of the odd and even characters.
QChar CarattereCodFiscPubblicato(const QString& quindici) {
  // Lookups use at(), which throws on a missing key, so the fifteen characters must be digits or
  // capital letters.
  static const std::map<QChar, int> dispari = {
      {'0', 1},  {'1', 0},  {'2', 5},  {'3', 7},  {'4', 9},  {'5', 13}, {'6', 15}, {'7', 17},
      {'8', 19}, {'9', 21}, {'A', 1},  {'B', 0},  {'C', 5},  {'D', 7},  {'E', 9},  {'F', 13},
      {'G', 15}, {'H', 17}, {'I', 19}, {'J', 21}, {'K', 2},  {'L', 4},  {'M', 18}, {'N', 20},
      {'O', 11}, {'P', 3},  {'Q', 6},  {'R', 8},  {'S', 12}, {'T', 14}, {'U', 16}, {'V', 10},
      {'W', 22}, {'X', 25}, {'Y', 24}, {'Z', 23}};
  // For "RSSMRA85T10A562" the odd positions add up to 80 and the even ones to 42; 122 % 26 = 18,
  // the letter S.
  int s = 0;
  for (int i = 0; i < 15; ++i) {
    const QChar c = quindici.at(i);
    const int pari = c.isDigit() ? c.digitValue() : c.unicode() - 'A';
    s += (i % 2 == 0) ? dispari.at(c) : pari;  // first character is position 1 (odd)
  }
  return QChar('A' + s % 26);
}

// GS1: from the rightmost data digit leftwards the weights are 3, 1, 3, 1, ...
QChar CifraGs1(const QString& dati) {
  int s = 0;
  // Weights are anchored at the right end, so one loop serves both 7 and 12 data digits. "5012345"
  // gives 15+4+9+2+3+0+15 = 48, hence check digit 2.
  int peso = 3;
  for (int i = dati.size() - 1; i >= 0; --i) {
    s += peso * dati.at(i).digitValue();
    peso = 4 - peso;
  }
  return QChar('0' + (10 - s % 10) % 10);
}

// Moves the last character to the next of its kind, with 9 going to 0 and Z to A, so the code
// keeps its shape and only the check character is wrong. The text must not be empty, since back()
// needs a character.
QString CambiaUltimo(const QString& t) {
  QString r = t;
  const QChar c = r.back();
  r.back() = c.isDigit() ? QChar('0' + (c.digitValue() + 1) % 10)
                         : QChar(c == QLatin1Char('Z') ? 'A' : c.unicode() + 1);
  return r;
}

TEST(ControlliValoriTest, PartitaIvaAgreesWithLuhnOnRealLookingNumbers) {
  // First ten digits: seven of number, three of office (001-100, 120, 121, 888, 999).
  const char* prefissi[] = {"0074311015", "1234567001", "0211665012", "0147512003",
                            "0765432098", "0000001100", "1111111120", "2222222121",
                            "3333333888", "4444444999", "9876543057", "0505050066"};
  for (const char* p : prefissi) {
    const QString dieci = QString::fromLatin1(p);
    const QString piva = dieci + CifraLuhnPartitaIva(dieci);
    SCOPED_TRACE(piva.toStdString());
    EXPECT_TRUE(ControllaCifraPartitaIva(piva));
    EXPECT_TRUE(ControllaPartitaIva(piva));
    EXPECT_TRUE(ControllaPartitaIva(QStringLiteral("IT") + piva));
    // Lower-case country, outer blanks and a blank inside the number must all be tolerated by the
    // full check.
    EXPECT_TRUE(ControllaPartitaIva(QStringLiteral(" it ") + piva.left(5) + " " + piva.mid(5)));
    // Ten given digits admit a single check digit, so any other last digit has to fail.
    EXPECT_FALSE(ControllaCifraPartitaIva(CambiaUltimo(piva)));
    EXPECT_FALSE(ControllaPartitaIva(CambiaUltimo(piva)));
    EXPECT_FALSE(ControllaPartitaIva(QStringLiteral("IT") + CambiaUltimo(piva)));
  }
}

TEST(ControlliValoriTest, PartitaIvaOfficeCodesAndShapes) {
  // The check digit is right in each number, so a refusal can come only from the office code. The
  // values lie just outside the accepted ones (000, 101, 122, 887) or well between them (500).
  for (const char* ufficio : {"000", "101", "122", "500", "887"}) {
    const QString dieci = QStringLiteral("1234567") + QLatin1String(ufficio);
    const QString piva = dieci + CifraLuhnPartitaIva(dieci);
    SCOPED_TRACE(piva.toStdString());
    EXPECT_TRUE(ControllaCifraPartitaIva(piva));
    EXPECT_FALSE(ControllaUfficioPartitaIva(piva));
    EXPECT_FALSE(ControllaPartitaIva(piva));
  }
  EXPECT_FALSE(ControllaPartitaIva(QString()));  // blank passes the digit, not the office
  EXPECT_TRUE(ControllaCifraPartitaIva(QString()));
  // The joined text has 13 characters and letters after the country, yet it passes: the Italian
  // digit and office rules are not applied to it.
  EXPECT_TRUE(ControllaPartitaIva(QStringLiteral("DE1ABCDEFGHI") + "J"));  // foreign
  EXPECT_FALSE(ControllaPartitaIva(QStringLiteral("DE123456789")));        // 11 chars: Italian
  EXPECT_FALSE(ControllaPartitaIva(QStringLiteral("0074311015")));         // 10 digits
  EXPECT_FALSE(ControllaCifraPartitaIva(QStringLiteral("0074311015A")));
}

TEST(ControlliValoriTest, DividiPartitaIva) {
  // The third argument of DividiPartitaIva is the country used when the text does not start with
  // two letters followed by digits alone. An empty rest still counts as a country, as "FR" shows;
  // blanks are dropped and a recognised country is put in capitals.
  struct Caso {
    const char* testo;
    const char* paese;
    const char* numero;
  } casi[] = {
      {"IT00743110157", "IT", "00743110157"},
      {"de 123 456 789", "DE", "123456789"},
      {"00743110157", "SM", "00743110157"},
      {"ESX1234567", "SM", "ESX1234567"},  // rest after two letters is not all digits
      {"esX12 34", "SM", "esX1234"},       // typed case kept
      {"FR", "FR", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    QString paese, numero;
    DividiPartitaIva(QString::fromLatin1(c.testo), QStringLiteral("SM"), paese, numero);
    EXPECT_EQ(paese, QLatin1String(c.paese));
    EXPECT_EQ(numero, QLatin1String(c.numero));
  }
}

TEST(ControlliValoriTest, CodiceFiscaleAgreesWithPublishedTables) {
  // Besides ordinary codes the list holds the two extremes, all Z and 9 and all A and 0, which
  // reach both ends of the conversion tables.
  const char* primi15[] = {"RSSMRA85T10A562", "BNCGLI90A41F205", "VRDLGU72C15H501",
                           "NRELRA01E58L219", "FRRMTT65P22D612", "CLMSFN80L70G273",
                           "ZZZZZZ99Z99Z999", "AAAAAA00A00A000", "MRNPLA47R12Z404"};
  for (const char* p : primi15) {
    const QString q = QString::fromLatin1(p);
    const QString cf = q + CarattereCodFiscPubblicato(q);
    SCOPED_TRACE(cf.toStdString());
    EXPECT_EQ(CarattereControlloCodFisc(q), CarattereCodFiscPubblicato(q));
    EXPECT_TRUE(ControllaCodiceFiscale(cf));
    EXPECT_FALSE(ControllaCodiceFiscale(CambiaUltimo(cf)));
    // Lower case and blanks: only the cleaning variant accepts them.
    const QString scritto = cf.left(6).toLower() + " " + cf.mid(6).toLower();
    EXPECT_FALSE(ControllaCodiceFiscale(scritto));
    EXPECT_TRUE(ControllaCodiceFiscalePulito(scritto));
  }
  EXPECT_TRUE(ControllaCodiceFiscale(QStringLiteral("RSSMRA85T10A562S")));  // well known
  // The asterisk stands for "no check character": it comes back for a wrong length, for blanks,
  // for lower case and for punctuation.
  EXPECT_EQ(CarattereControlloCodFisc(QStringLiteral("RSSMRA85T10A56")), QChar('*'));
  EXPECT_EQ(CarattereControlloCodFisc(QStringLiteral("   ")), QChar('*'));
  EXPECT_EQ(CarattereControlloCodFisc(QStringLiteral("rssmra85t10a562")), QChar('*'));
  EXPECT_EQ(CarattereControlloCodFisc(QStringLiteral("RSSMRA85T10A56-")), QChar('*'));
  EXPECT_FALSE(ControllaCodiceFiscale(QStringLiteral("RSSMRA85T10A562S ")));  // 17 chars
}

// A character that is neither a letter nor a digit among the first fifteen gives no check
// character ("*"): a code that ends in "*" is not thereby valid.
TEST(ControlliValoriTest, ACodeWithABadCharacterIsRefusedWhateverItsLast) {
  // In the first code the computed marker equals the last character, so a bare comparison of the
  // two would accept it. The fourth has fifteen good characters and fails because its real check
  // character is a letter.
  for (const char* codice : {"RSSMRA80A01H50-*", "RSSMRA80A01H5 1*", "rssmra80a01h501*",
                             "RSSMRA80A01H501*", "****************"}) {
    SCOPED_TRACE(codice);
    EXPECT_FALSE(ControllaCodiceFiscale(QString::fromLatin1(codice)));
    EXPECT_FALSE(ControllaCodiceFiscalePulito(QString::fromLatin1(codice)));
  }
}

TEST(ControlliValoriTest, EanAgreesWithGs1CheckDigit) {
  // Published examples, then codes completed with the reference rule.
  for (const char* e :
       {"4006381333931", "5901234123457", "0036000291452", "96385074", "73513537"}) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(ControllaEan(QString::fromLatin1(e)));
    EXPECT_FALSE(ControllaEan(CambiaUltimo(QString::fromLatin1(e))));
  }
  // Twelve digits complete to an EAN-13 and seven to an EAN-8.
  for (const char* d : {"800112345678", "978030640615", "000000000000", "999999999999", "5012345",
                        "4003994", "0000000", "1234567", "805212345678"}) {
    const QString dati = QString::fromLatin1(d);
    const QString ean = dati + CifraGs1(dati);
    SCOPED_TRACE(ean.toStdString());
    EXPECT_TRUE(ControllaEan(ean));
    EXPECT_FALSE(ControllaEan(CambiaUltimo(ean)));
    // A double drops leading zeros and with them the length of the code, so codes starting with 0
    // are excused from the numeric check. Thirteen digits still fit a double exactly.
    EXPECT_TRUE(ControllaEanNumero(ean.toDouble()) || ean.startsWith(QLatin1Char('0')));
  }
  // The same number with a leading zero, thirteen digits long, is accepted in the first list.
  EXPECT_FALSE(ControllaEan(QStringLiteral("036000291452")));  // UPC-A, 12 digits
  EXPECT_FALSE(ControllaEan(QString()));
  EXPECT_TRUE(ControllaEanNumero(4006381333931.0));
  EXPECT_TRUE(ControllaEanNumero(4006381333930.6));  // nearest integer
  EXPECT_FALSE(ControllaEanNumero(4006381333932.0));
}

TEST(ControlliValoriTest, TrasformaTesto) {
  // Types 7 and 8 both drop the thousands separators but only 7 turns the comma into a point; 12
  // stops at the first character that is not a digit, while 9 gathers digits from the whole text.
  // Types 0 and 14 fall outside the range and leave the text alone.
  struct Caso {
    const char* testo;
    int tipo;
    const char* atteso;
  } casi[] = {
      {"via roma", 1, "VIA ROMA"},
      {"Via ROMA", 2, "via roma"},
      {"via ROMA", 3, "Via roma"},
      {"via dei MILLE 3", 4, "Via Dei Mille 3"},
      {"1.234.567,89", 7, "1234567.89"},
      {"1.234 567,89", 8, "1234567,89"},
      {"tel. 02-123", 9, "02123"},
      {"A-1 b_2", 10, "A1b2"},
      {"A-1 b_2", 11, "A1 b2"},
      {"123ab45", 12, "123"},
      {"a1-b2 c", 13, "abc"},
      {"Via Roma", 0, "Via Roma"},
      {"Via Roma", 14, "Via Roma"},
      {"   ", 1, "   "},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(TrasformaTesto(QString::fromLatin1(c.testo), c.tipo), QLatin1String(c.atteso));
  }
  // For types 5 and 6 only the case of the first character is asserted.
  EXPECT_EQ(TrasformaTesto(QStringLiteral("mario ROSSI"), 5).at(0), QChar('M'));
  EXPECT_EQ(TrasformaTesto(QStringLiteral("mario ROSSI"), 6).at(0), QChar('m'));
}

TEST(ControlliValoriTest, TrasformaCampoOnlyOnTextFields) {
  RecArchivio arch;
  // Arita is the number of fields in use, and positions count from 1, so 0 and 4 are both outside
  // at first.
  arch.Arita = 3;
  arch.DatiCampi[1].NUMOK = 0;
  arch.DatiCampi[1].ARRNM = 1;
  arch.DatiCampi[2].NUMOK = 1;  // number: ARRNM is a number format
  arch.DatiCampi[2].ARRNM = 1;
  arch.DatiCampi[3].NUMOK = 0;
  arch.DatiCampi[3].ARRNM = 9;  // outside 1..6 on fields
  EXPECT_EQ(TrasformaCampo(&arch, QStringLiteral("abc"), 1), QStringLiteral("ABC"));
  EXPECT_EQ(TrasformaCampo(&arch, QStringLiteral("abc"), 2), QStringLiteral("abc"));
  // TrasformaTesto with type 9 would give "1" here; the unchanged text shows that fields accept a
  // narrower range of types.
  EXPECT_EQ(TrasformaCampo(&arch, QStringLiteral("a1b"), 3), QStringLiteral("a1b"));
  EXPECT_EQ(TrasformaCampo(&arch, QStringLiteral("abc"), 0), QStringLiteral("abc"));
  EXPECT_EQ(TrasformaCampo(nullptr, QStringLiteral("abc"), 1), QStringLiteral("abc"));
  // A position beyond the archive's fields is not a field of it, whatever its slot holds.
  arch.DatiCampi[4].NUMOK = 0;
  arch.DatiCampi[4].ARRNM = 1;
  EXPECT_EQ(TrasformaCampo(&arch, QStringLiteral("abc"), 4), QStringLiteral("abc"));
  // Raising Arita alone makes the same slot count, which shows that the bound is Arita and not the
  // slot's content.
  arch.Arita = 4;
  EXPECT_EQ(TrasformaCampo(&arch, QStringLiteral("abc"), 4), QStringLiteral("ABC"));
}

class ControlliValoriAmbienteTest : public test::AmbienteTest {};

TEST_F(ControlliValoriAmbienteTest, SmallTests) {
  // The setting decides only the capitals: blanks and tabs at the ends go in both cases.
  FormatoUnitaMisura = 1;
  EXPECT_EQ(ApplicaTrasformazione(QStringLiteral(" kg\t")), QStringLiteral("KG"));
  FormatoUnitaMisura = 0;
  EXPECT_EQ(ApplicaTrasformazione(QStringLiteral(" kg ")), QStringLiteral("kg"));

  EXPECT_TRUE(PaeseEstero(QStringLiteral(" de ")));
  EXPECT_FALSE(PaeseEstero(QStringLiteral(" it ")));
  // A blank country counts as domestic, not foreign.
  EXPECT_FALSE(PaeseEstero(QStringLiteral("  ")));
  EXPECT_EQ(CapEstero(QStringLiteral("20100")), QStringLiteral("00000"));
  EXPECT_EQ(CapEstero(QString()), QStringLiteral("00000"));

  // Blanks are trimmed before the length is measured: seven characters become three, which fit, so
  // no message appears.
  EXPECT_EQ(TagliaCampoLungo(QStringLiteral("  abc  "), 3), QStringLiteral("abc"));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_EQ(TagliaCampoLungo(QStringLiteral(" abcdef"), 4), QStringLiteral("abcd"));
  // Stops the test here if the count is wrong, because the next line reads element 0.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Campo troppo lungo")));
}

}  // namespace
}  // namespace qo
