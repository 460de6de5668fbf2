/*
 * Works out pixel sizes and positions for grids and cells. The column-width functions share two
 * file-level totals: InizioLarghCol must run first, each LarghColFraz adds to the used width and
 * LarghColResto reads what is left. One grid's widths must therefore be finished before another's
 * are begun.
 */
#include "foundation/windows/grids/cell_layout.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qo {

namespace {

// Column-width accumulator of InizioLarghCol and its two companions.
int LarghezzaDisponibile = 0;
int LarghezzaUsata = 0;

}  // namespace

void InizioLarghCol(int larghezza) {
  LarghezzaDisponibile = larghezza;
  LarghezzaUsata = 2;
}

int LarghColFraz(double frazione) {
  const int larghezza = ArrotondatoIntero(LarghezzaDisponibile * frazione);
  LarghezzaUsata += larghezza + 1;
  return larghezza;
}

// For a width of 100, fractions 0.3 and 0.5 give 30 and 50; the used width is 2 + 31 + 51 = 84, so
// 16 is left.
int LarghColResto() {
  return LarghezzaDisponibile - LarghezzaUsata;
}

// A setting of 4 turns 20 into 12 / 8 * 20 = 30.
int ScalaDimensione(int n) {
  const int s = AumentoCarattereTabelle;
  if (s <= 0) return n;
  return ArrotondatoIntero((s + 8) / 8.0 * n);
}

void PosizioneTestoInRettangolo(const QRect& rettangolo, int larghezzaTesto, int altezzaTesto,
                                int& alto, int& sinistra, bool centrato, bool destra) {
  const int larghezza = rettangolo.width();
  if ((!centrato && !destra) || larghezzaTesto > larghezza) {
    sinistra = rettangolo.left() + MargineSxCelle + 2;
  } else if (centrato) {
    sinistra = rettangolo.left() + (larghezza - larghezzaTesto) / 2;
  } else {
    // The right edge as the platform's rectangles have it: one past the last pixel.
    sinistra = rettangolo.left() + larghezza - larghezzaTesto - MargineDxCelle - 3;
  }
  alto = rettangolo.top() + std::max((rettangolo.height() - altezzaTesto) / 2, 0);
}

void AdattaRettangolo(int& sinistra, int& destra, int& alto, int& basso, bool centraVerticale,
                      bool centraOrizzontale, int altezzaImmagine, int larghezzaImmagine,
                      int rettAlto, int rettBasso, int rettSinistra, int rettDestra) {
  sinistra = rettSinistra;
  destra = rettDestra;
  alto = rettAlto;
  basso = rettBasso;
  if (!centraVerticale && !centraOrizzontale) return;
  if (altezzaImmagine <= 0 || larghezzaImmagine <= 0) return;
  const double larghezza = static_cast<double>(rettDestra) - rettSinistra;
  const double altezza = static_cast<double>(rettBasso) - rettAlto;
  const double fattoreX = larghezza / larghezzaImmagine;
  const double fattoreY = altezza / altezzaImmagine;
  int nuovaLarghezza = 0;
  int nuovaAltezza = 0;
  // The smaller factor decides, so the picture fits both ways. A picture 200 wide and 100 high in
  // a square of 100 has factors 0.5 and 1: it becomes 100 by 50, with 25 above it when centred
  // vertically.
  if (fattoreX < fattoreY) {
    nuovaLarghezza = static_cast<int>(larghezza);
    nuovaAltezza = ArrotondatoIntero(altezzaImmagine * fattoreX);
  } else {
    nuovaAltezza = static_cast<int>(altezza);
    nuovaLarghezza = ArrotondatoIntero(larghezzaImmagine * fattoreY);
  }
  if (centraOrizzontale)
    sinistra = rettSinistra + (static_cast<int>(larghezza) - nuovaLarghezza) / 2;
  // The size is fitted on both axes even with one flag; the axis without its flag starts at the
  // rectangle's own edge.
  destra = sinistra + nuovaLarghezza;
  if (centraVerticale) alto = rettAlto + (static_cast<int>(altezza) - nuovaAltezza) / 2;
  basso = alto + nuovaAltezza;
}

void AzzeraStatoLayoutCelle() {
  LarghezzaDisponibile = 0;
  LarghezzaUsata = 0;
}

}  // namespace qo
