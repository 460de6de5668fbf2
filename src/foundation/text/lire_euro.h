#pragma once

// Lire and euro: the fixed conversion rate and the names of the two currencies.

#include <QString>

namespace qo {

constexpr double LirePerEuro = 1936.27;
double LireDaEuro(double importo);
// Never fails: the divisor is a constant.
double EuroDaLire(double importo);
void TestoLire(QString& testo);  // "Lire"
void TestoEuro(QString& testo);  // "Euro"

}  // namespace qo
