/*
 * Turns a numeric payment-terms code into the due dates and instalment amounts of a document. The
 * code is checked, split into its digits, and each due date is then worked out from the document's
 * date: half-month intervals, fixed day, extra days, and last the August and December
 * postponements. The text for display is built on top of that result and cut to a width. The
 * settings globals for real days and for the postponements change the dates, so the same code can
 * give different results under other settings.
 */
#include "foundation/dates/due_dates.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

#include <algorithm>
#include <cstdlib>

namespace qo {

namespace {

// The largest valid code: 15 extra days, 9 skipped intervals, 165-day interval, the 15th.
constexpr int CodiceScadenzeMassimo = 1599200;

struct CifreCodice {
  int extraGiorni = 0;   // g
  int saltati = 0;       // s
  int intervallo = 0;    // t: t + 2 half-months
  int giorno = 0;        // 0 the document's day, 1 the month's last, 2 the 15th
  int rate = 0;          // the last two digits; 0: one due date without interval
};

// Splits by decimal position and drops the sign, which the caller must test itself: 521203 gives 5
// extra days, 2 skipped, interval 1 (three half-months), the 15th, 3 instalments. The extra days
// take all the remaining digits, so they can exceed 9.
CifreCodice ScomponiCodice(int codice) {
  const int a = std::abs(codice);
  CifreCodice c;
  c.rate = a % 100;
  c.giorno = (a / 100) % 10;
  c.intervallo = (a / 1000) % 10;
  c.saltati = (a / 10000) % 10;
  c.extraGiorni = a / 100000;
  return c;
}

void LimitaGiornoAlMese(int& giorno, int mese, int anno) {
  giorno = std::clamp(giorno, 1, GiorniDelMese(mese, anno));
}

}  // namespace

// INT_MIN goes first because its absolute value does not fit an int.
bool CodiceScadenzeValido(int codice) {
  if (codice == INT_MIN) return false;
  int a = std::abs(codice);
  if (a > CodiceScadenzeMassimo) return false;
  if (a > 100000) a %= 100000;
  if (a > 10000) a %= 10000;
  if (a > 1000) a %= 1000;
  return (a >= 0 && a <= 299) || a == 400;
}

void AvanzaMezziMesi(int& giorno, int& mese, int& anno, int n) {
  if (n <= 0) return;
  if (GiorniEffettiviScadenzeOk) {
    SpostaGiorni(giorno, mese, anno, n * 15);
    return;
  }
  // Whole months first, counted from 0 so that the division carries the year; an odd n then adds
  // 15 days. 20 January plus 3 in a common year: February, day 35, less 28, gives 7 March.
  const int mesi = mese - 1 + n / 2;
  anno += mesi / 12;
  mese = mesi % 12 + 1;
  if (n % 2 == 1) {
    giorno += 15;
    const int lunghezza = GiorniDelMese(mese, anno);
    if (giorno > lunghezza) {
      giorno -= lunghezza;
      MeseSuccessivo(mese, anno);
    }
  }
  giorno = std::min(giorno, GiorniDelMese(mese, anno));
}

// Both ends of the August window are included, while the December one runs to the month's end and
// lands in January of the next year.
void ApplicaSpostamentiScadenza(int& giorno, int& mese, int& anno) {
  const int chiave = CodificaData(giorno, mese, anno);
  if (SpostaScadenzeDicembreOk && mese == 12 &&
      chiave >= CodificaData(GiornoInizioDicembre, 12, anno)) {
    giorno = GiornoSpostamentoGennaio;
    mese = 1;
    ++anno;
    LimitaGiornoAlMese(giorno, mese, anno);
    return;
  }
  if (SpostaScadenzeAgostoOk && mese == 8 && chiave >= CodificaData(GiornoInizioAgosto, 8, anno) &&
      chiave <= CodificaData(GiornoFineAgosto, 8, anno)) {
    giorno = GiornoSpostamentoAgosto;
    mese = MeseSpostamentoAgosto == 1 ? 9 : 8;
    // A moved day that the month does not have (31 September) becomes its last day.
    LimitaGiornoAlMese(giorno, mese, anno);
  }
}

void CalcolaScadenze(int giorno, int mese, int anno, int codice, double totale, bool ultimaDiversa,
                     QString& date, QString& rata, int& numero) {
  date.clear();
  rata.clear();
  numero = 0;
  if (codice == 400 || !CodiceScadenzeValido(codice)) return;
  const CifreCodice c = ScomponiCodice(codice);
  const bool anticipate = codice < 0;
  const int rate = c.rate == 0 ? 1 : c.rate;

  QString ultima;
  if (DiversoDaZero(totale)) {
    double importoRata = DividiReale(totale, rate);
    ArrotondaFormatta(importoRata, CodFormatoImporti, false, rata);
    double importoUltima = totale - (rate - 1) * importoRata;
    ArrotondaFormatta(importoUltima, CodFormatoImporti, false, ultima);
  }
  const bool mostraUltima = ultimaDiversa && ultima != rata && TestoNonVuoto(ultima);

  QString testo;
  for (int i = 1; i <= rate; ++i) {
    int g = giorno, m = mese, a = anno;
    // A negative code starts one interval earlier: from 15 January, 3 gives February, March and
    // April, -3 January, February and March. Starting again from the document's date keeps a short
    // month from lowering later days.
    const int intervalli = c.rate == 0 ? 0 : i + c.saltati - (anticipate ? 1 : 0);
    if (intervalli > 0) AvanzaMezziMesi(g, m, a, intervalli * (c.intervallo + 2));
    if (c.giorno == 1) {
      g = GiorniDelMese(m, a);
    } else if (c.giorno == 2) {
      g = 15;
    }
    // After a month's end the extra days are the same for each instalment; otherwise they grow, so
    // 5 gives 5, 10, 15.
    if (c.extraGiorni > 0) SpostaGiorni(g, m, a, c.giorno == 1 ? c.extraGiorni : i * c.extraGiorni);
    ApplicaSpostamentiScadenza(g, m, a);
    if (i == rate && mostraUltima) testo += QStringLiteral(" (") + ultima + QLatin1Char(')');
    testo += QLatin1Char(' ') + FormattaData(g, m, a);
  }
  date = PulisciTesto(testo);
  numero = rate;
}

QString TestoScadenzeCodice(int giorno, int mese, int anno, double totale, int larghezza,
                            int codice) {
  if (!CodiceScadenzeValido(codice)) return QString();
  QString date, rata;
  int numero = 0;
  CalcolaScadenze(giorno, mese, anno, codice, totale, true, date, rata, numero);
  // 400 has no due dates: no amount is shown over an empty list.
  if (numero == 0) return QString();
  QString testo = date;
  if (DiversoDaZero(totale)) {
    QString valuta;
    TestoEuro(valuta);
    testo = valuta + QLatin1Char(' ') + rata + QStringLiteral(" - ") + date;
  }
  if (testo.size() > larghezza)
    testo = testo.left(std::max(0, larghezza - 4)) + QStringLiteral(" ...");
  return testo;
}

}  // namespace qo
