#pragma once

// A table of texts as the prints take it, and the same table read from a grid: the grid
// windows hand their grid's contents over as this value, so that the prints (and the services
// that reach them from below) never read a control.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

// A table as the prints take it: rows of texts, row 0 the column headings (which the column
// choices of the print windows offer), the data rows after it, and its number of columns; a
// cell beyond the end of its row is blank. The text print takes its widths from the texts;
// the graphic print, with "Spaziare le colonne come in tabella", spaces its columns in
// proportion to the screen widths in larghezze (pixels; a column beyond the list counts 64).
struct TabellaTesto {
  std::vector<QStringList> righe;
  int colonne = 0;
  QList<int> larghezze;
  int NumeroRighe() const { return int(righe.size()); }
  QString Cella(int colonna, int riga) const {
    if (riga < 0 || riga >= NumeroRighe() || colonna < 0) return QString();
    return righe[std::size_t(riga)].value(colonna);
  }
  int Larghezza(int colonna) const { return larghezze.value(colonna, 64); }
};

// The cells of a grid's rows 0..ultimaRiga (every row when ultimaRiga is negative or beyond
// the grid), with the grid's columns and their screen widths.
TabellaTesto TabellaDaGriglia(const platform::Griglia& griglia, int ultimaRiga = -1);

// The table's rows 0..ultimaRiga (every row when ultimaRiga is negative or beyond the table),
// its columns and widths kept: what TabellaDaGriglia gives for the grid the table was read from.
TabellaTesto PrimeRigheTabella(const TabellaTesto& tabella, int ultimaRiga);

}  // namespace qo
