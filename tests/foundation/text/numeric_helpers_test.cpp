/*
 * Exercises small helpers for arithmetic, rounding, number texts, fixed-width fields, codes and
 * words, mostly as pairs of input and exact result. Much of it pins the edges: zero divisors,
 * unreadable texts, values outside the int range, and texts longer than their field. Several
 * helpers read global settings, so the fixture resets three of them before each test, and a test
 * that changes another one has to put it back itself. The fixed-width writer and reader are also
 * checked against each other.
 */
#include "foundation/text/numeric_helpers.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace qo {
namespace {

class AiutiNumerici : public ::testing::Test {
 protected:
  // CambioLireEuro is the rate that SostituisciEuro writes into a text, and SeparatoreMigliaia
  // decides how its thousands are grouped, so both need known values here.
  void SetUp() override {
    SeparatoreMigliaia = 0;
    TroncaDecimaliOk = true;
    CambioLireEuro = 1936.27;
  }
};

TEST_F(AiutiNumerici, DivisioniCheNonFalliscono) {
  EXPECT_EQ(DividiReale(1, 0), 0);
  // Negative zero compares equal to zero, so it too takes the zero-divisor path and gives 0 rather
  // than minus infinity.
  EXPECT_EQ(DividiReale(1, -0.0), 0);
  EXPECT_DOUBLE_EQ(DividiReale(1, 4), 0.25);
  // Division truncates toward zero: -3.5 becomes -3, not -4.
  EXPECT_EQ(DividiIntero(-7, 2), -3);
  EXPECT_EQ(DividiIntero(7, 0), 0);
  // The one quotient that does not fit saturates instead of trapping.
  EXPECT_EQ(DividiIntero(INT_MIN, -1), INT_MAX);
  EXPECT_EQ(InteroInReale(-3), -3.0);
}

TEST_F(AiutiNumerici, ZeroETolleranze) {
  // The limit itself still counts as zero: 0.0000009 passes on both sides, 0.00000091 does not.
  EXPECT_TRUE(UgualeAZero(0.0000009));
  EXPECT_TRUE(UgualeAZero(-0.0000009));
  EXPECT_FALSE(UgualeAZero(0.00000091));
  EXPECT_TRUE(DiversoDaZero(0.00000091));
  EXPECT_FALSE(DiversoDaZero(-0.0000009));
  EXPECT_TRUE(DiversiOltreTolleranza(1.0, 1.02, 0.01));
  EXPECT_FALSE(DiversiOltreTolleranza(1.0, 1.005, 0.01));
  EXPECT_TRUE(UgualiEntroTolleranza(1.0, 1.005, 0.01));
  // The magnitudes 1 and 1.005 differ by 0.005. The tolerance is taken without its sign, since
  // 0.005 compared with a plain -0.01 would count as different.
  EXPECT_FALSE(DiversiInValoreAssoluto(-1.0, 1.005, -0.01));
  EXPECT_TRUE(DiversiInValoreAssoluto(-1.0, 1.05, 0.01));
  EXPECT_TRUE(TestiDiversiOltreTolleranza("1,5", "x", 1));  // unreadable counts as 0
  EXPECT_FALSE(TestiDiversiOltreTolleranza("1,00001", "1", 0.0001));
  EXPECT_FALSE(TestiDiversiInValoreAssoluto("-2", "2", 0));
}

TEST_F(AiutiNumerici, ParteDecimaleEPotenze) {
  // A value this close to a whole number counts as whole, so the result is 0 and not 0.99999999.
  // Otherwise the sign of the value is kept, as -2.25 shows.
  EXPECT_EQ(ParteDecimale(2.99999999), 0);
  EXPECT_DOUBLE_EQ(ParteDecimale(-2.25), -0.25);
  EXPECT_DOUBLE_EQ(ParteDecimale(2.5), 0.5);
  EXPECT_EQ(PotenzaDieci(0), 1);
  // Negative exponents give 1 and not a fraction such as 0.001.
  EXPECT_EQ(PotenzaDieci(-3), 1);
  EXPECT_EQ(PotenzaDieci(3), 1000);
  EXPECT_TRUE(std::isinf(PotenzaDieci(INT_MAX)));  // stops at once past the range
  EXPECT_EQ(TogliZeriFinali(",500"), ",5");
  // One digit is left when the text is nothing but zeros.
  EXPECT_EQ(TogliZeriFinali("000"), "0");
  // Zeros are stripped only while more than two decimals remain: ",500" stops at ",50", and
  // ",1200" loses both zeros.
  EXPECT_EQ(TogliZeriFinaliMinimoDue(",500"), ",50");
  EXPECT_EQ(TogliZeriFinaliMinimoDue(",1200"), ",12");
}

// Sizes and pixels rounded to a whole number: halves go to the even neighbour, a result past
// the int range stops at its end, and a value that is not a number gives 0.
TEST_F(AiutiNumerici, ArrotondatoInteroPariEDentroGliInteri) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Infinity is handled like a value that is not a number and gives 0, whereas the large but
  // finite 1e12 stops at INT_MAX.
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* nome;
    double x;
    int atteso;
  } casi[] = {
      {"zero", 0.0, 0},
      {"sotto la meta", 0.49, 0},
      {"sopra la meta", 0.51, 1},
      {"meta verso il pari in basso", 2.5, 2},
      {"meta verso il pari in alto", 3.5, 4},
      {"meta negativa", -2.5, -2},
      {"negativo", -7.6, -8},
      {"larghezza al 99 per cento", 1280 * 0.99, 1267},
      {"ultimo intero", 2147483647.0, INT_MAX},
      {"oltre gli interi", 1e12, INT_MAX},
      {"primo intero", -2147483648.0, INT_MIN},
      {"sotto gli interi", -1e12, INT_MIN},
      {"non un numero", nan, 0},
      {"infinito", inf, 0},
      {"meno infinito", -inf, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ArrotondatoIntero(c.x), c.atteso);
  }
}

