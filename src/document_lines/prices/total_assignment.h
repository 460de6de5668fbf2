#pragma once

// "Assegna il totale uguale a ...": the rows brought to a total the person types, by changing
// their prices or their discounts through the amount conversion. Every eligible row first takes
// its proportional share of the difference; the row with the highest price then absorbs what is
// left, a few rows drawn at random after it, and the rounding cent on the VAT last when asked.

#include "document_lines/totals/editor_totals.h"

#include <QString>

#include <vector>

namespace qo {

// The target and what is still missing to reach it, carried across the adjustments of one
// assignment.
struct AssegnazioneTotale {
  double obiettivo = 0.0;
  double differenza = 0.0;
  bool errore = false;  // a number could not be read
  QString testoErrato;  // the last unreadable text met, told once at the end
};

// The row may take part: it has a quantity, a discount below 100 (or none) and is not a gift.
bool RigaAdeguabile(const Rec_DettFatt2v& rec);
bool RigaAdeguabile(int riga);
// The eligible row (1-based) with the highest price, the first of equals; a price of 0 or less
// is never chosen; row 1 when none is.
int RigaPrezzoMassimo(const std::vector<LetturaRigaDettaglio>& righe);
// A row's amount with its proportional share of the difference (amount / total x difference,
// no share when the total is 0).
double QuotaDifferenza(double importo, double totale, double differenza);
// Up to tentativi times while a difference remains: the row's amount takes the difference, the
// amount becomes a discount or a price, and the difference is measured again on the totals.
void AdeguaRigaTotale(int riga, int tentativi, AssegnazioneTotale& stato);
void AssegnaTotaleDocumento();

}  // namespace qo
