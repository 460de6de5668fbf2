/*
 * Fixes, by tables of examples, how numbers are written, rounded and read back under numeric
 * format codes. A code decides the decimals, grouping, padding or rounding step; writing goes
 * through FormattaNumero, reading through ConvertiNumero and the functions that report its
 * failures by flag or by message. The results also depend on global settings for the thousands
 * separator, rounding on reading and free evaluation, and a rejected text is kept in the global
 * TestoNumeroErrato. Each fixture therefore resets the settings it relies on before a test.
 * Functions that show messages are tested under a second fixture, which captures them.
 */
#include "foundation/text/number_format.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/expression_evaluator.h"
#include "platform/codepage.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace qo {
namespace {

// Every test starts from the settings the examples assume: the point as thousands
// separator and rounding to the shown decimals.
class FormatoNumeri : public ::testing::Test {
 protected:
  // There is no matching TearDown, so the last values set by a test stay in the globals; a new
  // test must rely on this reset, not on what ran before.
  void SetUp() override {
    SeparatoreMigliaia = 0;
    TroncaDecimaliOk = true;
    ValutazioneLiberaOk = true;
    TestoNumeroErrato.clear();
  }
};

// One example: atteso is UTF-8. The blank-if-zero flag is not part of the row, each test passes
// its own.
struct RigaFormato {
  int codice;
  double valore;
  const char* atteso;
};

// Codes differ in rounding step as well as in decimals. Code 3 rounds to hundreds, so 1234.5 gives
// "1.200" and -7.125 a "0" without sign. Code 5 rounds to units and still writes ",00". Code 19
// rounds to tenths but writes two digits: 0.25 becomes "0,30". Code 20 writes hours and minutes:
// 0.25 is 15 minutes, and the 7.5 minutes of -7.125 are cut to 7. Code -5 rounds to multiples of
// 5: 1234 / 5 is 246.8, so 247 * 5 = 1235.
TEST_F(FormatoNumeri, FormattaNumeroScriveLaTabellaDegliEsempi) {
  // For whole or short values, code 10 drops the decimals when both are zero but keeps "1.234,50",
  // code 11 drops every trailing zero, and code 12 always writes two. Code 43 pads with zeros on
  // the left to three characters, sign included, hence "0-7".
  const std::vector<RigaFormato> righe = {
      {0, 1234.5, "1235"},
      {0, 1234, "1234"},
      {0, 0.25, "0"},
      {0, -7.125, "-7"},
      {1, 1234.5, "1.235"},
      {1, 1234, "1.234"},
      {1, 0.25, "0"},
      {1, -7.125, "-7"},
      {3, 1234.5, "1.200"},
      {3, 1234, "1.200"},
      {3, 0.25, "0"},
      {3, -7.125, "0"},
      {5, 1234.5, "1.235,00"},
      {5, 1234, "1.234,00"},
      {5, 0.25, "0,00"},
      {5, -7.125, "-7,00"},
      {10, 1234.5, "1.234,50"},
      {10, 1234, "1.234"},
      {10, 0.25, "0,25"},
      {10, -7.125, "-7,13"},
      {11, 1234.5, "1.234,5"},
      {11, 1234, "1.234"},
      {11, 0.25, "0,25"},
      {11, -7.125, "-7,13"},
      {12, 1234.5, "1.234,50"},
      {12, 1234, "1.234,00"},
      {12, 0.25, "0,25"},
      {12, -7.125, "-7,13"},
      {14, 1234.5, "1.234,5"},
      {14, 1234, "1.234"},
      {14, 0.25, "0,25"},
      {14, -7.125, "-7,125"},
      {19, 1234.5, "1.234,50"},
      {19, 1234, "1.234,00"},
      {19, 0.25, "0,30"},
      {19, -7.125, "-7,10"},
      {20, 1234.5, "1.234:30"},
      {20, 1234, "1.234:00"},
      {20, 0.25, "00:15"},
      {20, -7.125, "-07:07"},
      {22, 1234.5, "1.234,5"},
      {22, 1234, "1.234,0"},
      {22, 0.25, "0,3"},
      {22, -7.125, "-7,1"},
      {23, 1234.5, "1.234,50"},
      {23, 1234, "1.234,00"},
      {23, 0.25, "0,25"},
      {23, -7.125, "-7,125"},
      {27, 1234.5, "1.234,500000"},
      {27, 1234, "1.234,000000"},
      {27, 0.25, "0,250000"},
      {27, -7.125, "-7,125000"},
      {43, 1234.5, "1235"},
      {43, 1234, "1234"},
      {43, 0.25, "000"},
      {43, -7.125, "0-7"},
      {-5, 1234.5, "1.235"},
      {-5, 1234, "1.235"},
      {-5, 0.25, "0"},
      {-5, -7.125, "-5"},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::Message() << "codice " << r.codice << " valore " << r.valore);
    EXPECT_EQ(FormattaNumero(r.codice, false, r.valore), QString::fromUtf8(r.atteso));
  }
}

