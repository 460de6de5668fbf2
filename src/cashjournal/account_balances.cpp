/*
 * Computes the entries, exits and balances of cash-journal accounts, either month by month for one
 * account or as one total up to a month. On the monthly path CalcolaSaldiMensiliConto fills the
 * shared TotEntrate and TotUscite, then RigheSaldiMensili rounds them in place and turns them into
 * text rows, so the calculation must come first. The total path works for an account that need not
 * be the active one and returns its sums in a struct. The last two functions turn group cells into
 * letters and into the text that is stored.
 */
#include "cashjournal/account_balances.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"

#include <algorithm>

namespace qo {

namespace {

// Right-aligned in the 14 characters of a balances cell.
QString SalCella14(const QString& testo) {
  return testo.rightJustified(14);
}

QString SalImporto14(double valore) {
  return SalCella14(ImportoPn(valore, true));
}

double SalArrotonda(double valore) {
  return ArrotondaPerCodice(CodFormatoImportiPn, false, valore);
}

void SalAzzeraTotali() {
  std::fill(std::begin(TotEntrate), std::end(TotEntrate), 0.0);
  std::fill(std::begin(TotUscite), std::end(TotUscite), 0.0);
}

}  // namespace

bool CalcolaSaldiMensiliConto(const QString& descrizione, int anno) {
  ImpostaContoAttivo(descrizione);
  bool ok = RicalcolaSaldiConto(NumContoAttivo, anno);
  if (SchedaUnicaOk) {
    // The loop below adds to the totals, so figures left by an earlier account must be cleared
    // first.
    SalAzzeraTotali();
    const int letti = CaricaScheda(PercorsoSchedaConto(1, anno), true);
    if (letti < 0) ok = false;
    // A single card can hold several years, so other years are passed over. The month test keeps
    // the index inside the arrays: a March row goes to index 2.
    for (const RecMovPn& mov : std::as_const(ListaMovScheda))
      if (mov.Anno == anno && mov.Mese >= 1 && mov.Mese <= 12)
        (CodMovEntrata(mov.Codice) ? TotEntrate : TotUscite)[mov.Mese - 1] += mov.Importo;
    SvuotaMovScheda();
    return ok;
  }
  if (!CaricaSaldiConto(CodMovUltime3(CercaContoDaDescr(descrizione)), anno)) ok = false;
  return ok;
}

std::vector<QStringList> RigheSaldiMensili(bool trimestrale) {
  std::vector<QStringList> righe;
  righe.push_back({SalCella14(trimestrale ? QStringLiteral("Trimestre") : QStringLiteral("Mese")),
                   SalCella14(QStringLiteral("Entrate")), SalCella14(QStringLiteral("Uscite")),
                   SalCella14(QStringLiteral("Saldo")), SalCella14(QStringLiteral("Progressivo"))});
  // Rounding is written back to the shared arrays, so quarters and the total row add the same
  // figures that the months show.
  for (int m = 0; m < 12; ++m) {
    TotEntrate[m] = SalArrotonda(TotEntrate[m]);
    TotUscite[m] = SalArrotonda(TotUscite[m]);
  }
  double progressivo = 0.0;
  const int periodi = trimestrale ? 4 : 12;
  const int mesiPeriodo = trimestrale ? 3 : 1;
  for (int p = 1; p <= periodi; ++p) {
    double entrate = 0.0, uscite = 0.0;
    // Quarter 2 takes m = 3 to 5, April to June; in the monthly table period 2 takes only m = 1.
    for (int m = (p - 1) * mesiPeriodo; m < p * mesiPeriodo; ++m) {
      entrate += TotEntrate[m];
      uscite += TotUscite[m];
    }
    entrate = SalArrotonda(entrate);
    uscite = SalArrotonda(uscite);
    const double saldo = SalArrotonda(entrate - uscite);
    progressivo = SalArrotonda(progressivo + saldo);
    const QString titolo = trimestrale ? QString::number(p) + QStringLiteral("°") : NomeMese(p);
    righe.push_back({SalCella14(titolo), SalImporto14(entrate), SalImporto14(uscite),
                     SalImporto14(saldo), SalImporto14(progressivo)});
  }
  const double entrate = SalArrotonda(TotaleEntrateMesi(12));
  const double uscite = SalArrotonda(TotaleUsciteMesi(12));
  righe.push_back({SalCella14(QStringLiteral("Totale")), SalImporto14(entrate),
                   SalImporto14(uscite), SalImporto14(SalArrotonda(entrate - uscite)), QString()});
  return righe;
}

SaldoContoTotale CalcolaSaldoTotaleConto(int n, const QString& codice, int anno, int mese,
                                         bool soloAnno) {
  SaldoContoTotale saldo;
  const bool schedaUnicaPrima = SchedaUnicaOk;
  // The keys keep date order because a month step of 35 exceeds 31 days and a year step of 500
  // exceeds 451, the key of 31 December within its year. For February the limit is 31 + 70 = 101,
  // still below 1 March at 106, so the month's real length does not matter.
  const int fine = 31 + mese * 35 + anno * 500;
  const int inizio = 1 + 1 * 35 + anno * 500;
  if (ContoSchedaUnica(codice)) {
    SchedaUnicaOk = true;
    CaricaScheda(PercorsoSchedaUnica(n), true);
    for (const RecMovPn& mov : std::as_const(ListaMovScheda)) {
      if (mov.ChiaveData > fine || (soloAnno && mov.ChiaveData < inizio)) continue;
      (CodMovEntrata(mov.Codice) ? saldo.Entrate : saldo.Uscite) += mov.Importo;
    }
    SvuotaMovScheda();
  } else {
    // The flag is set by hand on both branches because account n is not made the active one here.
    SchedaUnicaOk = false;
    const QString numero = NumeroTreCifre(n);
    RicalcolaSaldiConto(numero, anno);
    CaricaSaldiConto(numero, anno);
    saldo.Entrate = TotaleEntrateMesi(mese);
    saldo.Uscite = TotaleUsciteMesi(mese);
  }
  SchedaUnicaOk = schedaUnicaPrima;
  return saldo;
}

QChar LetteraGruppoSaldi(const QString& cella) {
  // The added letter also guarantees a first character, so at(0) is valid on an empty cell. Case
  // is left as typed.
  return (cella + u'A').trimmed().at(0);
}

QString TestoGruppiSaldi(const QStringList& celle, int righe) {
  QString testo;
  for (const QString& c : celle) {
    const QString t = c.trimmed().toUpper();
    testo += t.isEmpty() ? QChar(u'.') : t.at(0);
  }
  return testo.leftJustified(righe);
}

}  // namespace qo
