/*
 * Checks the batch code built from a date, in the layout chosen by a global coding number,
 * optionally shifted by some days and placed after the article code. A fixed clock makes the case
 * without a starting date repeatable.
 */
#include "foundation/text/batch_codes.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// The working date is 15/03/2024.
class LottoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); });
    DataPcOk = true;
    DataRiferimento = 0;
  }
  // An empty function takes the fixed clock away, so that it does not reach later tests.
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
};

TEST_F(LottoTest, BatchCodesFollowTheCoding) {
  LottoDataPartenza = DataInDateTime(5, 2, 2024);  // day of the year 036
  LottoAggiungiGiorniOk = false;
  LottoDopoCodiceOk = false;
  // The position in the list is the coding number. Codings 12 and 16 give an empty text, which
  // must still replace the x. The day of the year for 5 February is 31 + 5 = 036.
  const char* attesi[] = {"050224", "05022024", "0224",     "022024", "03624", "0362024",
                          "240205", "20240205", "2402",     "202402", "24036", "2024036",
                          "",       "036",      "20240502", "240502", ""};
  for (int codifica = 0; codifica <= 16; ++codifica) {
    LottoCodifica = codifica;
    QString codice = QStringLiteral("x");
    CodiceLotto(QStringLiteral("ART1"), codice);
    EXPECT_EQ(codice, QString::fromUtf8(attesi[codifica])) << codifica;
  }
  LottoCodifica = 0;
  LottoAggiungiGiorniOk = true;
  LottoGiorni = 30;
  LottoDopoCodiceOk = true;
  // Separator 3 is the slash. Since 2024 is a leap year, 5 February plus 30 days is 6 March.
  LottoSeparatore = 3;
  QString codice;
  CodiceLotto(QStringLiteral("ART1"), codice);
  EXPECT_EQ(codice, QStringLiteral("ART1/060324"));
  CodiceLotto(QString(), codice);  // no article code: no separator either
  EXPECT_EQ(codice, QStringLiteral("060324"));
  LottoDataPartenza = 0;  // none: the working date
  LottoAggiungiGiorniOk = false;
  LottoSeparatore = 0;
  CodiceLotto(QStringLiteral("A"), codice);
  EXPECT_EQ(codice, QStringLiteral("A150324"));
}

}  // namespace
}  // namespace qo