// The form with an out-parameter writes the same text as the returning one, replacing
// whatever the text held.
TEST_F(FormatoNumeri, LaFormaConParametroScriveLoStessoTesto) {
  const std::vector<RigaFormato> righe = {
      {12, 1234.5, "1.234,50"}, {1, -1234, "-1.234"}, {20, 10.5, "10:30"}, {12, 0, ""}};
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::Message() << "codice " << r.codice << " valore " << r.valore);
    QString testo = QStringLiteral("testo di prima");
    // The flag is on here, so the zero row also proves that the previous text is cleared and not
    // left in place.
    FormattaNumero(r.codice, true, testo, r.valore);
    EXPECT_EQ(testo, QString::fromUtf8(r.atteso));
    EXPECT_EQ(FormattaNumero(r.codice, true, r.valore), QString::fromUtf8(r.atteso));
  }
}

// Amounts follow the amounts' code of the settings, whatever it is, and are blank for a zero
// only when asked.
TEST_F(FormatoNumeri, ImportoStdSegueIlCodiceDegliImporti) {
  struct Riga {
    int codiceImporti;
    double valore;
    bool vuotoSeZero;
    const char* atteso;
  };
  const std::vector<Riga> righe = {
      {12, 1234.5, false, "1.234,50"},
      {12, -7.125, false, "-7,13"},
      {12, 0, false, "0,00"},
      {12, 0, true, ""},
      {12, 1234567.5, true, "1.234.567,50"},
      {11, 1234, false, "1.234"},
      {11, 0.25, true, "0,25"},
      {0, 1234.5, false, "1235"},
  };
  // The fixture does not reset this global, so the test saves it and restores it at the end. The
  // checks in between are EXPECTs, which do not leave the test early, so the restore is reached.
  const int prima = CodFormatoImporti;
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::Message() << "codice " << r.codiceImporti << " valore " << r.valore
                                    << " vuoto " << r.vuotoSeZero);
    CodFormatoImporti = r.codiceImporti;
    EXPECT_EQ(ImportoStd(r.valore, r.vuotoSeZero), QString::fromUtf8(r.atteso));
  }
  CodFormatoImporti = 12;
  EXPECT_EQ(ImportoStd(-0.5), "-0,50");  // the flag is off unless asked
  CodFormatoImporti = prima;
}

TEST_F(FormatoNumeri, FormattaNumeroCasiLimite) {
  // The sign comes from the value, so -0.001 keeps its minus before "0,00". 0.999 hours is 59.94
  // minutes, yet it is written as a full hour. Codes 41 to 45 pad to as many characters as the
  // code exceeds 40: 12 becomes "00012" under 45. Code -1000 rounds to thousands: 2499 gives
  // "2.000".
  const std::vector<RigaFormato> righe = {
      {12, 1.005, "1,00"},  // the nearest double lies below 1.005
      {12, -0.001, "-0,00"},
      {20, 0.999, "01:00"},
      {20, 10.5, "10:30"},
      {20, 9.999, "10:00"},
      {2, 1234, "1.230"},
      {8, 1600, "2.000,00"},
      {9, 1234567.4, "1.234.567"},
      {33, 1234567.4, "1.234.567"},
      {46, 1234567.4, "1.234.567"},
      {16, 0.00005, "0,0001"},
      {17, 1.10, "1,1"},
      {18, 3, "3,0000"},
      {21, 0.04, "0"},
      {24, 1.23456, "1,2346"},
      {26, 0.1234567, "0,123457"},
      {31, 2, "2,00000000"},
      {32, 0.123456789, "0,12345679"},
      {41, 12, "12"},
      {45, 12, "00012"},
      {-1000, 2499, "2.000"},
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::Message() << "codice " << r.codice << " valore " << r.valore);
    EXPECT_EQ(FormattaNumero(r.codice, false, r.valore), QString::fromUtf8(r.atteso));
  }
}

