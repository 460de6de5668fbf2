/*
 * Sums rows into a fixed array of labelled slots and turns the result into a grid with percentages
 * and a total row. RaggruppatoreAnalisi writes into a table it only refers to, so the table must
 * outlive it. The label alone says whether a slot is in use, and compaction, division and the grid
 * take their range from NumeroSlot. Compaction and division belong after the last row has been
 * added and before the grid is filled, since they change the table in place.
 */
#include "analysis/frame/analysis_table.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"

#include <algorithm>

namespace qo {

namespace {

// A label of blanks only is a slot not in use. Read in place: the label search runs it over
// the slots for every row grouped.
bool Vuota(const QString& etichetta) {
  // An empty text counts as blank too, because the loop then has nothing to reject.
  for (const QChar c : etichetta)
    if (!c.isSpace()) return false;
  return true;
}

void SvuotaSlot(TabellaAnalisi& t, int i) {
  t.etichetta[i].clear();
  t.valore[i] = 0;
  t.costo[i] = 0;
}

// The source slot keeps its content, so the caller has to clear or overwrite it, or its sums would
// count twice.
void SpostaSlot(TabellaAnalisi& t, int da, int a) {
  t.etichetta[a] = t.etichetta[da];
  t.valore[a] = t.valore[da];
  t.costo[a] = t.costo[da];
}

}  // namespace

int CodFormatoPercentuali() {
  return CodFormatoPercMeno;
}

QString PercentualeAnalisi(bool conSimbolo, double totale, double valore) {
  if (totale == 0) return {};
  // A value of 30 in a total of 120 gives 30 * 100 / 120 = 25. The division relies on the zero
  // test above.
  const double p = totale == 100 ? valore : valore * 100 / totale;
  QString testo = FormattaNumero(CodFormatoPercentuali(), true, p);
  testo.remove(QLatin1Char(' '));
  if (conSimbolo && !testo.isEmpty()) testo += QLatin1Char('%');
  return testo;
}

// Blank slots below the highest label are counted: labels in slots 1 and 5 give 5. With no label
// the answer is 1, so loops over 1..n still handle one slot.
int TabellaAnalisi::NumeroSlot() const {
  for (int i = MaxGruppiAnalisi; i >= 1; --i)
    if (!Vuota(etichetta[i])) return i;
  return 1;
}

void TabellaAnalisi::Azzera() {
  for (int i = 0; i <= MaxGruppiAnalisi; ++i) SvuotaSlot(*this, i);
}

QString NomeRaggruppamentoTempo(RaggruppamentoTempo tipo) {
  switch (tipo) {
    case RaggruppamentoTempo::TotaliMese:
      return QStringLiteral("Totali x Mese");
    case RaggruppamentoTempo::GiornoSettimana:
      return QStringLiteral("gg Settimana");
    case RaggruppamentoTempo::Quindicina:
      return QStringLiteral("Quindicina");
    case RaggruppamentoTempo::Mese:
      return QStringLiteral("Mese");
    case RaggruppamentoTempo::Trimestre:
      return QStringLiteral("Trimestre");
    case RaggruppamentoTempo::Semestre:
      return QStringLiteral("Semestre");
    case RaggruppamentoTempo::Anno:
      return QStringLiteral("Anno");
    case RaggruppamentoTempo::NuoviAbituali:
      return QStringLiteral("Nuovi/Abituali");
    case RaggruppamentoTempo::Giorno:
      return QStringLiteral("Giorno");
  }
  return {};
}

// The result makes grouping ignore case and outer blanks: " Rossi" and "ROSSI " both become
// "ROSSI". testoAltro is returned as passed, without upper-casing.
QString ChiaveGruppoAnalisi(const QString& testo, const QString& testoAltro) {
  const QString chiave = testo.trimmed();
  return chiave.isEmpty() ? testoAltro : chiave.toUpper();
}

// The slot comes from the date arithmetic of SlotTempo, with no search. The range test must
// precede any use of the arrays; it also rejects 0, an index that exists but is not a group.
bool RaggruppatoreAnalisi::AggiungiTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno,
                                         const PeriodoAnalisi& periodo, bool nuovoCliente,
                                         bool anno4Cifre, double valore, double costo) {
  ultimoSlot_ = 0;
  const int slot = SlotTempo(tipo, giorno, mese, anno, periodo, nuovoCliente);
  if (slot < 1 || slot > MaxGruppiAnalisi) {
    Segnala(QStringLiteral("Dato fuori intervallo"));
    return false;
  }
  tabella_.valore[slot] += valore;
  tabella_.costo[slot] += costo;
  // The first row to reach a slot gives it its label; later rows only add to the sums.
  if (Vuota(tabella_.etichetta[slot]))
    tabella_.etichetta[slot] = EtichettaTempo(tipo, giorno, mese, anno, anno4Cifre, nuovoCliente);
  ultimoSlot_ = slot;
  return true;
}

// The comparison is exact, so keys should come from ChiaveGruppoAnalisi. The key must not be
// blank: its slot would still look free, and the next new key would inherit the sums.
bool RaggruppatoreAnalisi::AggiungiEtichetta(const QString& chiave, double valore, double costo) {
  ultimoSlot_ = 0;
  int trovato = 0;
  int primoVuoto = 0;
  // The search goes on past a blank slot because the key may sit further down. With "A" in 1,
  // nothing in 2 and "B" in 3, key "B" finds 3 while a new "C" takes 2.
  for (int i = 1; i <= MaxGruppiAnalisi; ++i) {
    const QString& e = tabella_.etichetta[i];
    if (Vuota(e)) {
      if (primoVuoto == 0) primoVuoto = i;
    } else if (e == chiave) {
      trovato = i;
      break;
    }
  }
  if (trovato == 0) trovato = primoVuoto;
  if (trovato == 0) {
    Segnala(QStringLiteral("Superata lista tabella analisi"));
    return false;
  }
  tabella_.etichetta[trovato] = chiave;
  tabella_.valore[trovato] += valore;
  tabella_.costo[trovato] += costo;
  ultimoSlot_ = trovato;
  return true;
}

