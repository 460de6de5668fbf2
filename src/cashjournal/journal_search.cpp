/*
 * Picks the movements that meet the search criteria from the active account's cards, turns them
 * into grid cells, and works out totals, average balance and clipboard entries from those cells.
 * The scan depends on the active account's globals and loads each card into the shared
 * ListaMovScheda, which it leaves empty. The later steps read the cells by position: 0 date, 1
 * code, 2 annotation, 3 and 4 amounts in and out, 5 balance, 6 registration number. A change of
 * column order in CelleRigaRicerca must therefore be followed in all of them. The search
 * parameters are saved separately, one value per line, and are also found by position.
 */
#include "cashjournal/journal_search.h"

#include "cashjournal/active_account.h"
#include "cashjournal/card_transfer.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFile>

namespace qo {

namespace {

// A blank cell counts as a valid zero, because each row fills just one of the two amount columns.
// False means a text that is present but does not convert.
bool LeggiImportoCella(const QString& testo, double& valore) {
  valore = 0;
  if (testo.trimmed().isEmpty()) return true;
  bool errore = false;
  valore = ConvertiRealeFlag(testo, CodFormatoImportiPn, errore);
  return !errore;
}

// Gives an invalid date for a text that cannot be read; callers test isValid() instead of getting
// an error.
QDate DataCella(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(testo.trimmed(), g, m, a)) return {};
  return QDate(a, m, g);
}

}  // namespace

QString ModelloCodiceRicerca(const QString& testo) {
  QString modello = NormalizzaCodMov(testo, false).left(5);
  if (!modello.isEmpty()) modello = modello.leftJustified(5, u'*');
  return modello;
}

// Padding the code to five characters keeps c[i] in range for short codes. The pattern "A1***"
// matches "A1" and "A123" but not "A2"; an empty pattern matches every code.
bool CodiceCorrispondeModello(const QString& codice, const QString& modello) {
  const QString c = codice.left(5).leftJustified(5, u' ');
  for (int i = 0; i < 5 && i < modello.size(); ++i)
    if (modello[i] != u'*' && modello[i] != c[i]) return false;
  return true;
}

// Normally a movement must meet all the active criteria; with Diversi it must meet none of them.
// Searching code A and number 7, a movement with code A and number 8 is dropped in both modes. A
// text criterion that is ticked but empty is ignored, while the number has no such exception: 0
// looks for movements numbered 0. The searched texts must arrive in upper case, as only the
// movement's side is converted here.
bool MovimentoSoddisfaCriteri(const RecMovPn& mov, const QString& descrizioneCodice,
                              const CriteriRicercaPn& c) {
  const bool codice = c.Codice && !c.Modello.trimmed().isEmpty();
  const bool descrizione = c.Descrizione && !c.TestoDescrizione.isEmpty();
  const bool annotazione = c.Annotazione && !c.TestoAnnotazione.isEmpty();
  const bool okCodice = codice && CodiceCorrispondeModello(mov.Codice, c.Modello);
  const bool okDescrizione =
      descrizione && descrizioneCodice.toUpper().contains(c.TestoDescrizione);
  const bool okAnnotazione = annotazione && mov.Descrizione.toUpper().contains(c.TestoAnnotazione);
  if (!c.Diversi) {
    if (codice && !okCodice) return false;
    if (descrizione && !okDescrizione) return false;
    if (annotazione && !okAnnotazione) return false;
    if (c.Numero && mov.NumReg != c.NumeroCercato) return false;
    return true;
  }
  // An inactive criterion has its ok flag false, so it excludes nothing here.
  if (okCodice || okDescrizione || okAnnotazione) return false;
  if (c.Numero && mov.NumReg == c.NumeroCercato) return false;
  return true;
}

void ScansionaContoRicerca(const QDate& da, const QDate& a, const CriteriRicercaPn& criteri,
                           std::vector<RigaRicercaPn>& righe) {
  const auto aggiungi = [&](const RecMovPn& mov, const QDate& data) {
    if (!MovimentoSoddisfaCriteri(mov, DescrizioneCodMovLista(mov.Codice.trimmed().toUpper()),
                                  criteri))
      return;
    RigaRicercaPn r;
    r.Data = data;
    r.Codice = mov.Codice.left(5);
    r.Annotazione = mov.Descrizione;
    r.Importo = mov.Importo;
    r.Entrata = CodMovEntrata(mov.Codice);
    r.NumReg = mov.NumReg;
    r.Conto = DesContoAttivo;
    righe.push_back(std::move(r));
  };
  // A single card spans many months, so whole date keys are compared. Keys rise with the date:
  // within a year, day and month add at most 31 + 12 × 35 = 451, less than the 500 of the next
  // year. A carried row with a bare-day key 1..31 falls below primo and is left out.
  if (SchedaUnicaOk) {
    const int primo = CodificaData(da.day(), da.month(), da.year());
    const int ultimo = CodificaData(a.day(), a.month(), a.year());
    if (CaricaScheda(PercorsoSchedaConto(da.month(), da.year()), true) > 0)
      for (const RecMovPn& mov : std::as_const(ListaMovScheda))
        if (mov.ChiaveData >= primo && mov.ChiaveData <= ultimo)
          aggiungi(mov, QDate(mov.Anno, mov.Mese, mov.Giorno));
    SvuotaMovScheda();
    return;
  }
  // One month's card at a time.
  for (QDate mese(da.year(), da.month(), 1); mese <= a; mese = mese.addMonths(1)) {
    // Only the first and last month are cut. From 10 January to 5 March the limits are 10..31,
    // 1..31 and 1..5; 31 also serves shorter months, being just an upper bound.
    const int primoGiorno = mese.year() == da.year() && mese.month() == da.month() ? da.day() : 1;
    const int ultimoGiorno = mese.year() == a.year() && mese.month() == a.month() ? a.day() : 31;
    // A missing, empty or unreadable card skips its month, and the scan goes on with the next.
    if (CaricaScheda(PercorsoSchedaConto(mese.month(), mese.year()), true) <= 0) continue;
    OrdinaScheda();
    for (const RecMovPn& mov : std::as_const(ListaMovScheda))
      if (mov.Giorno >= primoGiorno && mov.Giorno <= ultimoGiorno)
        aggiungi(mov, QDate(mese.year(), mese.month(), mov.Giorno));
  }
  SvuotaMovScheda();
}

