#pragma once

// "Assegna il totale uguale a ...": the rows brought to a total the person types, by changing
// their prices or their discounts through the amount conversion. Every eligible row first takes
// its proportional share of the difference; the row with the highest price then absorbs what is
// left, a few rows drawn at random after it, and the rounding cent on the VAT last when asked.

namespace qo {

// The target and what is still missing to reach it, carried across the adjustments of one
// assignment.
struct AssegnazioneTotale {
  double obiettivo = 0.0;
  double differenza = 0.0;
  bool errore = false;  // a number could not be read
};

// The row may take part: it has a quantity, a discount below 100 (or none) and is not a gift.
bool RigaAdeguabile(int riga);
// Up to tentativi times while a difference remains: the row's amount takes the difference, the
// amount becomes a discount or a price, and the difference is measured again on the totals.
void AdeguaRigaTotale(int riga, int tentativi, AssegnazioneTotale& stato);
void AssegnaTotaleDocumento();

}  // namespace qo
