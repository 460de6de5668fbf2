#include "foundation/windows/grids/text_table.h"

#include "platform/grid.h"

#include <algorithm>

namespace qo {

TabellaTesto TabellaDaGriglia(const platform::Griglia& griglia, int ultimaRiga) {
  TabellaTesto t;
  t.colonne = griglia.columnCount();
  const int righe =
      ultimaRiga < 0 || ultimaRiga >= griglia.rowCount() ? griglia.rowCount() : ultimaRiga + 1;
  t.righe.reserve(std::size_t(std::max(righe, 0)));
  for (int r = 0; r < righe; ++r) {
    QStringList riga;
    riga.reserve(t.colonne);
    for (int k = 0; k < t.colonne; ++k) riga << griglia.Cella(k, r);
    t.righe.push_back(std::move(riga));
  }
  t.larghezze.reserve(t.colonne);
  // By the grid's own column numbers: a fixed first column is the view's row header, so the
  // view's column k is the grid's column k + 1.
  for (int k = 0; k < t.colonne; ++k) t.larghezze << griglia.LarghezzaColonna(k);
  return t;
}

TabellaTesto PrimeRigheTabella(const TabellaTesto& tabella, int ultimaRiga) {
  if (ultimaRiga < 0 || ultimaRiga >= tabella.NumeroRighe()) return tabella;
  TabellaTesto t;
  t.colonne = tabella.colonne;
  t.larghezze = tabella.larghezze;
  t.righe.assign(tabella.righe.begin(), tabella.righe.begin() + (ultimaRiga + 1));
  return t;
}

}  // namespace qo