TEST_F(AiutiNumerici, AritmeticaSuTesti) {
  EXPECT_EQ(SommaTestiNumerici("1,5", "2,25", 12), "3,75");
  // A zero result is written as an empty text, not as "0,00".
  EXPECT_EQ(SommaTestiNumerici("1,5", "-1,5", 12), "");
  // The unreadable "x" counts as 0, so 10 - 0 leaves "10,00".
  EXPECT_EQ(SottraiTestiNumerici("10", "x", 12), "10,00");
  EXPECT_EQ(MoltiplicaTestiNumerici("1.000", "2,5", 11), "2.500");
  // A zero divisor gives a zero quotient, which again shows as an empty text.
  EXPECT_EQ(DividiTestiNumerici("5", "0", 12), "");
  EXPECT_EQ(DividiTestiNumerici("5", "4", 12), "1,25");
  EXPECT_EQ(SommaTestoNumerico("1", 12, 0.5), "1,50");
  EXPECT_EQ(MoltiplicaTestoNumerico("3", 0, 2), "6");
  bool errore = false;
  EXPECT_EQ(SommaTestiNumericiFlag("1", "2", 0, errore), "3");
  EXPECT_FALSE(errore);
  // The flag is what tells an unreadable "due" from a real zero: the sum still goes on as 1 + 0.
  EXPECT_EQ(SommaTestiNumericiFlag("1", "due", 0, errore), "1");
  EXPECT_TRUE(errore);
  EXPECT_EQ(SommaInteroTesto("41", 1), "42");
  EXPECT_EQ(SommaInteroTesto("x", 0), "");
}

