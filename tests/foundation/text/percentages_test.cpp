/*
 * Checks percentage arithmetic and its texts. Rates above one hundred are folded back before they
 * are applied, and the text functions write a value as a share of a total through an output
 * parameter. The text tests run in a fixture that sets the percentage format and the thousands
 * separator, while the purely numeric test needs no setup.
 */
#include "foundation/text/percentages.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class PercentualiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoPerc = 14;
    SeparatoreMigliaia = 0;
  }
};

TEST(Percentuali, NormalizzaPercFoldsRatesAboveOneHundred) {
  struct Caso {
    double p, atteso;
  } casi[] = {{122, 22},
              {100, 0},
              {150.6, 50.6},
              {-5, 0},
              {0, 0},
              {50, 50},
              {99.9, 99.9},
              // Just below 200 the rate rounds up to 200 and gives 0, never a negative rate.
              {199.6, 0},
              {299.51, 0},
              {300, 0}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.p);
    EXPECT_NEAR(NormalizzaPerc(caso.p), caso.atteso, 1e-9);
    EXPECT_NEAR(FattorePerc(caso.p), 1 + caso.atteso / 100, 1e-9);
  }
  // This variant does not fold the rate: 1 + 150 / 100 = 2.5.
  EXPECT_DOUBLE_EQ(FattorePercSemplice(150), 2.5);
  // The rate is folded first, 122 to 22, and 22 percent of 200 is 44.
  EXPECT_DOUBLE_EQ(PercentualeDi(122, 200), 44);
  EXPECT_DOUBLE_EQ(ApplicaPerc(true, 22, 100), 122);
  EXPECT_DOUBLE_EQ(ApplicaPerc(false, 22, 100), 100);
  // Takes the rate back out of a gross amount: 122 / 1.22 = 100. With false the amount passes
  // through unchanged.
  EXPECT_DOUBLE_EQ(ScorporaPerc(true, 22, 122), 100);
  EXPECT_DOUBLE_EQ(ScorporaPerc(false, 22, 122), 122);
}

TEST_F(PercentualiTest, PercentageTextsFollowTheTotal) {
  QString testo;
  PercentualeTesto(true, testo, 100, 22);  // total 100: the value itself
  EXPECT_EQ(testo, QStringLiteral("22%"));
  PercentualeTesto(false, testo, 200, 50);
  EXPECT_EQ(testo, QStringLiteral("25"));
  PercentualeTesto(true, testo, 0, 50);  // no total: nothing, and no "%" alone
  EXPECT_EQ(testo, QString());
  PercentualeTestoZero(true, testo, 0, 50);
  EXPECT_EQ(testo, QStringLiteral("0%"));
  VariazionePercZero(false, testo, 90, -120);  // over |old|
  // The change is 90 + 120 = 210, and 210 / 120 gives 175. Dividing by the signed -120 would turn
  // the rise into a fall.
  EXPECT_EQ(testo, QStringLiteral("175"));
  PercentualeTesto(false, testo, 3, 1);
  EXPECT_EQ(testo, QStringLiteral("33,333"));
  MarginePerc(false, testo, 200, 150);
  // The margin is measured on the first amount: (200 - 150) / 200.
  EXPECT_EQ(testo, QStringLiteral("25"));
  EXPECT_DOUBLE_EQ(FattorePercDaTesto(QStringLiteral("22")), 1.22);
}

TEST_F(PercentualiTest, LargeValuesAreReportedOnce) {
  // The largest magnitude accepted without a message, for both signs; one unit more triggers it.
  ControllaValoriGrandi(9999999, -9999999);
  EXPECT_TRUE(porta().messaggi.empty());
  ControllaValoriGrandi(1, -10000000);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione: Controllare i calcoli, valori numerici molto grandi"));
}

}  // namespace
}  // namespace qo
