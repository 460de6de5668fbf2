#include "foundation/windows/charts.h"

#include "foundation/windows/colours.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(Grafici, CycleWalksTheTableInOrderAndWrapsAfterEntry23) {
  // The cycle is shared by the run: whatever its position, 24 calls give every colour once,
  // in table order, and the 25th starts again.
  std::vector<int> colori;
  for (int i = 0; i < 25; ++i) colori.push_back(ColoreSuccessivo());
  EXPECT_EQ(colori[24], colori[0]);
  EXPECT_EQ(std::set<int>(colori.begin(), colori.begin() + 24).size(), 24u);
  const int rosso = ColoreRGB(255, 0, 0);     // entry 0
  const int ultimo = ColoreRGB(0, 128, 255);  // entry 23
  const int verde = ColoreRGB(0, 255, 0);     // entry 1
  for (int i = 0; i + 1 < 25; ++i) {
    if (colori[i] == ultimo) {
      EXPECT_EQ(colori[i + 1], rosso);
    }
    if (colori[i] == rosso) {
      EXPECT_EQ(colori[i + 1], verde);
    }
  }
}

TEST(Grafici, MarksStyleCode) {
  EXPECT_EQ(CodiceEtichetteGrafico(false, false, false), 0);
  EXPECT_EQ(CodiceEtichetteGrafico(true, false, true), 5);
  EXPECT_EQ(CodiceEtichetteGrafico(true, true, true), 7);
}

}  // namespace
}  // namespace qo
