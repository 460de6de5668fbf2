#pragma once

// A wanted total reached by changing the rows' amounts ("Assegna Totale" of the row windows):
// every assignable row first takes its share of the difference, the row with the highest
// reference value (a price or a cost) then absorbs what is left, and a few rows drawn at random
// take the rounding rest. The windows hand their rows over through the operations below, so
// that the same steps serve the goods loading and the retail sale.

#include <functional>

namespace qo {

struct OperazioniTotaleRighe {
  int righe = 0;  // rows 1..righe
  // The row may take part (a quantity, a discount below 100).
  std::function<bool(int)> assegnabile;
  // The value that chooses the row absorbing the rest (the highest above 0, the first on ties).
  std::function<double(int)> riferimento;
  // The row's amount as it stands.
  std::function<double(int)> importo;
  // The row's amount grows by the delta; the row's price or discount follows from it.
  std::function<void(int, double)> aggiungiImporto;
  // The totals computed again: the total now.
  std::function<double()> totale;
  // A difference that still counts (not zero to the precision of the amounts).
  std::function<bool(double)> diverso;
  // A row number 1..n drawn at random.
  std::function<int(int)> casuale;
};

// Brings the rows towards obiettivo: with soloRigaAttuale only rigaAttuale takes the difference
// (up to 9 times); otherwise every assignable row takes diff x amount / total, the row with the
// highest reference value takes the rest up to 9 times and, while a difference remains and there
// is more than one row, rows drawn at random take up to 3 corrections each for n rounds (n the
// rows clamped to 3..15). Returns the difference left.
double PortaRigheAlTotale(const OperazioniTotaleRighe& op, double obiettivo, int rigaAttuale,
                          bool soloRigaAttuale);

}  // namespace qo