// The balance is carried through saldo, so the caller must pass the same variable row after row,
// in display order. From 100, an outgoing 30 leaves 70, with 30 in cell 4, 70 in cell 5 and cell 3
// empty.
QStringList CelleRigaRicerca(const RigaRicercaPn& r, int ordine, double& saldo) {
  saldo += r.Entrata ? r.Importo : -r.Importo;
  QStringList celle(10);
  celle[0] = r.Data.isValid() ? r.Data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  celle[1] = r.Codice.left(5);
  celle[2] = r.Annotazione;
  celle[r.Entrata ? 3 : 4] = ImportoPn(r.Importo, true);
  celle[5] = ImportoPn(saldo, true);
  celle[6] = r.NumReg != 0 ? QString::number(r.NumReg) : QString();
  celle[7] = FormattaNumero(1, false, ordine);
  celle[8] = r.Conto;
  return celle;
}

// An unreadable amount sets ImportoErrato without stopping the sum over the remaining rows.
TotaliRicerca CalcolaTotaliRicerca(const std::vector<QStringList>& righe) {
  TotaliRicerca t;
  for (const QStringList& r : righe) {
    double e = 0, u = 0;
    if (!LeggiImportoCella(r.value(3), e) || !LeggiImportoCella(r.value(4), u))
      t.ImportoErrato = true;
    t.Entrate += e;
    t.Uscite += u;
  }
  return t;
}

// Each balance is weighted by the days until the next row, so rows are expected in date order.
// With 100 on 1 March, 200 on 11 March and 50 on 16 March the average is (10 × 100 + 5 × 200) / 15
// = 133.33. The last balance gets weight only from the working date: on 20 March it adds 4 × 50,
// giving 2200 / 19 = 115.79.
SaldoMedio CalcolaSaldoMedio(const std::vector<QStringList>& righe, const QDate& lavoro) {
  SaldoMedio s;
  if (righe.size() <= 1) return s;
  s.Valido = true;
  QDate precedente = DataCella(righe.front().value(0));
  double saldo = 0;
  LeggiImportoCella(righe.front().value(5), saldo);
  double pesato = 0;
  for (std::size_t i = 1; i < righe.size(); ++i) {
    const QDate data = DataCella(righe[i].value(0));
    // Rows of the same day are zero days apart, so only the day's last balance carries weight.
    const qint64 giorni =
        precedente.isValid() && data.isValid() && data > precedente ? precedente.daysTo(data) : 0;
    pesato += double(giorni) * saldo;
    s.Giorni += int(giorni);
    LeggiImportoCella(righe[i].value(5), saldo);
    // After an unreadable date the last good one is kept, and the days up to the next good date
    // are counted from there with the newest balance.
    if (data.isValid()) precedente = data;
  }
  s.Media = s.Giorni > 0 ? pesato / s.Giorni : 0.0;
  // The strict comparison makes extra at least 1, so GiorniOggi cannot be zero in the division.
  if (precedente.isValid() && precedente.year() == lavoro.year() && precedente < lavoro) {
    const qint64 extra = precedente.daysTo(lavoro);
    s.ConOggi = true;
    s.GiorniOggi = s.Giorni + int(extra);
    s.MediaOggi = (pesato + double(extra) * saldo) / s.GiorniOggi;
  }
  return s;
}

