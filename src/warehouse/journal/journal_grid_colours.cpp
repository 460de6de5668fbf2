/*
 * Chooses the text and background colour of one journal grid cell from its row's "^" mark, its
 * column's lists and whether it is the current cell.
 */
#include "warehouse/journal/journal_grid_colours.h"

#include "foundation/settings/system_settings.h"
#include "foundation/windows/colours.h"
#include "platform/colours.h"
#include "platform/grid.h"

#include <algorithm>

namespace qo {

void ColoraCellaGiornaleMag(const platform::Griglia& griglia, int colonna, int riga,
                            platform::AspettoCella& a, const ColonneGiornaleMag& colonne) {
  if (riga == 0) {
    a.testo = Qt::black;
    return;
  }
  const bool carico = griglia.Cella(0, riga).contains(QLatin1Char('^'));
  // Colours are BGR, so 0x0000FF is red. A column's own colour, applied next, replaces the row's.
  int testo = carico ? 0x0000FF : 0x008000;
  for (const auto& [c, colore] : colonne.coloriTesto)
    if (c == colonna) testo = colore;
  a.testo = platform::ColoreDaBgr(testo);
  if (a.corrente) return;
  int sfondo = carico ? 0xFFFFFF : ColoreRigheAlterne;
  const auto tra = [colonna](const std::vector<int>& l) {
    return std::find(l.begin(), l.end(), colonna) != l.end();
  };
  // A column in both lists gets only the stronger shade.
  if (tra(colonne.scure))
    sfondo = CambiaLuminosita(sfondo, -12);
  else if (tra(colonne.menoScure))
    sfondo = CambiaLuminosita(sfondo, -6);
  a.sfondo = platform::ColoreDaBgr(sfondo);
}

}  // namespace qo