TEST_F(FormatoNumeri, VuotoSeZeroGuardaIlValoreEIlTestoArrotondato) {
  EXPECT_EQ(FormattaNumero(12, true, 0), "");
  // Values under one millionth count as zero. The limit itself does not: 0.000001 is written as
  // "0,00" even with the flag on.
  EXPECT_EQ(FormattaNumero(12, true, 0.0000009), "");
  EXPECT_EQ(FormattaNumero(0, true, 0.3), "");  // the rounded text is "0"
  EXPECT_EQ(FormattaNumero(12, true, 0.000001), "0,00");
  EXPECT_EQ(FormattaNumero(5, true, 0.3), ",00");  // ",00" is appended after the emptying
  EXPECT_EQ(FormattaNumero(12, false, 0), "0,00");
}

TEST_F(FormatoNumeri, LeDecimaliVicineAlLimiteRiportanoNellaParteIntera) {
  // Just below a rounding boundary the digits would reach a whole unit: the unit goes
  // into the whole part and the code writes its empty decimals.
  EXPECT_EQ(FormattaNumero(12, false, 2.99499), "3,00");
  // Codes 10 and 11 drop the decimals left empty by the carry, where code 12 writes ",00".
  EXPECT_EQ(FormattaNumero(10, false, 2.99499), "3");
  EXPECT_EQ(FormattaNumero(11, false, 2.99499), "3");
  EXPECT_EQ(FormattaNumero(12, false, -2.99499), "-3,00");
  // The carry must come before the grouping: 999 becomes 1000 and so gains a separator.
  EXPECT_EQ(FormattaNumero(12, false, 999.99499), "1.000,00");
  EXPECT_EQ(FormattaNumero(15, false, 0.9994999), "1,000");
  EXPECT_EQ(FormattaNumero(22, false, 9.94999), "10,0");
  EXPECT_EQ(FormattaNumero(20, false, 0.994975), "01:00");  // never ":60"
  EXPECT_EQ(FormattaNumero(20, false, 9.994975), "10:00");
  // One step further from the boundary the digits stay.
  EXPECT_EQ(FormattaNumero(12, false, 2.9948), "2,99");
}

TEST_F(FormatoNumeri, IMezziArrotondanoPerEccesso) {
  EXPECT_EQ(FormattaNumero(0, false, 3.5), "4");
  EXPECT_EQ(FormattaNumero(0, false, 2.5), "3");
  EXPECT_EQ(FormattaNumero(1, false, 1234567.5), "1.234.568");
  // Halves move away from zero when written, so a negative one grows in magnitude.
  EXPECT_EQ(FormattaNumero(0, false, -3.5), "-4");
  // Adding 0.5 to this double gives exactly 1, so a rounding done by adding a half and taking the
  // floor would wrongly write "1".
  EXPECT_EQ(FormattaNumero(0, false, 0.49999999999999994), "0");
  // Near 2^52 doubles are half a unit apart, so this is one of the largest values that still has a
  // half to round.
  EXPECT_EQ(FormattaNumero(0, false, 4503599627370495.5), "4503599627370496");
  // 2^53 + 1 has no double of its own: the literal is already stored as the even neighbour ending
  // in 992.
  EXPECT_EQ(FormattaNumero(0, false, 9007199254740993.0), "9007199254740992");
}

TEST_F(FormatoNumeri, SeparatoreDelleMigliaiaDalleImpostazioni) {
  SeparatoreMigliaia = 1;
  EXPECT_EQ(FormattaNumero(12, false, 1234567.5), "1 234 567,50");
  SeparatoreMigliaia = 2;
  EXPECT_EQ(FormattaNumero(12, false, 1234567.5), "1234567,50");
  SeparatoreMigliaia = 7;  // any other value acts as the point
  EXPECT_EQ(FormattaNumero(12, false, 1234567.5), "1.234.567,50");
  EXPECT_EQ(FormattaNumero(0, false, 1234567.5), "1234568");  // code 0 never groups
}

