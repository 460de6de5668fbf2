#pragma once

// The colours of the warehouse journal's grids (the journal viewer, the current quantities):
// a loading row (its first cell holds "^") in red, an unloading one in green on the
// alternating rows' colour, some columns with a text colour of their own and some with a
// darker background.

#include <utility>
#include <vector>

namespace qo::platform {
class Griglia;
struct AspettoCella;
}  // namespace qo::platform

namespace qo {

struct ColonneGiornaleMag {
  // Columns whose text has its own colour (BGR number), whatever the row.
  std::vector<std::pair<int, int>> coloriTesto;
  // Columns shaded by 12 and by 6 steps of luminosity.
  std::vector<int> scure;
  std::vector<int> menoScure;
};

// The look of cell (colonna, riga): the heading row in black; the current cell keeps the
// grid's own background.
void ColoraCellaGiornaleMag(const platform::Griglia& griglia, int colonna, int riga,
                            platform::AspettoCella& a, const ColonneGiornaleMag& colonne);

}  // namespace qo