TEST_F(AiutiNumerici, TestiPerFileEStampe) {
  // The whole part is grouped and the two decimals follow with no comma: "1.234" and "50" join
  // into "1.23450".
  EXPECT_EQ(FormattaCentesimi(1234.5), "1.23450");
  EXPECT_EQ(FormattaCentesimi(-0.07), "-007");
  // 22.5 tenths go up to 23, unlike ArrotondatoIntero, which would choose the even 22.
  EXPECT_EQ(FormattaDecimi(2.25), "23");
  EXPECT_EQ(FormattaMillesimi(1.5), "1500");
  EXPECT_EQ(FormattaCentomillesimi(1.5), "150000");
  EXPECT_EQ(InteroInTesto(0), "0");
  EXPECT_EQ(InteroInTesto(12345), "12.345");
  EXPECT_EQ(InteroInTestoVuoto(0), "");
  EXPECT_EQ(InteroSenzaSepVuoto(12345), "12345");
  EXPECT_EQ(InteroSenzaSepVuoto(0), "");
  EXPECT_EQ(NumeroDueCifre(5), "05");
  // Larger values are grouped here, while InteroDueCifre leaves 2024 without a separator.
  EXPECT_EQ(NumeroDueCifre(1234), "1.234");
  EXPECT_EQ(InteroDueCifre(7), "07");
  // The minus sign takes up one of the two positions, so no zero is added.
  EXPECT_EQ(InteroDueCifre(-7), "-7");
  EXPECT_EQ(InteroDueCifre(0), "00");
  EXPECT_EQ(InteroDueCifre(12), "12");
  EXPECT_EQ(InteroDueCifre(2024), "2024");
  EXPECT_EQ(InteroDueSpazi(0), " ");
  EXPECT_EQ(InteroDueSpazi(7), " 7");
  EXPECT_EQ(InteroDueSpazi(17), "17");
  EXPECT_EQ(GiornoMeseDueCifre(0), "00");
  EXPECT_EQ(GiornoMeseDueCifre(3), "03");
  EXPECT_EQ(GiornoMeseDueCifre(12), "12");
  EXPECT_EQ(AnnoDueCifre(2000), "00");
  EXPECT_EQ(AnnoDueCifre(2024), "24");
  EXPECT_EQ(TestoDueCifre("5"), "05");
  // A text "0" is not padded, although GiornoMeseDueCifre turns the number 0 into "00".
  EXPECT_EQ(TestoDueCifre("0"), "0");
  EXPECT_EQ(TestoDueCifre("12"), "12");
  // Padding works on the characters and ignores the sign, so the zero lands before the minus.
  EXPECT_EQ(RiempiZeriSinistra("-5", 3), "0-5");
  EXPECT_EQ(RiempiZeriSinistra("12345", 3), "12345");
  // AllineaZeri cuts a longer text to its first characters, whereas RiempiZeriSinistra keeps it
  // whole.
  EXPECT_EQ(AllineaZeri("12345", 3), "123");
  EXPECT_EQ(AllineaZeri("7", 3), "007");
  EXPECT_EQ(RiempiSpaziSinistra("7", 3), "  7");
  EXPECT_EQ(InteroZeriLarghezza(0, 3), "000");
  // The first four digits are kept, not the last four.
  EXPECT_EQ(InteroQuattroCifre(12345), "1234");
  EXPECT_EQ(InteroQuattroCifre(42), "0042");
}

TEST_F(AiutiNumerici, CampiACifreFisse) {
  // The field is one sign position, five whole digits and two decimals, with no decimal point:
  // 12.50 becomes "00012" and "50" after the sign.
  EXPECT_EQ(NumeroCampoFisso(true, 5, 2, -12.5), "-0001250");
  EXPECT_EQ(NumeroCampoFisso(true, 5, 2, 12.5), "+0001250");
  // Zero is written as blanks over the full width, 1 + 5 + 2 = 8 with a sign position and 7
  // without.
  EXPECT_EQ(NumeroCampoFisso(true, 5, 2, 0), QString(8, ' '));
  EXPECT_EQ(NumeroCampoFisso(false, 5, 2, 0), QString(7, ' '));
  EXPECT_EQ(NumeroCampoFisso(false, 4, 0, 12.6), "0013");
  EXPECT_EQ(NumeroCampoFisso(false, 3, 3, 1.2345678), "001235");
  // Rounded once, then split: the decimals carry into the whole part.
  EXPECT_EQ(NumeroCampoFisso(false, 3, 2, 1.996), "00200");
  EXPECT_EQ(NumeroCampoFisso(false, 3, 2, 2.99999999), "00300");
  EXPECT_EQ(NumeroCampoFisso(true, 3, 2, -9.999), "-01000");
  // Without a sign position a negative value keeps its minus inside the whole part.
  EXPECT_EQ(NumeroCampoFisso(false, 5, 2, -12.5), "00-1250");
  // A value too wide keeps all its digits; a value that is no number is left blank.
  EXPECT_EQ(NumeroCampoFisso(false, 2, 2, 12345.5), "1234550");
  EXPECT_EQ(NumeroCampoFisso(false, 2, 2, 1e20), "10000000000000000000000");
  EXPECT_EQ(NumeroCampoFisso(true, 3, 2, std::numeric_limits<double>::quiet_NaN()),
            QString(6, ' '));
  EXPECT_EQ(NumeroCampoFisso(false, 3, 2, std::numeric_limits<double>::infinity()),
            QString(5, ' '));
}

