/*
 * Checks how numbers turn into display text and are read back: short fields, ranges, entries
 * clamped to limits and lines in exponent form. The texts depend on the global SeparatoreMigliaia,
 * so it is set to 0 before the calls. Outcomes come back through output parameters, return values,
 * the messages held by the fixture's port and the global TestoNumeroErrato.
 */
#include "foundation/text/number_texts.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class TestiNumericiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    SeparatoreMigliaia = 0;
  }
};

TEST_F(TestiNumericiTest, IntegersAndAmountsOfShortFields) {
  QString testo;
  InteroTestoVuoto(0, testo);
  EXPECT_EQ(testo, QString());
  InteroTestoVuoto(-12, testo);
  EXPECT_EQ(testo, QStringLiteral("-12"));
  EXPECT_DOUBLE_EQ(ImportoDaTesto(QStringLiteral("12,5")), 12.5);
}

TEST_F(TestiNumericiTest, RangeAfterACaption) {
  QString t;
  IntervalloTesto(QStringLiteral(" - "), 0, t, 5, 12);
  // The last argument, 12, is printed ahead of 5, and the brackets follow a leading space.
  EXPECT_EQ(t, QStringLiteral(" (12 - 5)"));
}

TEST_F(TestiNumericiTest, InteroNormalizzatoNeiLimiti) {
  EXPECT_EQ(NormalizzaInteroTesto("1500", 0, 1000), "1.000");
  EXPECT_EQ(NormalizzaInteroTesto("-3", 1, 9), "1");
  // Zero within the limits becomes an empty text; -3 under a lower limit of 1 was raised to "1"
  // instead.
  EXPECT_EQ(NormalizzaInteroTesto("0", -5, 5), "");
  EXPECT_TRUE(porta().messaggi.empty());
  // Unreadable input is returned as typed, with one message shown.
  EXPECT_EQ(NormalizzaInteroTesto("dodici", 0, 100), "dodici");
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_EQ(porta().testiMostrati().front(), "Errore: Dati numerici errati");
}

TEST(TestiNumerici, ExponentLinesAndPlainLinesReadBack) {
  SeparatoreMigliaia = 0;
  for (double valore : {0.0, 1234567.25, -0.5, 3.0}) {
    bool errore = false;
    EXPECT_DOUBLE_EQ(LeggiNumeroEsp(FormattaNumeroSenzaSep(valore), errore), valore);
    EXPECT_FALSE(errore);
  }
  EXPECT_EQ(SeparatoreMigliaia, 0);  // restored after the call
  bool errore = false;
  EXPECT_DOUBLE_EQ(LeggiNumeroEsp(QStringLiteral(" 1.50000000000000E+0003"), errore), 1500);
  EXPECT_FALSE(errore);
  EXPECT_DOUBLE_EQ(LeggiNumeroEsp(QStringLiteral("           1E5x"), errore), 0);
  EXPECT_TRUE(errore);
  EXPECT_EQ(TestoNumeroErrato, QStringLiteral("           1E5x"));
  // The rejected text stays in a global, so it is emptied here for later tests.
  TestoNumeroErrato.clear();
}

}  // namespace
}  // namespace qo