TEST_F(FormatoNumeri, NumeriTroppoLunghi) {
  SeparatoreMigliaia = 2;
  // Without separators there is nothing to drop, so a number that is too long becomes the error
  // text; 1e20, with 21 digits, still fits.
  EXPECT_EQ(FormattaNumero(12, false, 1e22), "Errore...");
  EXPECT_EQ(FormattaNumero(12, false, 1e20), "100000000000000000000,00");
  SeparatoreMigliaia = 0;
  // Reaching 24 characters drops every separator, then the digits go on.
  EXPECT_EQ(FormattaNumero(1, false, 1e22), "10000000000000000000000");
  // 18 digits and 5 points make 23 characters, one below the limit, so the grouping stays.
  EXPECT_EQ(FormattaNumero(1, false, 1e17), "100.000.000.000.000.000");
  // The digits are the exact value of the double nearest to 1e30, not a one followed by zeros.
  EXPECT_EQ(FormattaNumero(12, false, 1e30), "1000000000000000019884624838656,00");
  SeparatoreMigliaia = 2;
  // The sign and the ",00" of code 5 are added around the error text, so a caller cannot recognise
  // the failure by comparing with "Errore..." alone.
  EXPECT_EQ(FormattaNumero(5, false, -1e30), "-Errore...,00");
  SeparatoreMigliaia = 0;
  // Four decimals: the grouped text jumps from 23 to 25 characters and still loses its
  // separators.
  EXPECT_EQ(FormattaNumero(18, false, 1e15), "1000000000000000,0000");
  // Code 0 and the zero-padded codes never group and never overflow.
  EXPECT_EQ(FormattaNumero(0, false, 1e25), "10000000000000000905969664");
  // The largest doubles below 2^63 and 2^63 itself: every digit exact.
  EXPECT_EQ(FormattaNumero(0, false, 9223372036854774784.0), "9223372036854774784");
  // 2^63 does not fit a signed 64-bit integer, so the digits cannot be produced through one.
  EXPECT_EQ(FormattaNumero(0, false, 9223372036854775808.0), "9223372036854775808");
  EXPECT_EQ(FormattaNumero(0, false, -9007199254740993.0), "-9007199254740992");
}

TEST_F(FormatoNumeri, ValoriNonFinitiNonDiventanoNumeri) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormattaNumero(12, false, nan), "Errore...");
  EXPECT_EQ(FormattaNumero(12, false, inf), "Errore...");
  // Infinity keeps its sign, and code 12 adds no decimals after the error text.
  EXPECT_EQ(FormattaNumero(12, false, -inf), "-Errore...");
  EXPECT_EQ(FormattaNumero(0, false, inf), "Errore...");
  // NaN is not zero, so the blank-if-zero flag must not hide it.
  EXPECT_EQ(FormattaNumero(12, true, nan), "Errore...");
}

TEST_F(FormatoNumeri, Arrotonda) {
  EXPECT_EQ(Arrotonda(2.5), 3);
  // Here a half goes towards positive infinity, -2.5 giving -2, unlike FormattaNumero, which moves
  // halves away from zero.
  EXPECT_EQ(Arrotonda(-2.5), -2);
  EXPECT_EQ(Arrotonda(2.4), 2);
  EXPECT_EQ(Arrotonda(-2.6), -3);
  EXPECT_EQ(Arrotonda(3e9 + 0.5), 3e9);  // beyond 32 bits a half goes down
  EXPECT_EQ(Arrotonda(3e9 + 0.6), 3e9 + 1);
  // For a negative number the half goes towards zero: the result is -3e9, not one less.
  EXPECT_EQ(Arrotonda(-3e9 - 0.5), -3e9);
  EXPECT_EQ(Arrotonda(-3e9 - 0.6), -3e9 - 1);
}

TEST_F(FormatoNumeri, ArrotondaPerCodice) {
  // The nearest double to 1.005 lies just below it, yet the result is 1.01, while FormattaNumero
  // writes the same value as "1,00". The two must not be swapped.
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(12, true, 1.005), 1.01);
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(14, true, 1.23456), 1.235);
  // Code 20 rounds the hours to hundredths, not to whole minutes.
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(20, true, 1.234), 1.23);
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(22, true, 1.25), 1.3);
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(3, true, 1250), 1300);
  // 7.4 / 5 is 1.48, which rounds to 1, so the result is 5.
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(-5, true, 7.4), 5);
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(43, true, 7.5), 8);
  // Codes 9 and 40 have no rounding step here, and the value comes back as it was.
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(9, true, 7.5), 7.5);
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(40, true, 7.5), 7.5);
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(12, false, 1.005), 1.01);
  // With the second argument false the global setting decides; with true the value is rounded
  // whatever the setting.
  TroncaDecimaliOk = false;
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(12, false, 1.005), 1.005);
  EXPECT_DOUBLE_EQ(ArrotondaPerCodice(12, true, 1.005), 1.01);
  double valore = 1.005;
  QString testo;
  // With the setting off the value stays 1.005 and the text is written from it, giving "1,00".
  // With the setting on the value is first rounded in place to 1.01, and the text follows it.
  ArrotondaFormatta(valore, 12, false, testo);
  EXPECT_DOUBLE_EQ(valore, 1.005);
  EXPECT_EQ(testo, "1,00");
  TroncaDecimaliOk = true;
  ArrotondaFormatta(valore, 12, false, testo);
  EXPECT_DOUBLE_EQ(valore, 1.01);
  EXPECT_EQ(testo, "1,01");
}

