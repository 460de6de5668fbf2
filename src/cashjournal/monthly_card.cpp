/*
 * Turns the stored entries of an account card into text rows and back, and loads, totals and saves
 * them. Loading fills the shared ListaMovScheda, sorts it, copies it into rows and empties it.
 * Saving converts all the rows first, then puts the entries in that same list for SalvaScheda and
 * empties it again. Both work on the active account, so its globals must be set before the call.
 */
#include "cashjournal/monthly_card.h"

#include "cashjournal/active_account.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"

#include <QDate>

namespace qo {

QString ImportoPn(double v, bool vuotoSeZero) {
  return FormattaNumero(CodFormatoImportiPn, vuotoSeZero, v);
}

RigaScheda RigaDaMovimento(const RecMovPn& mov, bool schedaUnica) {
  RigaScheda r;
  r.Data = schedaUnica && mov.Mese > 0 ? FormattaData(mov.Giorno, mov.Mese, mov.Anno)
                                       : GiornoMeseDueCifre(mov.Giorno);
  r.Codice = mov.Codice.trimmed().toUpper();
  r.Annotazione = mov.Descrizione;
  r.Entrate = ImportoPn(mov.Importo, true);
  r.NumReg = mov.NumReg != 0 ? QString::number(mov.NumReg) : QString();
  // The amount sits in Entrate whatever the code until this call moves it to Uscite, or drops it
  // for an X code.
  SistemaColonneImporto(r);
  return r;
}

void SistemaColonneImporto(RigaScheda& riga) {
  // Entrate wins when both columns are filled: 10 and 20 with an expense code leave 10 in Uscite.
  const QString importo = !riga.Entrate.trimmed().isEmpty() ? riga.Entrate : riga.Uscite;
  const QString codice = riga.Codice.trimmed().toUpper();
  if (CodMovEntrata(codice)) {
    riga.Entrate = importo;
    riga.Uscite.clear();
  } else if (codice.startsWith(QLatin1Char('X'))) {
    riga.Entrate.clear();
    riga.Uscite.clear();
  } else {
    riga.Uscite = importo;
    riga.Entrate.clear();
  }
}

bool RigaDaSalvare(const RigaScheda& riga) {
  return !TestoVuoto(riga.Codice + riga.Annotazione);
}

TotaliScheda CalcolaTotaliScheda(const QList<RigaScheda>& righe, int k) {
  TotaliScheda t;
  // k may exceed the number of rows; the sum then ends at the last one.
  for (int i = 0; i < k && i < righe.size(); ++i) {
    const RigaScheda& r = righe.at(i);
    bool errore = false;
    if (!TestoVuoto(r.Entrate))
      t.entrate += ConvertiRealeFlag(r.Entrate, CodFormatoImportiPn, errore);
    if (errore) t.importoErrato = true;
    errore = false;
    if (!TestoVuoto(r.Uscite)) t.uscite += ConvertiRealeFlag(r.Uscite, CodFormatoImportiPn, errore);
    if (errore) t.importoErrato = true;
  }
  return t;
}

MovimentiScheda MovimentiDaRighe(const QList<RigaScheda>& righe, bool schedaUnica, int mese,
                                 int anno) {
  MovimentiScheda esito;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const RigaScheda& r = righe.at(i);
    if (!RigaDaSalvare(r)) continue;
    RecMovPn mov;
    if (schedaUnica) {
      int g = 0, m = 0, a = 0;
      if (!LeggiData(r.Data.trimmed(), g, m, a) || !QDate(a, m, g).isValid()) {
        // Counted from 0 with the skipped blank rows included, so a grid with a heading row finds
        // the line at this index plus 1.
        esito.rigaErrata = int(i);
        return esito;
      }
      mov.ChiaveData = CodificaData(g, m, a);
    } else {
      bool ok = false;
      const int giorno = r.Data.trimmed().left(2).toInt(&ok);
      // A day that is not a day of the card's month would be stored with no date.
      if (!ok || !QDate(anno, mese, giorno).isValid()) {
        esito.rigaErrata = int(i);
        return esito;
      }
      mov.ChiaveData = CodificaData(giorno, mese, anno);
    }
    const bool entrata = CodMovEntrata(r.Codice.trimmed().toUpper());
    const QString testo = entrata ? r.Entrate : r.Uscite;
    bool errore = false;
    mov.Importo = TestoVuoto(testo) ? 0.0 : ConvertiRealeFlag(testo, CodFormatoImportiPn, errore);
    if (errore) {
      esito.numeroErrato = true;
      mov.Importo = 0;
    }
    (entrata ? esito.entrate : esito.uscite) += mov.Importo;
    mov.Descrizione = PulisciControlli(r.Annotazione);
    mov.Codice = PulisciControlli(r.Codice.trimmed().toUpper()).left(5);
    bool numeroOk = false;
    mov.NumReg = r.NumReg.trimmed().toInt(&numeroOk);
    // 0 means no number, and RigaDaMovimento shows it as a blank cell.
    if (!numeroOk) mov.NumReg = 0;
    esito.movimenti.append(mov);
  }
  return esito;
}

bool CaricaRigheScheda(int mese, int anno, QList<RigaScheda>& righe) {
  righe.clear();
  const int letti = CaricaScheda(PercorsoSchedaConto(mese, anno), true);
  if (letti < 0) {
    SvuotaMovScheda();
    return false;
  }
  OrdinaScheda();
  righe.reserve(ListaMovScheda.size());
  for (const RecMovPn& mov : std::as_const(ListaMovScheda))
    righe.append(RigaDaMovimento(mov, SchedaUnicaOk));
  SvuotaMovScheda();
  return true;
}

bool SalvaRigheScheda(const QList<RigaScheda>& righe, int mese, int anno, int& rigaErrata) {
  // The conversion comes before the shared list is touched, so a refused save leaves the list as
  // it was.
  const MovimentiScheda esito = MovimentiDaRighe(righe, SchedaUnicaOk, mese, anno);
  rigaErrata = esito.rigaErrata;
  if (rigaErrata >= 0) {
    MostraErrore(QStringLiteral("data errata"));
    return false;
  }
  // A wrong amount only warns: the save goes on and stores that amount as 0.
  if (esito.numeroErrato) MostraErrore(QStringLiteral("Importo errato"));
  SvuotaMovScheda();
  ListaMovScheda = esito.movimenti;
  const bool scritta = SalvaScheda(PercorsoSchedaConto(mese, anno), mese, anno);
  // Emptied before the result is looked at, so a failed write leaves no entries in the shared list
  // either.
  SvuotaMovScheda();
  if (!scritta) return false;
  if (SchedaUnicaOk) return true;
  // The balance file is shared by the months: read again just before its slot is written.
  if (!CaricaSaldiConto(NumContoAttivo, anno)) return false;
  // The slots count from 0: March, month 3, is written at index 2.
  TotEntrate[mese - 1] = esito.entrate;
  TotUscite[mese - 1] = esito.uscite;
  return SalvaSaldiConto(NumContoAttivo, anno);
}

}  // namespace qo
