#include "foundation/text/fixed_digits.h"

#include <cmath>

namespace qo {

QString FormattaCifreFisse(bool segno, int interi, int decimali, double valore) {
  const int larghezza = interi + decimali + (segno ? 1 : 0);
  if (std::fabs(valore) < 0.0000009) return QString(larghezza, u' ');
  const bool negativo = valore < 0;
  // The digits of the value scaled to whole units of the last decimal, rounded half away
  // from zero on the absolute value.
  double scala = 1.0;
  for (int k = 0; k < decimali; ++k) scala *= 10.0;
  const double unita = std::floor(std::fabs(valore) * scala + 0.5 + 1e-9);
  QString cifre = QString::number(unita, 'f', 0);
  if (cifre.size() < interi + decimali) cifre = cifre.rightJustified(interi + decimali, u'0');
  if (segno) return (negativo ? QStringLiteral("-") : QStringLiteral("+")) + cifre;
  return negativo ? QStringLiteral("-") + cifre : cifre;
}

}  // namespace qo
