/*
 * Builds the labels of columns 1 to 12 from the setting NomeColonnaAgg, checking the range before
 * the array is indexed so that a bad number gives an empty text.
 */
#include "registry/tables/row_column_labels.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

namespace qo {

QString EtichettaColonnaAgg(const QString& prefisso, int n) {
  if (n < 1 || n > 12) return QString();
  const QString nome = PulisciTesto(NomeColonnaAgg[n]);
  if (nome.isEmpty()) return prefisso + QString::number(n);
  // Column 3 named "Lotto" gives "C3-Lotto".
  return QStringLiteral("C") + QString::number(n) + QLatin1Char('-') + nome;
}

QString NomeColonnaAggDefault(const QString& predefinito, int n) {
  if (n < 1 || n > 12) return QString();
  return TestoODefault(NomeColonnaAgg[n], predefinito + QString::number(n));
}

QString NomeColonnaAggOppureC(int n) {
  return NomeColonnaAggDefault(QStringLiteral("C"), n);
}

}  // namespace qo
