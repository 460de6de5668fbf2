#pragma once

// The due-date code ("Codice Scadenze") of a payment term and the window that builds it. The
// code's digits from the right: instalments (two digits, 0-90), start of the count (0 document
// date, 1 end of month, 2 the 15th), interval item (30, 45 ... 150 days), instalments skipped,
// days added to every instalment (0-15 and above); negative for instalments paid in advance.
// 300 alone means no due date.

#include <QString>
#include <QStringList>

namespace qo {

constexpr int CodiceNessunaScadenza = 300;

// The choices of the builder, as its controls hold them (items counted from 0).
struct SceltaCodiceScadenze {
  bool nessunaScadenza = false;
  int rate = 0;        // 0-90
  int inizio = 0;      // 0 data fattura, 1 fine mese, 2 15 del mese
  int intervallo = 0;  // item of IntervalliRate
  int salta = 0;       // item of RateSaltate
  int giorniAggiunti = 0;
  bool anticipate = false;
};

// The code of the choices: 300 for no due date, else instalments + 100 x start + 1000 x
// interval + 10000 x skipped + 100000 x added days, negated when paid in advance.
int ComponiCodiceScadenze(const SceltaCodiceScadenze& scelta);

// The items of the builder's lists.
QStringList InizioRate();
QStringList IntervalliRate();
QStringList RateSaltate();

// Opens the builder; the result starts as the initial text and, with riporta set and the
// person's "Riporta", becomes the text of the code box.
void CreaCodiceScadenze(const QString& iniziale, bool riporta, QString& risultato);

}  // namespace qo
