/*
 * Builds the code or description of one variant: ValoreVariante strips the colour's comment, cuts
 * size and colour to their configured characters and joins them to the base text.
 */
#include "registry/windows/article_variants.h"

namespace qo {

QString ColoreSenzaCommento(const QString& colore) {
  const qsizetype cancelletto = colore.lastIndexOf(QLatin1Char('#'));
  if (cancelletto < 0) return colore.trimmed();
  const QString prima = colore.left(cancelletto).trimmed();
  bool soloCifre = !prima.isEmpty();
  for (QChar c : prima) soloCifre = soloCifre && c.isDigit();
  // "Rosso # vivo" gives "Rosso", but "12 # blu" stays whole, since digits alone do not name the
  // colour.
  return prima.isEmpty() || soloCifre ? colore.trimmed() : prima;
}

QString ParteVariante(const QString& testo, int da, int quanti) {
  if (quanti <= 0) return QString();
  // A start of 0, which the window's boxes allow, counts as 1.
  return testo.mid(std::max(da, 1) - 1, quanti);
}

QString ValoreVariante(const QString& base, const QString& taglia, const QString& colore,
                       const PartiVariante& parti, bool ridotta) {
  if (taglia.trimmed().isEmpty() && colore.trimmed().isEmpty()) return QString();
  const QString pt = ParteVariante(taglia.trimmed(), parti.tagliaDa, parti.tagliaA);
  const QString pc = ParteVariante(ColoreSenzaCommento(colore), parti.coloreDa, parti.coloreA);
  if (ridotta) return base + QLatin1Char('-') + pt + QLatin1Char('-') + pc;
  return base + QLatin1Char('-') +
         (pt.trimmed().isEmpty() ? QString() : pt + QStringLiteral(" -")) + pc;
}

}  // namespace qo
