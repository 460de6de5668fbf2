/*
 * Lays out a calendar date as text in one of eight orders of day, month and year, chosen by a
 * numeric code, by preparing the parts once and joining them with the separator.
 */
#include "exchange/date_codes.h"

namespace qo {

QString DataConCodice(int giorno, int mese, int anno, int codice, const QString& separatore) {
  const auto due = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  // The short year keeps two digits: 2007 gives "07", as does 1907.
  const QString dd = due(giorno), mm = due(mese), yy = due(anno % 100);
  const QString yyyy = QString::number(anno);
  const QString& s = separatore;
  switch (codice) {
    case 2:
      return dd + s + mm + s + yy;
    case 3:
      return dd + s + mm + s + yyyy;
    case 4:
      return mm + s + dd + s + yy;
    case 5:
      return mm + s + dd + s + yyyy;
    case 6:
      return yy + s + mm + s + dd;
    case 7:
      return yyyy + s + mm + s + dd;
    case 8:
      return yy + s + dd + s + mm;
    case 9:
      return yyyy + s + dd + s + mm;
    default:
      return QString();
  }
}

}  // namespace qo
