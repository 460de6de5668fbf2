/*
 * Checks that AzzeraTotaliGlobali, called over altered values, zeroes every total and returns the
 * first two limits to -1.
 */
#include "foundation/global_totals.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(TotaliGlobali, GlobalTotalsAreReset) {
  TotaliGlobali[2] = 5;
  LimitiGlobali[1] = 7;
  AzzeraTotaliGlobali();
  for (long double totale : TotaliGlobali) EXPECT_EQ(totale, 0);
  EXPECT_EQ(LimitiGlobali[0], -1.0);
  EXPECT_EQ(LimitiGlobali[1], -1.0);
}

}  // namespace
}  // namespace qo
