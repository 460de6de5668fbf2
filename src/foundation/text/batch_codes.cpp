/*
 * Builds a production batch code from a date. CodiceLotto picks the start date, shifts it if
 * asked, prepares day, month, year and day of year as padded texts, joins them by LottoCodifica
 * and may put a prefix in front. The settings are globals that must be filled before the call.
 */
#include "foundation/text/batch_codes.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"

#include <QDate>

namespace qo {

int LottoCodifica = 0;
int LottoGiorni = 0;
double LottoDataPartenza = 0;

void CodiceLotto(const QString& prefisso, QString& codice) {
  QDate data = DataDaValore(LottoDataPartenza > 1 ? LottoDataPartenza : DataLavoro());
  if (LottoAggiungiGiorniOk) {
    const QDate spostata = data.addDays(LottoGiorni);
    // A shift that leaves the range of QDate gives an invalid date; the unshifted one is then
    // kept.
    if (spostata.isValid()) data = spostata;
  }
  const QString gg = InteroDueCifre(data.day());
  const QString mm = InteroDueCifre(data.month());
  const QString aa = InteroDueCifre(data.year() % 100);
  const QString aaaa = QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
  const QString ggg = QString::number(data.dayOfYear()).rightJustified(3, QLatin1Char('0'));
  // For 5 March 2024 the day of the year is 065, so coding 0 gives 050324, coding 4 gives 06524
  // and coding 7 gives 20240305.
  switch (LottoCodifica) {
    case 0:
      codice = gg + mm + aa;
      break;
    case 1:
      codice = gg + mm + aaaa;
      break;
    case 2:
      codice = mm + aa;
      break;
    case 3:
      codice = mm + aaaa;
      break;
    case 4:
      codice = ggg + aa;
      break;
    case 5:
      codice = ggg + aaaa;
      break;
    case 6:
      codice = aa + mm + gg;
      break;
    case 7:
      codice = aaaa + mm + gg;
      break;
    case 8:
      codice = aa + mm;
      break;
    case 9:
      codice = aaaa + mm;
      break;
    case 10:
      codice = aa + ggg;
      break;
    case 11:
      codice = aaaa + ggg;
      break;
    case 13:
      codice = ggg;
      break;
    case 14:
      codice = aaaa + gg + mm;
      break;
    case 15:
      codice = aa + gg + mm;
      break;
    default:
      codice.clear();
      break;  // 12 "niente"
  }
  if (LottoDopoCodiceOk && !prefisso.isEmpty()) {
    static const char* const kSeparatori[] = {"", " ", "-", "/"};
    // A separator outside 0 to 3 counts as 0, none. Prefix ABC with separator 2 gives ABC-050324.
    const int s = LottoSeparatore >= 0 && LottoSeparatore <= 3 ? LottoSeparatore : 0;
    codice = prefisso + QString::fromLatin1(kSeparatori[s]) + codice;
  }
}

void AzzeraStatoCodificaLotti() {
  LottoCodifica = 0;
  LottoGiorni = 0;
  LottoDataPartenza = 0;
}

}  // namespace qo