TEST_F(AiutiNumerici, LetturaDeiCampiACifreFisse) {
  bool errore = false;
  EXPECT_DOUBLE_EQ(LeggiNumeroCampoFisso("-0001250", true, errore, 2), -12.5);
  EXPECT_DOUBLE_EQ(LeggiNumeroCampoFisso("+0001250", true, errore, 2), 12.5);
  // A blank in the sign position reads as plus.
  EXPECT_DOUBLE_EQ(LeggiNumeroCampoFisso(" 0001250", true, errore, 2), 12.5);
  EXPECT_DOUBLE_EQ(LeggiNumeroCampoFisso("0013", false, errore, 0), 13);
  // An all-blank field reads as 0 without an error, which matches how the writer stores zero.
  EXPECT_DOUBLE_EQ(LeggiNumeroCampoFisso("        ", true, errore, 2), 0);
  // The decimals are counted from the right, so a lone "5" with three decimals is 5 / 1000.
  EXPECT_DOUBLE_EQ(LeggiNumeroCampoFisso("5", false, errore, 3), 0.005);
  EXPECT_FALSE(errore);
  LeggiNumeroCampoFisso("00AB50", false, errore, 2);
  EXPECT_TRUE(errore);
  // Every field written reads back.
  for (double x : {0.01, 1.996, 123.45, -99.99, 7.0}) {
    SCOPED_TRACE(x);
    bool e = false;
    // The writer rounds to two decimals, so the value read back may differ by up to half a
    // hundredth: 1.996 returns as 2.00, off by 0.004.
    EXPECT_NEAR(LeggiNumeroCampoFisso(NumeroCampoFisso(true, 6, 2, x), true, e, 2), x, 0.005);
    EXPECT_FALSE(e);
  }
}

TEST_F(AiutiNumerici, CodiciEDidascalie) {
  // The last flag also removes inner dots and spaces; without it just the ends are trimmed. The
  // flag before it pads with zeros up to the given length.
  EXPECT_EQ(CompattaCodice(" 1.2 3 ", 10, false, true), "123");
  EXPECT_EQ(CompattaCodice(" 1.2 3 ", 10, false, false), "1.2 3");
  EXPECT_EQ(CompattaCodice("12", 5, true, false), "00012");
  EXPECT_EQ(CompattaCodice("1234567", 5, true, false), "12345");
  // Only the first ampersand is doubled, while TogliAmpersand drops both of those in its text.
  EXPECT_EQ(RaddoppiaAmpersand("a&b&c"), "a&&b&c");
  EXPECT_EQ(TogliAmpersand("&a&b"), "ab");
  EXPECT_EQ(ContaOccorrenzeCarattere('a', "banana"), 3);
  EXPECT_EQ(TogliPuntiSpazi(" 1.234 5 "), "12345");
  // With no comma in the text the dot stays; it is removed once a comma marks the decimals.
  EXPECT_EQ(TogliSeparatoriMigliaia("1.234"), "1.234");
  EXPECT_EQ(TogliSeparatoriMigliaia("1.234,5"), "1234,5");
  EXPECT_EQ(SostituisciEuro(QStringLiteral("100*€")), "100*1.936,27");
  // The sign and the lowercase word are replaced, the uppercase word is left alone.
  EXPECT_EQ(SostituisciEuro(QStringLiteral("€+euro+EURO")), "1.936,27+1.936,27+EURO");
  SeparatoreMigliaia = 1;
  // The replacement is purely textual: "2" is followed directly by "1 936,27", with no
  // multiplication implied.
  EXPECT_EQ(SostituisciEuro(QStringLiteral("2€")), "21 936,27");
}

