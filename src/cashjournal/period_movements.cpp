/*
 * Passes the active account's movements between two dates, both included, to a callback. Cards are
 * loaded into the shared ListaMovScheda, either one for everything or one per month, and emptied
 * at the end. The callback must not reload that list while it is being walked.
 */
#include "cashjournal/period_movements.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "foundation/dates/dates.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

void PerOgniMovimentoNelPeriodo(const QDate& da, const QDate& a,
                                const std::function<void(const RecMovPn&, int mese, int anno)>& f) {
  if (SchedaUnicaOk) {
    const int primo = CodificaData(da.day(), da.month(), da.year());
    const int ultimo = CodificaData(a.day(), a.month(), a.year());
    if (CaricaScheda(PercorsoSchedaConto(da.month(), da.year()), true) > 0)
      for (const RecMovPn& mov : std::as_const(ListaMovScheda))
        if (mov.ChiaveData >= primo && mov.ChiaveData <= ultimo) f(mov, mov.Mese, mov.Anno);
    SvuotaMovScheda();
    return;
  }
  for (QDate mese(da.year(), da.month(), 1); mese.isValid() && mese <= a;
       mese = mese.addMonths(1)) {
    // Only the first and last months are cut: from 15 January to 10 March, February is taken as 1
    // to 31, which covers any month.
    const int primoGiorno = mese.year() == da.year() && mese.month() == da.month() ? da.day() : 1;
    const int ultimoGiorno = mese.year() == a.year() && mese.month() == a.month() ? a.day() : 31;
    if (CaricaScheda(PercorsoSchedaConto(mese.month(), mese.year()), true) <= 0) continue;
    for (const RecMovPn& mov : std::as_const(ListaMovScheda))
      if (mov.Giorno >= primoGiorno && mov.Giorno <= ultimoGiorno)
        f(mov, mese.month(), mese.year());
  }
  SvuotaMovScheda();
}

QString CodiceCinque(const QString& codice) {
  // Always five characters: "12" gains three spaces, "123456" becomes "12345".
  return codice.left(5).leftJustified(5, u' ');
}

void SegnalaNumeriErratiParametri(const LettoreParametriAnalisi& r, const QString& percorso) {
  if (r.Errore())
    ErroreConSuffisso(QStringLiteral("Dati numerici errati"), QStringLiteral(" ") + percorso);
}

}  // namespace qo
