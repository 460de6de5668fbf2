// Expanding payment-terms codes into due dates. Every expected date below was worked out by
// hand on the calendar from the code's digits.

#include "foundation/dates/due_dates.h"

#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class CodiciScadenzeTest : public test::AmbienteTest {};

struct CasoCodice {
  int giorno, mese, anno;
  int codice;
  const char* date;  // expected, blank-separated; empty for no due dates
};

QString Date(int g, int m, int a, int codice, int* numero = nullptr) {
  QString date, rata;
  int n = -1;
  CalcolaScadenze(g, m, a, codice, 0.0, false, date, rata, n);
  if (numero != nullptr) *numero = n;
  return date;
}

TEST_F(CodiciScadenzeTest, CodesExpandIntoTheirDueDates) {
  const CasoCodice casi[] = {
      {15, 1, 2024, 0, "15/01/2024"},
      {15, 1, 2024, 3, "15/02/2024 15/03/2024 15/04/2024"},
      {15, 1, 2024, 103, "29/02/2024 31/03/2024 30/04/2024"},
      {15, 1, 2024, -3, "15/01/2024 15/02/2024 15/03/2024"},
      {15, 1, 2024, -103, "31/01/2024 29/02/2024 31/03/2024"},
      {15, 1, 2024, 100, "31/01/2024"},
      {15, 1, 2024, 3100, "31/01/2024"},
      {15, 1, 2024, 1003, "01/03/2024 15/04/2024 30/05/2024"},
      {15, 1, 2024, 12103, "31/05/2024 31/07/2024 30/09/2024"},
      {15, 1, 2024, 1000000, "25/01/2024"},
      {15, 1, 2024, 100002, "16/02/2024 17/03/2024"},
      {15, 1, 2024, 300100, "03/02/2024"},
      {15, 1, 2024, 400, ""},
      {15, 1, 2024, 300, ""},
      {15, 1, 2024, 1599200, "30/01/2024"},
      {15, 1, 2024, 1599201, ""},
      {15, 1, 2024, 1400, "15/01/2024"},
      {20, 1, 2024, 200, "15/01/2024"},
      {20, 12, 2024, 1001, "04/02/2025"},
      {20, 12, 2024, 3001, "07/03/2025"},
      {31, 1, 2023, 1, "28/02/2023"},
      // Leap years: 31 January plus one month, and 29 February plus a year of months.
      {31, 1, 2028, 1, "29/02/2028"},
      {29, 2, 2024, 12, "29/03/2024 29/04/2024 29/05/2024 29/06/2024 29/07/2024 29/08/2024 "
                        "29/09/2024 29/10/2024 29/11/2024 29/12/2024 29/01/2025 28/02/2025"},
      // The year changes inside the plan; 2081 and later keep their four-digit years.
      {30, 11, 2024, 103, "31/12/2024 31/01/2025 28/02/2025"},
      {15, 12, 2080, 2, "15/01/2081 15/02/2081"},
      {15, 11, 2099, 102, "31/12/2099 31/01/2100"},
  };
  for (const CasoCodice& c : casi) {
    SCOPED_TRACE(c.codice);
    int numero = -1;
    EXPECT_EQ(Date(c.giorno, c.mese, c.anno, c.codice, &numero), QString::fromUtf8(c.date));
    EXPECT_EQ(numero, QString::fromUtf8(c.date).split(u' ', Qt::SkipEmptyParts).size());
  }
}

TEST_F(CodiciScadenzeTest, ValidityOfCodes) {
  for (int codice : {0, 1, 299, 400, 1400, -3, -400, 1599200, 150000, 99299})
    EXPECT_TRUE(CodiceScadenzeValido(codice)) << codice;
  for (int codice : {300, 399, 401, 999, 1300, 1599201, -1599300, 2000000})
    EXPECT_FALSE(CodiceScadenzeValido(codice)) << codice;
}

TEST_F(CodiciScadenzeTest, RealDaysAndMonthMoves) {
  GiorniEffettiviScadenzeOk = true;
  EXPECT_EQ(Date(31, 1, 2023, 1), QStringLiteral("02/03/2023"));
  GiorniEffettiviScadenzeOk = false;

  SpostaScadenzeDicembreOk = true;  // from the 23rd of December to the 10th of January
  EXPECT_EQ(Date(15, 11, 2024, 101), QStringLiteral("10/01/2025"));
  EXPECT_EQ(Date(22, 12, 2024, 0), QStringLiteral("22/12/2024"));
  EXPECT_EQ(Date(23, 12, 2024, 0), QStringLiteral("10/01/2025"));
  SpostaScadenzeDicembreOk = false;

  SpostaScadenzeAgostoOk = true;  // 10 to 31 August to the 10th of September
  EXPECT_EQ(Date(20, 7, 2024, 1), QStringLiteral("10/09/2024"));
  EXPECT_EQ(Date(9, 7, 2024, 1), QStringLiteral("09/08/2024"));
  MeseSpostamentoAgosto = 0;
  EXPECT_EQ(Date(20, 7, 2024, 1), QStringLiteral("10/08/2024"));
  // A moved day that September does not have is its last day, never 31/09.
  MeseSpostamentoAgosto = 1;
  GiornoSpostamentoAgosto = 31;
  EXPECT_EQ(Date(20, 7, 2024, 1), QStringLiteral("30/09/2024"));
}

TEST_F(CodiciScadenzeTest, InstalmentsAndDisplayText) {
  QString date, rata;
  int numero = 0;
  CalcolaScadenze(15, 1, 2024, 3, 100.0, true, date, rata, numero);
  EXPECT_EQ(rata, QStringLiteral("33,33"));
  EXPECT_EQ(date, QStringLiteral("15/02/2024 15/03/2024 (33,34) 15/04/2024"));
  EXPECT_EQ(numero, 3);
  CalcolaScadenze(15, 1, 2024, 3, 100.0, false, date, rata, numero);
  EXPECT_EQ(date, QStringLiteral("15/02/2024 15/03/2024 15/04/2024"));

  EXPECT_EQ(TestoScadenzeCodice(15, 1, 2024, 1220.0, 100, 2),
            QStringLiteral("Euro 610,00 - 15/02/2024 15/03/2024"));
  EXPECT_EQ(TestoScadenzeCodice(15, 1, 2024, 100.0, 100, 3),
            QStringLiteral("Euro 33,33 - 15/02/2024 15/03/2024 (33,34) 15/04/2024"));
  EXPECT_EQ(TestoScadenzeCodice(15, 1, 2024, 0.0, 100, 2),
            QStringLiteral("15/02/2024 15/03/2024"));
  // Cut to the width: width - 4 characters and " ...".
  EXPECT_EQ(TestoScadenzeCodice(15, 1, 2024, 1220.0, 20, 2), QStringLiteral("Euro 610,00 - 15 ..."));
  EXPECT_EQ(TestoScadenzeCodice(15, 1, 2024, 1220.0, 100, 300), QString());
  EXPECT_EQ(TestoScadenzeCodice(15, 1, 2024, 1220.0, 100, 400), QString());
}

}  // namespace
}  // namespace qo
