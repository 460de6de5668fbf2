/*
 * Checks that font styles survive conversion to an integer and back, and that integers outside 0
 * to 15 give the plain style.
 */
#include "foundation/windows/font_styles.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(NomiStiliFont, StoredIntegersRoundTripAndOutOfRangeIsEmpty) {
  for (int n = 0; n <= 15; ++n) EXPECT_EQ(StileFontInIntero(StileFontDaIntero(n)), n);
  StileFont grassettoBarrato;
  grassettoBarrato.grassetto = true;
  grassettoBarrato.barrato = true;
  // Two flags, 8 + 1.
  EXPECT_EQ(StileFontInIntero(grassettoBarrato), 9);
  EXPECT_EQ(StileFontDaIntero(9), grassettoBarrato);
  for (int n : {0, 16, 17, -1, 255}) EXPECT_EQ(StileFontDaIntero(n), StileFont()) << n;
}

}  // namespace
}  // namespace qo