TEST_F(FormatoNumeri, ArrotondaVerso) {
  // The second argument is the direction: 1 goes up to the next step, 2 down to the previous one,
  // and 3 leaves the value alone.
  EXPECT_DOUBLE_EQ(ArrotondaVerso(12, 1, 1.231), 1.24);
  EXPECT_DOUBLE_EQ(ArrotondaVerso(12, 2, 1.239), 1.23);
  // A value already on a step must not be pushed to the next one.
  EXPECT_DOUBLE_EQ(ArrotondaVerso(12, 1, 1.23), 1.23);
  EXPECT_DOUBLE_EQ(ArrotondaVerso(0, 1, 1.01), 2);
  EXPECT_DOUBLE_EQ(ArrotondaVerso(0, 2, 1.99), 1);
  // The step of code -5 is 5, so 11 goes up to 15.
  EXPECT_DOUBLE_EQ(ArrotondaVerso(-5, 1, 11), 15);
  EXPECT_DOUBLE_EQ(ArrotondaVerso(22, 2, 1.19), 1.1);
  EXPECT_DOUBLE_EQ(ArrotondaVerso(12, 3, 1.239), 1.239);
  // Codes 19 and 41 are left unrounded by this function, whatever the direction.
  EXPECT_DOUBLE_EQ(ArrotondaVerso(19, 1, 1.239), 1.239);
  EXPECT_DOUBLE_EQ(ArrotondaVerso(41, 1, 1.239), 1.239);
}

TEST_F(FormatoNumeri, TolleranzaECodiciDiPrecisione) {
  // The tolerance is 0.4 of the code's rounding step: tens give 4, hundreds 40, hundredths 0.004.
  // The codes listed with 0 have none.
  const std::vector<std::pair<int, double>> tolleranze = {
      {0, 0.4},          {43, 0.4},   {6, 4},       {3, 40},       {8, 400},
      {22, 0.04},        {20, 0.004}, {23, 0.0004}, {24, 0.00004}, {27, 0.0000004},
      {31, 0.000000004}, {9, 0},      {-5, 0},      {46, 0}};
  for (const auto& [codice, tolleranza] : tolleranze) {
    SCOPED_TRACE(codice);
    EXPECT_DOUBLE_EQ(TolleranzaPerCodice(codice), tolleranza);
  }
  // A code maps to one with the same number of decimals: 10, which writes "1.234,50", maps to 11,
  // which writes "1.234,5". Hours under 20 also go to 11, so they turn into hundredths. Codes
  // without decimals come back unchanged.
  const std::vector<std::pair<int, int>> necessari = {
      {10, 11}, {20, 11}, {15, 14}, {23, 14}, {18, 17}, {24, 17}, {19, 21},
      {22, 21}, {27, 26}, {32, 30}, {1, 1},   {-5, -5}, {41, 41}};
  for (const auto& [codice, atteso] : necessari) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(CodiceDecimaliNecessari(codice), atteso);
  }
}

// One reading example: the text is UTF-8 and valore is the number expected after the rounding of
// the code, where one applies.
struct RigaLettura {
  const char* testo;
  int codice;
  double valore;
};