// The flag lasts as long as the object, so a run that must be able to report again needs a new
// one.
void RaggruppatoreAnalisi::Segnala(const QString& messaggio) {
  if (segnalato_) return;
  segnalato_ = true;
  MostraErrore(messaggio);
}

void CompattaTabellaAnalisi(TabellaAnalisi& tabella, bool togliVuote) {
  const int n = tabella.NumeroSlot();
  if (togliVuote) {
    int k = 0;
    for (int i = 1; i <= n; ++i) {
      if (Vuota(tabella.etichetta[i])) continue;
      ++k;
      // k never exceeds i, so a move cannot overwrite a slot still to be read. Labels in 2 and 5
      // end up in 1 and 2, and slots 3 to 5 are cleared below.
      if (k != i) SpostaSlot(tabella, i, k);
    }
    for (int i = k + 1; i <= n; ++i) SvuotaSlot(tabella, i);
    return;
  }
  // If no slot before n has a label, the first used one is n itself, hence the starting value.
  int j = n;
  for (int i = 1; i <= n - 1; ++i) {
    if (!Vuota(tabella.etichetta[i])) {
      j = i;
      break;
    }
  }
  if (j <= 1) return;
  // With n = 6 and the first label in slot 3, four slots remain: 3..6 move to 1..4, then 5 and 6
  // are cleared. Blank slots between labels are kept.
  const int ultimo = n - j + 1;
  for (int i = j; i <= n; ++i) SpostaSlot(tabella, i, i - j + 1);
  for (int i = ultimo + 1; i <= n; ++i) SvuotaSlot(tabella, i);
}

void DividiTabellaAnalisi(TabellaAnalisi& tabella, double divisore) {
  if (!DiversoDaZero(divisore)) return;
  const int n = tabella.NumeroSlot();
  for (int i = 1; i <= n; ++i) tabella.valore[i] = DividiReale(tabella.valore[i], divisore);
}

int RiempiGrigliaAnalisi(platform::ModelloGriglia& griglia, const TabellaAnalisi& tabella,
                         const QString& nomeRaggruppamento, const QString& nomeMisura,
                         int codiceFormato) {
  const int n = tabella.NumeroSlot();
  griglia.SospendiAggiornamenti();
  if (griglia.Colonne() < 5) griglia.ImpostaColonne(5);
  griglia.ImpostaRighe(std::max(n + 3, 21));
  // Columns after "N." (the per-year columns) are the analysis' own: a new run starts them
  // empty.
  if (griglia.Colonne() > 5) griglia.Svuota(0, 5);
  griglia.ImpostaRiga(0, {nomeRaggruppamento, nomeMisura, QStringLiteral("%"),
                          QStringLiteral("Grafico"), QStringLiteral("N.")});
  // The total has to be complete before the first row is written, because each row's percentage
  // depends on it.
  double totale = 0;
  for (int i = 1; i <= n; ++i) totale += tabella.valore[i];
  for (int i = 1; i <= n; ++i) {
    const QString valore = FormattaNumero(codiceFormato, true, tabella.valore[i]);
    // A slot with neither a label nor a visible value, such as a gap between groups, gets "No".
    const bool grafico = !Vuota(tabella.etichetta[i]) || !Vuota(valore);
    griglia.ImpostaRiga(
        i, {tabella.etichetta[i], valore, PercentualeAnalisi(true, totale, tabella.valore[i]),
            grafico ? QStringLiteral("Si") : QStringLiteral("No"), QString::number(i)});
  }
  griglia.ImpostaRiga(n + 1,
                      {QStringLiteral("-   Totale"), FormattaNumero(codiceFormato, true, totale),
                       PercentualeAnalisi(true, totale, totale), QString(), QString()});
  griglia.Svuota(n + 2, 0);
  griglia.RiprendiAggiornamenti();
  return n;
}

// The question comes first, so refusing it ends the check without an error message. Exactly 30
// years passes unasked; 1900 to 2010 is asked about and, even if confirmed, rejected for exceeding
// 100.
EsitoPeriodoAnalisi ControllaPeriodoAnalisi(const QDate& da, const QDate& a) {
  if (a.year() - da.year() > 30 &&
      !Conferma(QStringLiteral("Confermi elaborazione superiore a 30 anni")))
    return EsitoPeriodoAnalisi::Rinunciato;
  if (CodificaData(a.day(), a.month(), a.year()) < CodificaData(da.day(), da.month(), da.year())) {
    MostraErrore(QStringLiteral("Intervallo errato"));
    return EsitoPeriodoAnalisi::IntervalloErrato;
  }
  if (a.year() < da.year() || a.year() - da.year() > 100) {
    MostraErrore(QStringLiteral("data errata"));
    return EsitoPeriodoAnalisi::DataErrata;
  }
  return EsitoPeriodoAnalisi::Ok;
}

QString TestoPeriodoAnalisi(const QDate& da, const QDate& a) {
  return QStringLiteral("dal ") + FormattaData(da.day(), da.month(), da.year()) +
         QStringLiteral(" al ") + FormattaData(a.day(), a.month(), a.year());
}

}  // namespace qo
