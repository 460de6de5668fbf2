/*
 * Packs the builder's choices into one due-date number and supplies the list texts whose positions
 * serve as its digits.
 */
#include "documents/store/due_date_code_builder.h"

namespace qo {

int ComponiCodiceScadenze(const SceltaCodiceScadenze& s) {
  if (s.nessunaScadenza) return CodiceNessunaScadenza;
  // Three instalments from month end, interval item 2 (60 days), one skipped, 5 days added: 3 +
  // 100 + 2000 + 10000 + 500000 = 512103.
  const int codice =
      s.rate + 100 * s.inizio + 1000 * s.intervallo + 10000 * s.salta + 100000 * s.giorniAggiunti;
  return s.anticipate ? -codice : codice;
}

QStringList InizioRate() {
  return {QStringLiteral("data fattura"), QStringLiteral("fine mese"),
          QStringLiteral("15 del mese")};
}

QStringList IntervalliRate() {
  QStringList voci;
  for (int giorni = 30; giorni <= 150; giorni += 15) voci << QString::number(giorni);
  return voci;
}

QStringList RateSaltate() {
  return {QStringLiteral("nessuna"),           QStringLiteral("1 (es. 60)"),
          QStringLiteral("1+2 (es. 90)"),      QStringLiteral("1+2+3 (es. 120)"),
          QStringLiteral("1+...+4 (es. 150)"), QStringLiteral("1+...+5 (es. 180)"),
          QStringLiteral("1+...+6 (es. 210)"), QStringLiteral("1+...+7 (es. 240)")};
}

}  // namespace qo
