/*
 * Reads the amount and rate texts, measures the period in days and years, and derives the total
 * first and the interest from it, each as number and text.
 */
#include "foundation/tools/interest.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"

#include <cmath>

namespace qo {

RisultatoInteressi CalcolaInteressi(const DatiInteressi& dati) {
  RisultatoInteressi r;
  const double capitale = ConvertiRealeFlag(dati.importo, CodFormatoImporti, r.errore);
  const double tasso = ConvertiRealeFlag(dati.tasso, 30, r.errore) / 100.0;
  r.giorni = ContaGiorni(dati.dal.day(), dati.dal.month(), dati.dal.year(), dati.al.day(),
                         dati.al.month(), dati.al.year());
  r.testoGiorni = QString::number(r.giorni) + QStringLiteral(" giorni");
  // Equal day and month count as whole years, so leap days do not matter: 1 March 2023 to 1 March
  // 2025 is 731 days but exactly 2 years.
  if (dati.dal.day() == dati.al.day() && dati.dal.month() == dati.al.month())
    r.anni = dati.al.year() - dati.dal.year();
  else
    r.anni = r.giorni / 365.0;
  QString anni;
  FormattaNumero(10, false, anni, r.anni);
  r.testoAnni = QStringLiteral("(") + anni + QStringLiteral(" anni)");
  // At 5% for 2 years, 1000 becomes 1100 simple and 1102.50 compounded; exp and log raise 1 +
  // tasso to a number of years that may be fractional.
  double totale = capitale * (r.anni * tasso + 1);
  // Up to one year the interest is always simple.
  if (dati.capitalizza && r.anni > 1) totale = capitale * std::exp(r.anni * std::log(1 + tasso));
  ArrotondaFormatta(totale, CodFormatoImporti, true, r.testoTotale);
  r.totale = totale;
  // Taken from the total after its rounding, so the interest matches the total shown.
  double interessi = totale - capitale;
  ArrotondaFormatta(interessi, CodFormatoImporti, true, r.testoInteressi);
  r.interessi = interessi;
  return r;
}

}  // namespace qo
