/*
 * Checks the fixed rate of 1936.27 lire per euro in both directions and the currency names written
 * into an out-parameter.
 */
#include "foundation/text/lire_euro.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(NomiValute, LireEdEuro) {
  EXPECT_DOUBLE_EQ(LireDaEuro(1), 1936.27);
  EXPECT_DOUBLE_EQ(EuroDaLire(1936.27 * 3), 3);
  EXPECT_DOUBLE_EQ(EuroDaLire(0), 0);
  QString testo;
  TestoLire(testo);
  EXPECT_EQ(testo, QStringLiteral("Lire"));
  TestoEuro(testo);
  EXPECT_EQ(testo, QStringLiteral("Euro"));
}

}  // namespace
}  // namespace qo
