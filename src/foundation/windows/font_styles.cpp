/*
 * Packs four font style flags into an integer from 0 to 15 and back; bold with underline, for
 * example, is 1 | 4 = 5.
 */
#include "foundation/windows/font_styles.h"

namespace qo {

int StileFontInIntero(const StileFont& stile) {
  return (stile.grassetto ? 1 : 0) | (stile.corsivo ? 2 : 0) | (stile.sottolineato ? 4 : 0) |
         (stile.barrato ? 8 : 0);
}

StileFont StileFontDaIntero(int valore) {
  StileFont stile;
  if (valore < 1 || valore > 15) return stile;
  stile.grassetto = (valore & 1) != 0;
  stile.corsivo = (valore & 2) != 0;
  stile.sottolineato = (valore & 4) != 0;
  stile.barrato = (valore & 8) != 0;
  return stile;
}

}  // namespace qo
