/*
 * Steps through a fixed colour table with one index shared by the whole run, so charts drawn one
 * after another continue the cycle until AzzeraStatoGrafici restarts it. A separate routine packs
 * three yes/no choices into one number.
 */
#include "foundation/windows/charts.h"

#include "foundation/windows/colours.h"

#include <array>

namespace qo {

namespace {

// The chart colours as red, green, blue.
constexpr std::array<std::array<int, 3>, 24> kColoriGrafico{{
    {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},   {128, 128, 255},
    {255, 0, 255}, {0, 255, 255}, {128, 255, 128}, {255, 255, 128}, {0, 0, 128},
    {0, 128, 0},   {128, 0, 0},   {255, 128, 255}, {128, 128, 0},   {128, 255, 255},
    {128, 0, 128}, {0, 128, 128}, {255, 128, 128}, {255, 128, 0},   {128, 0, 255},
    {0, 255, 128}, {128, 255, 0}, {255, 0, 128},   {0, 128, 255},
}};

int IndiceColore = 0;

}  // namespace

int ColoreSuccessivo() {
  // The remainder wraps the index: after 23, (23 + 1) % 24 gives 0. From the start value the first
  // call picks {0, 255, 0}, returned as 65280.
  IndiceColore = (IndiceColore + 1) % static_cast<int>(kColoriGrafico.size());
  const auto& c = kColoriGrafico[IndiceColore];
  return ColoreRGB(c[0], c[1], c[2]);
}

int CodiceEtichetteGrafico(bool percentuale, bool valore, bool etichetta) {
  // Each choice has its own bit, so sums cannot collide: value and label without percent give 2 +
  // 4 = 6.
  return (percentuale ? 1 : 0) + (valore ? 2 : 0) + (etichetta ? 4 : 0);
}

void AzzeraStatoGrafici() {
  IndiceColore = 0;
}

}  // namespace qo
