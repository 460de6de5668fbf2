/*
 * Converts amounts between lire and euro at the fixed rate, leaving them unrounded, and writes the
 * currency names for labels.
 */
#include "foundation/text/lire_euro.h"

#include "foundation/text/numeric_helpers.h"

namespace qo {

double LireDaEuro(double importo) {
  return importo * LirePerEuro;
}

double EuroDaLire(double importo) {
  return DividiReale(importo, LirePerEuro);
}

void TestoLire(QString& testo) {
  testo = QStringLiteral("Lire");
}

void TestoEuro(QString& testo) {
  testo = QStringLiteral("Euro");
}

}  // namespace qo