TEST_F(FormatoNumeri, ConvertiNumeroLeggeLeAbbreviazioni) {
  // Two times joined by "-" give the hours between them: 8:05 to 9:00 is 55 minutes, 0.9167,
  // rounded to 0.92 by code 12. A point before exactly three digits groups thousands, so "1.234"
  // is 1234 but "12.5" is 12.5. Each trailing "+" adds three zeros: "-5++" is -5000000. Under code
  // 20 the digits after the comma are minutes, so "1,30" is 1.5. A percentage after "+" applies to
  // the left side: 200 + 10% is 220.
  const std::vector<RigaLettura> righe = {
      {"8:30", 12, 8.5},
      {"8:30-17:15", 12, 8.75},
      {"8:05-9:00", 12, 0.92},
      {"22:00-2:30", 12, 4.5},  // across midnight
      {"1:30:36", 12, 1.51},
      {"-07:07", 20, -(7 + 7 / 60.0)},  // as code 20 writes -7.125: the minutes take the sign
      {"-0:30", 12, -0.5},
      {"20%", 12, 0.2},
      {"1.234,56", 12, 1234.56},
      {"12.5", 12, 12.5},
      {"12.50", 12, 12.5},
      {"1 234", 12, 1234},
      {"1.234", 12, 1234},
      {"-5++", 12, -5000000},
      {",5", 12, 0.5},
      {".5", 12, 0.5},
      {"1,30", 20, 1.5},
      {"1,5", 20, 1.8},
      {"  -1.234.567,891  ", 14, -1234567.891},
      {"1,005", 12, 1.01},
      {"", 12, 0},
      {"   ", 12, 0},
      {"2*3,5", 12, 7},
      {"2*1:30", 12, 3},  // the hours are not "2*1": the evaluator reads 1:30 as 1.5
      {"1:30*2", 12, 3},
      {"200+10%", 12, 220},
      {"1.234", -5, 0},               // negative codes keep the point as decimal separator
      {"\xe2\x82\xac", 12, 1936.27},  // the euro sign reaches the evaluator
  };
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::Message() << r.testo << " codice " << r.codice);
    // Starts from -1 so that the blank texts prove a zero is really written.
    double valore = -1;
    EXPECT_TRUE(ConvertiNumero(QString::fromUtf8(r.testo), valore, r.codice));
    EXPECT_NEAR(valore, r.valore, 1e-9);
  }
}

TEST_F(FormatoNumeri, ConvertiNumeroRifiutaITestiSenzaNumero) {
  for (const char* testo : {"abc", "1,2,3x", "()", "12-", "1e400", "SQRT(-1)"}) {
    SCOPED_TRACE(testo);
    double valore = 0;
    EXPECT_FALSE(ConvertiNumero(QString::fromUtf8(testo), valore, 12));
    // Even on failure the out-parameter must hold a finite number: "1e400" exceeds the range of a
    // double, and a caller may use the value without looking at the result.
    EXPECT_TRUE(std::isfinite(valore));
  }
}

TEST_F(FormatoNumeri, SenzaValutazioneLiberaNonSiCalcolano) {
  double valore = 0;
  // Turning evaluation off refuses the operators but still reads plain numbers.
  ValutazioneLiberaOk = false;
  EXPECT_FALSE(ConvertiNumero("2*3", valore, 12));
  EXPECT_TRUE(ConvertiNumero("2,5", valore, 12));
  EXPECT_DOUBLE_EQ(valore, 2.5);
  ValutazioneLiberaOk = true;
  EXPECT_TRUE(ConvertiNumero("2*3", valore, 12));
  EXPECT_DOUBLE_EQ(valore, 6);
}

TEST_F(FormatoNumeri, TroncaDecimaliDecideSeLaLetturaArrotonda) {
  // Despite the name of the setting, reading rounds to the code's decimals, as "1,005" read as
  // 1.01 under code 12 shows; with the setting off all digits are kept.
  EXPECT_DOUBLE_EQ(ConvertiReale("1,23456", 12), 1.23);
  TroncaDecimaliOk = false;
  EXPECT_DOUBLE_EQ(ConvertiReale("1,23456", 12), 1.23456);
}

