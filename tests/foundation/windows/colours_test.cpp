/*
 * Checks colours kept as integers with red in the lowest byte, then green, then blue. Covered are
 * packing, brightness changes, the colour of a balance given as text, and the gradient painted on
 * the main window's header.
 */
#include "foundation/windows/colours.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

int Rgb(int r, int g, int b) {
  return r + g * 256 + b * 65536;
}

class ColoriTest : public test::AmbienteTest {
 protected:
  // The separator is set after the base setup, so this value is the one in force when the balance
  // texts are read.
  void SetUp() override {
    AmbienteTest::SetUp();
    SeparatoreMigliaia = 0;
  }
};

TEST(Colori, RgbNumbers) {
  EXPECT_EQ(ColoreRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
}

TEST(Colori, SfumatureDiColore) {
  struct Caso {
    const char* nome;
    int colore, variazione, atteso;
  };
  // The results fit one factor for all channels: (200, 100, 0) averages 100, so +30 means 1.3, and
  // 260 stops at 255. For (1, 2, 3) the factor is 1.5, and 1.5 and 4.5 round to 2 and 4.
  const Caso casi[] = {
      {"piu chiaro, un canale si ferma a 255", Rgb(200, 100, 0), 30, Rgb(255, 130, 0)},
      {"il nero resta nero", 0, 80, 0},
      {"grigio piu chiaro", Rgb(100, 100, 100), 50, Rgb(150, 150, 150)},
      {"grigio piu scuro", Rgb(100, 100, 100), -60, Rgb(40, 40, 40)},
      {"fino al nero", Rgb(10, 20, 30), -1000, 0},
      {"mezzi al pari", Rgb(1, 2, 3), 1, Rgb(2, 3, 4)},
      {"colore di sistema (faccia dei pulsanti)", static_cast<int>(0x8000000F), -40,
       Rgb(200, 200, 200)},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(CambiaLuminosita(c.colore, c.variazione), c.atteso);
  }
}

TEST_F(ColoriTest, BalanceColours) {
  EXPECT_EQ(ColoreSaldo(QStringLiteral("0")), 32768);
  EXPECT_EQ(ColoreSaldo(QStringLiteral("12,50")), 32768);
  EXPECT_EQ(ColoreSaldo(QStringLiteral("-0,01")), 255);
  EXPECT_EQ(ColoreSaldo(QStringLiteral("  ")), 0);
}

// ColoriFinestreRete takes no arguments, so the object names and the two colour globals must be
// set before the call.
TEST(Colori, NetworkColoursReachTheMainWindowHeader) {
  QMainWindow principale;
  principale.setObjectName(QStringLiteral("Form1"));
  auto* sfumatura = new QWidget(&principale);
  sfumatura->setObjectName(QStringLiteral("JvGradient1"));
  ColoreGradChiaro = ColoreRGB(10, 20, 30);
  ColoreGradScuro = ColoreRGB(40, 50, 60);
  ColoriFinestreRete();
  const QGradient* g = sfumatura->palette().brush(QPalette::Window).gradient();
  // gradient() is null when the brush holds no gradient, so the test stops here before using it.
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->stops().size(), 2);
  EXPECT_EQ(g->stops()[0].second, QColor(10, 20, 30));
  EXPECT_EQ(g->stops()[1].second, QColor(40, 50, 60));
}

}  // namespace
}  // namespace qo
