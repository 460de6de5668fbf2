/*
 * Checks the arithmetic that places things in grid cells: column widths, sizes scaled to the table
 * font, text position and picture fitting. The width functions share a running state that
 * InizioLarghCol starts, so their order matters. Scaling and text placement read global settings,
 * which the tests put back to zero at the end.
 */
#include "foundation/windows/grids/cell_layout.h"

#include "foundation/settings/system_settings.h"

#include <array>

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(CelleGriglia, ColumnWidthsLeaveTheRestToTheLastColumn) {
  InizioLarghCol(1000);
  EXPECT_EQ(LarghColFraz(0.25), 250);
  EXPECT_EQ(LarghColFraz(0.3333), 333);
  EXPECT_EQ(LarghColFraz(0.1), 100);
  // The three widths handed out above add up to 683, so the rest is 1000 - 2 - 683 - 3 = 312.
  EXPECT_EQ(LarghColResto(), 1000 - 2 - (250 + 333 + 100) - 3);
}

TEST(CelleGriglia, SizesScaledByTheTableFont) {
  AumentoCarattereTabelle = 0;
  EXPECT_EQ(ScalaDimensione(100), 100);
  AumentoCarattereTabelle = 4;
  EXPECT_EQ(ScalaDimensione(100), 150);
  EXPECT_EQ(ScalaDimensione(3), 4);  // 4.5 rounds to the even neighbour
  AumentoCarattereTabelle = 0;
}

TEST(CelleGriglia, TextPlacementInACell) {
  MargineSxCelle = 1;
  MargineDxCelle = 2;
  const QRect cella(10, 20, 100, 30);  // left 10, top 20, right edge 110, bottom edge 50
  struct Caso {
    const char* nome;
    int larghezza, altezza;
    bool centrato, destra;
    int alto, sinistra;
  } casi[] = {
      {"sinistra", 40, 10, false, false, 30, 13},
      {"centrato", 40, 10, true, false, 30, 40},
      {"destra", 40, 10, false, true, 30, 110 - 40 - 2 - 3},
      {"troppo largo", 140, 10, true, true, 30, 13},
      {"troppo alto", 40, 50, false, false, 20, 13},
  };
  // Centred text starts at 10 + (100 - 40) / 2 = 40. Text wider than the cell falls back to the
  // left position even with both flags set, and text taller than the cell starts at its top edge.
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    int alto = 0, sinistra = 0;
    PosizioneTestoInRettangolo(cella, caso.larghezza, caso.altezza, alto, sinistra, caso.centrato,
                               caso.destra);
    EXPECT_EQ(alto, caso.alto);
    EXPECT_EQ(sinistra, caso.sinistra);
  }
  MargineSxCelle = MargineDxCelle = 0;
}

TEST(CelleGriglia, PicturesKeepTheirProportions) {
  int s = 0, d = 0, a = 0, b = 0;
  // A 200 x 100 picture in a 100 x 100 box: the width decides.
  AdattaRettangolo(s, d, a, b, true, true, 100, 200, 0, 100, 0, 100);
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{0, 100, 25, 75}));
  AdattaRettangolo(s, d, a, b, false, true, 100, 200, 0, 100, 0, 100);
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{0, 100, 0, 50}));
  // A 100 x 400 picture: the height decides, centred across.
  AdattaRettangolo(s, d, a, b, true, true, 400, 100, 10, 110, 20, 220);
  // The width becomes 100 * 100 / 400 = 25. Centred on 120 it would start at 107.5, which is cut
  // to 107, and it ends at 107 + 25 = 132.
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{107, 132, 10, 110}));
  // Neither flag, or a picture without size: the box itself.
  AdattaRettangolo(s, d, a, b, false, false, 400, 100, 10, 110, 20, 220);
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{20, 220, 10, 110}));
  AdattaRettangolo(s, d, a, b, true, true, 0, 0, 10, 110, 20, 220);
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{20, 220, 10, 110}));
}

}  // namespace
}  // namespace qo