// A stored field read in place gives what the string reading gives, for every code and both
// rounding settings: plain numbers (the quick way) and every other form (handed on).
TEST_F(FormatoNumeri, ConvertiRealeByteLeggeComeConvertiReale) {
  const char* const testi[] = {
      "", "          ", "0", "-0", "7", "  2500,50   ", "-2500,5", "1234567,12345678",
      "1,123456789", "123456789012345", "1234567890123456", "9999999999999999999999", "0,004",
      "-0,005", "0,0049999999", "12,345", "007,50", ",5", "-", "--5", "1.234,56", "1.234", "12.5",
      "1 234", "12,5%", "1:30", "3+", "2*3", "1,2,3", "12,", "abc", "+5", "5-", "1e3", "12,5 ",
      "1000,", "-1.234,56", "1.2.3,5", ".234,5", "1,5.5", "1.", "1.234.567", "0.5", "-0.5",
      // the euro sign, an accented letter, tabs
      "\x80 12", "12 \x80", "\xE0",
      "\x09"
      "12,5\x09"};
  for (const int codice : {0, 1, 12, 15, 20, 30, 32}) {
    for (const bool tronca : {true, false}) {
      TroncaDecimaliOk = tronca;
      for (const char* testo : testi) {
        const QByteArray byte(testo);
        SCOPED_TRACE(testing::Message() << "codice " << codice << " tronca " << tronca
                                        << " testo \"" << testo << "\"");
        // The reference decodes the same bytes as Windows-1252 and uses the string reader, so both
        // ways see the same characters.
        const double atteso = ConvertiReale(platform::DaWindows1252(byte), codice);
        const double letto = ConvertiRealeByte(byte.constData(), int(byte.size()), codice);
        EXPECT_EQ(letto, atteso);
        // EXPECT_EQ treats 0 and -0 as equal, so the sign is compared separately for texts such as
        // "-0".
        EXPECT_EQ(std::signbit(letto), std::signbit(atteso));
      }
    }
  }
  // The forms the program writes are read in place.
  for (const char* testo :
       {"", "   ", "2500,50   ", "-1.234,56", "1.234.567,1", "0,00000001", "123456789012345"}) {
    SCOPED_TRACE(testo);
    double valore = -1.0;
    // A true result means the quick reader handled the text itself. The loops above end with
    // TroncaDecimaliOk false, so both readings keep all the digits, even those of "0,00000001"
    // under code 12.
    EXPECT_TRUE(LeggiNumeroSempliceByte(testo, int(std::strlen(testo)), 12, valore));
    EXPECT_EQ(valore, ConvertiReale(QString::fromLatin1(testo), 12));
  }
}

TEST_F(FormatoNumeri, ConvertiInteroArrotondaAlPari) {
  TroncaDecimaliOk = false;  // otherwise code 0 rounds the half up first
  // With the rounding of code 0 off, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(ConvertiIntero("2,5"), 2);
  EXPECT_EQ(ConvertiIntero("3,5"), 4);
  TroncaDecimaliOk = true;
  EXPECT_EQ(ConvertiIntero("2,5"), 3);
  EXPECT_EQ(ConvertiIntero("-2,5"), -3);  // the sign comes back after the rounding
  EXPECT_EQ(ConvertiIntero("x"), 0);
  // A number outside the 32-bit range is no integer: the failure result.
  EXPECT_EQ(ConvertiIntero("99999999999"), 0);
  // A plain 0 cannot be told apart from a failure, so callers that need to know use the flag form.
  // 2147483647 is the last value accepted.
  bool errore = false;
  EXPECT_EQ(ConvertiInteroFlag("2147483647", errore), 2147483647);
  EXPECT_FALSE(errore);
  EXPECT_EQ(ConvertiInteroFlag("2147483648", errore), 0);
  EXPECT_TRUE(errore);
}

TEST_F(FormatoNumeri, ConvertiRealeFlagNonAzzeraLErrore) {
  bool errore = false;
  EXPECT_DOUBLE_EQ(ConvertiRealeFlag("abc", 12, errore), 0);
  EXPECT_TRUE(errore);
  EXPECT_EQ(TestoNumeroErrato, "abc");
  EXPECT_DOUBLE_EQ(ConvertiRealeFlag("5", 12, errore), 5);
  // A good reading leaves the flag raised, so a caller can read several fields with one flag and
  // check it once at the end; it must clear the flag itself before starting. The rejected text is
  // kept as well.
  EXPECT_TRUE(errore);
  EXPECT_EQ(TestoNumeroErrato, "abc");
  EXPECT_DOUBLE_EQ(ConvertiReale("abc", 12), 0);
}

// Same separator and rounding as FormatoNumeri, but built on the test environment, because these
// functions show messages that porta() records.
class FormatoNumeriMessaggi : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    SeparatoreMigliaia = 0;
    TroncaDecimaliOk = true;
    TestoNumeroErrato.clear();
  }
  QStringList Testi() { return porta().testiMostrati(); }
};

