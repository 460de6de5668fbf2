#pragma once

// Sizes and places inside grids and printed cells: the column widths shared out of an
// available width, sizes scaled by the table font setting, a text placed in a cell and a
// picture fitted into a rectangle.

#include <QRect>

namespace qo {

// Column widths: InizioLarghCol stores the available width (used width 2); each
// LarghColFraz gives round(available * fraction) and adds it plus 1 to the used width;
// LarghColResto gives the width left for the last column.
void InizioLarghCol(int larghezza);
int LarghColFraz(double frazione);
int LarghColResto();
// n when AumentoCarattereTabelle is 0 or less, else round((s + 8) / 8 * n).
int ScalaDimensione(int n);
// Where a text goes in a cell: left at left margin + 2 (also when the text is wider than
// the cell), centred, or right at right margin + 3 from the right edge; vertically
// centred, never above the top.
void PosizioneTestoInRettangolo(const QRect& rettangolo, int larghezzaTesto, int altezzaTesto,
                                int& alto, int& sinistra, bool centrato, bool destra);
// Fits a picture into a rectangle keeping its proportions; with neither flag the
// rectangle is returned unchanged. A picture without size also leaves it unchanged.
void AdattaRettangolo(int& sinistra, int& destra, int& alto, int& basso, bool centraVerticale,
                      bool centraOrizzontale, int altezzaImmagine, int larghezzaImmagine,
                      int rettAlto, int rettBasso, int rettSinistra, int rettDestra);

// The column-width accumulator back to its start values (AzzeraStatoFondamenta calls it);
// a global added to this file gets its start value there too.
void AzzeraStatoLayoutCelle();

}  // namespace qo
