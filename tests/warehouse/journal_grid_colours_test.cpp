// The colours of the warehouse journal's grids: the kind of row (a loading row's first cell
// holds "^"), the columns with a text colour of their own, the shaded columns and the current
// cell. Expected colours are worked out by hand (a shade moves every channel by the steps).

#include "warehouse/journal/journal_grid_colours.h"

#include "foundation/settings/system_settings.h"
#include "platform/grid.h"

#include <QColor>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

TEST(ColoriGiornaleMag, RigaColonnaECellaCorrente) {
  const int prima = ColoreRigheAlterne;
  ColoreRigheAlterne = 0xC0C0C0;
  platform::Griglia g(nullptr, "JvSg", 12, 3);
  g.ImpostaCella(0, 1, QStringLiteral("01/02^"));
  g.ImpostaCella(0, 2, QStringLiteral("01/02"));
  const ColonneGiornaleMag colonne{{{7, 0x800000}, {8, 0x000080}, {9, 0xFF0000}}, {0, 4}, {10, 11}};
  struct Caso {
    const char* nome;
    int colonna, riga;
    bool corrente;
    QColor testo, sfondo;  // an invalid sfondo: left as it was
  };
  const QColor rosso(255, 0, 0), verde(0, 128, 0), grigio(0xC0, 0xC0, 0xC0);
  const std::vector<Caso> casi = {
      {"intestazione", 3, 0, false, Qt::black, QColor()},
      {"carico", 3, 1, false, rosso, Qt::white},
      {"scarico", 3, 2, false, verde, grigio},
      {"testo della colonna", 7, 2, false, QColor(0, 0, 128), grigio},
      {"testo della colonna su un carico", 9, 1, false, QColor(0, 0, 255), Qt::white},
      {"colonna scura", 0, 1, false, rosso, QColor(0xF3, 0xF3, 0xF3)},
      {"colonna scura su uno scarico", 4, 2, false, verde, QColor(0xB4, 0xB4, 0xB4)},
      {"colonna meno scura", 10, 2, false, verde, QColor(0xBA, 0xBA, 0xBA)},
      {"cella corrente", 4, 2, true, verde, QColor()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    platform::AspettoCella a;
    a.corrente = c.corrente;
    ColoraCellaGiornaleMag(g, c.colonna, c.riga, a, colonne);
    EXPECT_EQ(a.testo, c.testo);
    EXPECT_EQ(a.sfondo, c.sfondo);
  }
  ColoreRigheAlterne = prima;
}

}  // namespace
}  // namespace qo