TEST_F(FormatoNumeriMessaggi, LetturaConAvvisoMostraIlTesto) {
  EXPECT_DOUBLE_EQ(ConvertiRealeAvvisa("12,5", 12), 12.5);
  // A good text must show nothing; a bad one shows the message and still returns 0, so the caller
  // goes on with a number.
  EXPECT_TRUE(Testi().isEmpty());
  EXPECT_DOUBLE_EQ(ConvertiRealeAvvisa("dodici", 12), 0);
  EXPECT_EQ(ConvertiInteroAvvisa("tre"), 0);
  EXPECT_EQ(Testi(), QStringList({"Errore: Valore numerico errato (dodici)",
                                  "Errore: Valore numerico errato (tre)"}));
}

TEST_F(FormatoNumeriMessaggi, SegnalaDatiErrati) {
  SegnalaDatiErrati(false, "Prezzo");
  EXPECT_TRUE(Testi().isEmpty());
  bool errore = false;
  // This reading stores "1,2x" in TestoNumeroErrato, from where the next call takes it for the
  // brackets.
  ConvertiRealeFlag("1,2x", 12, errore);
  SegnalaDatiErrati(errore, "Prezzo");
  // The report consumes the stored text. Otherwise the following message, about "Sconto", would
  // quote the wrong input.
  EXPECT_TRUE(TestoNumeroErrato.isEmpty());
  SegnalaDatiErrati(true, "Sconto");
  // An empty field name also drops the arrow from the message.
  SegnalaDatiErrati(true, "");
  EXPECT_EQ(Testi(), QStringList({"Errore: Dati numerici errati -> Prezzo [1,2x]",
                                  "Errore: Dati numerici errati -> Sconto",
                                  "Errore: Dati numerici errati"}));
}

TEST_F(FormatoNumeriMessaggi, RiformattaCampi) {
  QString uscita;
  RiformattaNumero("1234,5", 12, false, uscita);
  EXPECT_EQ(uscita, "1.234,50");
  // A text that cannot be read is copied to the output unchanged, so the user's input is not lost.
  RiformattaNumero("x1", 12, false, uscita);
  EXPECT_EQ(uscita, "x1");
  RiformattaNumeroAvvisa("0", 12, uscita);
  EXPECT_EQ(uscita, "");
  RiformattaNumeroAvvisa("y2", 12, uscita);
  EXPECT_EQ(uscita, "y2");
  RiformattaCampoNumero("  ", 12, uscita);
  EXPECT_EQ(uscita, "");
  // Zero becomes blank under code 12 but stays "0" under code 10.
  RiformattaCampoNumero(" 0 ", 12, uscita);
  EXPECT_EQ(uscita, "");
  RiformattaCampoNumero(" 0 ", 10, uscita);
  EXPECT_EQ(uscita, "0");
  RiformattaCampoNumero(" 2.5 ", 22, uscita);
  EXPECT_EQ(uscita, "2,5");
  // The output keeps the surrounding spaces of the bad text, while the message quotes it trimmed.
  RiformattaCampoNumero(" z3 ", 22, uscita);
  EXPECT_EQ(uscita, " z3 ");
  EXPECT_EQ(Testi(),
            QStringList({"Errore: dati numerici errati", "Errore: Valore numerico errato (y2)",
                         "Errore: Numero \"z3\" errato"}));
}

TEST_F(FormatoNumeriMessaggi, FormattaTestoNumericoEInteroLimitato) {
  QString uscita;
  bool errore = false;
  // Code 0 passes the text through as it is; with code 12 the same "1.5" is read with a decimal
  // point and written with a comma.
  FormattaTestoNumerico("1.5", errore, 0, uscita, true);
  EXPECT_EQ(uscita, "1.5");
  FormattaTestoNumerico("1.5", errore, 12, uscita, true);
  EXPECT_EQ(uscita, "1,50");
  EXPECT_FALSE(errore);
  // With the last argument false the error is reported by the flag alone, and the output is a
  // formatted zero, not the bad text.
  FormattaTestoNumerico("w", errore, 12, uscita, false);
  EXPECT_EQ(uscita, "0,00");
  EXPECT_TRUE(errore);
  FormattaInteroLimitato("250", 1, 99, uscita);
  EXPECT_EQ(uscita, "99");
  // Zero is written as blank even when it lies within the limits.
  FormattaInteroLimitato("0", 0, 99, uscita);
  EXPECT_EQ(uscita, "");
  FormattaInteroLimitato("q", 0, 99, uscita);
  EXPECT_EQ(uscita, "q");
  // The single message comes from "q"; the failed reading of "w" above showed none.
  EXPECT_EQ(Testi(), QStringList({"Errore: dati numerici errati"}));
}

}  // namespace
}  // namespace qo