TEST_F(AiutiNumerici, MaiuscoleEParole) {
  EXPECT_EQ(Maiuscolo(QStringLiteral("àbc é")), QStringLiteral("ÀBC É"));
  EXPECT_EQ(Maiuscolo(QStringLiteral("straße")), QStringLiteral("STRAßE"));  // same length
  EXPECT_EQ(MaiuscoloAscii(QStringLiteral("àbc")), QStringLiteral("àBC"));
  EXPECT_EQ(PulisciMaiuscolo(QStringLiteral(" è ")), QStringLiteral("È"));
  EXPECT_EQ(PulisciMaiuscoloAscii(QStringLiteral(" èa ")), QStringLiteral("èA"));
  EXPECT_EQ(Minuscolo(QStringLiteral("ÀBC")), QStringLiteral("àbc"));
  EXPECT_EQ(InizialeMaiuscola("mARIO"), "Mario");
  // The accented letters are lowered, but the initial is raised only for plain letters, so "È"
  // ends up as "è".
  EXPECT_EQ(InizialeMaiuscola(QStringLiteral("ÈLA")), QStringLiteral("èla"));
  EXPECT_EQ(PrimaLetteraMaiuscola("mARIO"), "MARIO");
  EXPECT_EQ(PrimaParola("  Mario\t Rossi "), "Mario");
  EXPECT_EQ(PrimaParola(" Mario "), "Mario");
  EXPECT_EQ(EstraiPrimaParola("a b"), "a");
  EXPECT_EQ(NumeroPrimaParola(" 12 pezzi"), 12);
  EXPECT_EQ(NumeroPrimaParola("pezzi 12"), 0);
  EXPECT_EQ(DopoPrimaParola("  Mario  Rossi Bianchi "), "Rossi Bianchi");
  // A text of a single word comes back whole, not empty.
  EXPECT_EQ(DopoPrimaParola("Mario"), "Mario");
}

TEST_F(AiutiNumerici, SommaToleranzaDelConfrontoEOrdineDiTre) {
  double somma = 1.5;
  SommaReale(somma, 2.25);
  EXPECT_DOUBLE_EQ(somma, 3.75);

  // The fixture does not reset AbbuonoMax, so its value is saved here and restored after the
  // checks.
  const double abbuono = AbbuonoMax;
  AbbuonoMax = 0.005;
  // The tolerance does not drop to 0.005 with AbbuonoMax but stays at 0.1; the larger 0.5 is then
  // used as it is.
  EXPECT_DOUBLE_EQ(ToleranzaConfronto(), 0.1);
  AbbuonoMax = 0.5;
  EXPECT_DOUBLE_EQ(ToleranzaConfronto(), 0.5);
  // A difference equal to the tolerance is not yet a difference: 0.5 passes, 0.51 does not.
  EXPECT_FALSE(DiversiOltreTolleranza(10.0, 10.5));
  EXPECT_TRUE(DiversiOltreTolleranza(10.0, 10.51));
  AbbuonoMax = abbuono;

  int a = 3, b = 1, c = 2;
  Ordina3(a, b, c);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::array{a, b, c}), (std::array{1, 2, 3}));
  a = 5, b = 5, c = -1;
  Ordina3(a, b, c);
  EXPECT_EQ((std::array{a, b, c}), (std::array{-1, 5, 5}));
}

}  // namespace
}  // namespace qo