// Each row becomes four lines: date key, amount, annotation, then code and registration number.
// Everything is gathered in memory before the file is touched. A bad date (written as key 0) or a
// bad amount does not stop the copy: it is reported after the write, and the result is still true.
bool CopiaRigheInAppunti(const std::vector<QStringList>& righe, bool accoda) {
  const QString percorso = platform::TrovaPercorso(PercorsoSchedaPnTmp());
  bool dataErrata = false;
  bool numeroErrato = false;
  QByteArray dati;
  for (const QStringList& r : righe) {
    const QString codice = r.value(1).trimmed();
    if (TestoVuoto(codice + r.value(2))) continue;
    const QDate data = DataCella(r.value(0));
    if (!data.isValid()) dataErrata = true;
    const int chiave = data.isValid() ? CodificaData(data.day(), data.month(), data.year()) : 0;
    double importo = 0;
    // The code decides which amount cell is read, not which of the two is filled.
    if (!LeggiImportoCella(r.value(CodMovEntrata(codice) ? 3 : 4), importo)) numeroErrato = true;
    const QStringList linee = {QString::number(chiave), TestoImportoPn(importo),
                               PulisciControlli(r.value(2)).trimmed(),
                               PulisciControlli(FormattaCampo(codice) + r.value(6).trimmed())};
    for (const QString& l : linee) dati += platform::AWindows1252(l) + "\r\n";
  }
  bool scritto = true;
  if (dati.isEmpty()) {
    // Nothing written by this call: the clipboard file goes.
    if (QFile::exists(percorso)) QFile::remove(percorso);
  } else {
    scritto = accoda ? platform::AccodaAFile(percorso, dati)
                     : platform::SalvaFileIntero(percorso, dati);
  }
  if (!scritto) {
    ErroreConSuffisso(QStringLiteral("Nel salvataggio scheda"), QStringLiteral(" -> ") + percorso);
    return false;
  }
  if (dataErrata) MostraErrore(QStringLiteral("data errata"));
  SegnalaDatiErrati(numeroErrato, percorso);
  return true;
}

// --- Saved parameters.

namespace {

// Day zero of the dates saved as day counts: 1 January 1900 is 2.
const QDate OrigineGiorniPn(1899, 12, 30);

}  // namespace

// The order of these 22 values is the file format, since CaricaParametriRicercaPn finds each by
// its line number. An invalid date is written as 0.
QStringList RigheParametriRicercaPn(const ParametriRicercaPn& p) {
  QStringList r;
  r << RigaFlag(p.numeroProgr) << RigaFlag(p.somma) << RigaFlag(p.codice) << RigaFlag(p.descrizione)
    << RigaFlag(p.annotazione) << RigaFlag(p.stampaTotali) << RigaFlag(p.diversi)
    << QString::number(p.conto)
    << QString::number(p.dal.isValid() ? OrigineGiorniPn.daysTo(p.dal) : 0)
    << QString::number(p.al.isValid() ? OrigineGiorniPn.daysTo(p.al) : 0)
    << TogliControlli(p.eliminaCodice).trimmed() << TogliControlli(p.numero).trimmed()
    << TogliControlli(p.sommaTesto).trimmed() << TogliControlli(p.testoCodice).trimmed()
    << TogliControlli(p.testoDescrizione).trimmed() << TogliControlli(p.testoAnnotazione).trimmed()
    << RigaFlag(p.anno) << RigaFlag(p.periodo) << QString::number(p.valoreAnno)
    << RigaFlag(p.altriConti) << RigaFlag(p.tuttiConti) << TogliControlli(p.contiScelti).trimmed();
  for (int i = 0; i < 60; ++i) r << QString();
  r << QStringLiteral("ScNfilVx9Ukj");
  return r;
}

bool SalvaParametriRicercaPn(const QString& percorso, const ParametriRicercaPn& p) {
  QString motivo;
  const bool ok = platform::SalvaRigheTesto(percorso, RigheParametriRicercaPn(p), &motivo);
  ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (!ok)
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso + QStringLiteral(" (") +
                 motivo + QLatin1Char(')'));
  return ok;
}

bool CaricaParametriRicercaPn(const QString& percorso, ParametriRicercaPn& p) {
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso);
  if (!letto) return false;
  while (righe.size() < 22) righe << QString();
  bool errore = false;
  const auto flag = [&](int n) { return righe[n - 1] == QLatin1String("1"); };
  // Errors add up in errore, so several bad numbers give a single message at the end.
  const auto intero = [&](int n) {
    bool e = false;
    const int v = ConvertiInteroFlag(righe[n - 1], e);
    errore = errore || e;
    return v;
  };
  ParametriRicercaPn q;
  q.numeroProgr = flag(1);
  q.somma = flag(2);
  q.codice = flag(3);
  q.descrizione = flag(4);
  q.annotazione = flag(5);
  q.stampaTotali = flag(6);
  q.diversi = flag(7);
  q.conto = intero(8);
  q.dal = OrigineGiorniPn.addDays(intero(9));
  q.al = OrigineGiorniPn.addDays(intero(10));
  q.eliminaCodice = righe[10];
  q.numero = righe[11];
  q.sommaTesto = righe[12];
  q.testoCodice = righe[13];
  q.testoDescrizione = righe[14];
  q.testoAnnotazione = righe[15];
  q.anno = flag(17);
  q.periodo = flag(18);
  q.valoreAnno = intero(19);
  q.altriConti = flag(20);
  q.tuttiConti = flag(21);
  q.contiScelti = righe[21];
  p = q;
  if (errore) ErroreConSuffisso(QStringLiteral("Dati numerici errati"), QStringLiteral(" ") + percorso);
  return true;
}

}  // namespace qo
