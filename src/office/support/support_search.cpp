/*
 * Scans a support log already loaded into a grid model, keeps the rows that meet the criteria and
 * turns their minutes into a running balance, a result table and a set of sums. CercaRigheHotLine
 * drives the scan: it asks FiltroRigaHotLine about each dated row, which uses TestoCorrisponde for
 * the text tests. The sums it leaves in its totals argument are the input of the functions that
 * format the sums and the period averages. Those formatters only read the totals, so the search
 * has to run first.
 */
#include "office/support/support_search.h"

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "office/support/support_log_records.h"
#include "platform/grid.h"

#include <cmath>

namespace qo {

TotaliRicercaHotLine TotaliRicHotLine;

namespace {

// Whole minutes: to the nearest, halves to the even number.
int RicHlArrotonda(double x) {
  // nearbyint follows the current floating-point rounding mode, by default halves to even: 2.5
  // gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
  return static_cast<int>(std::nearbyint(x));
}

QString RicHlNumero(int n) {
  return QString::number(n);
}

}  // namespace

const std::array<QString, kColonneRicercaHotLine>& IntestazioniRicercaHotLine() {
  // Built once, on the first call, so the returned reference stays valid. The order must follow
  // ColonnaRisultatoHotLine, because the position in the array is the column written.
  static const std::array<QString, kColonneRicercaHotLine> intestazioni = {
      QStringLiteral("N."),           QStringLiteral("Codice"),
      QStringLiteral("Descrizione"),  QStringLiteral("Data e ora"),
      QStringLiteral("Data"),         QStringLiteral("Int."),
      QStringLiteral("Ass.Fornita"),  QStringLiteral("Ass.Gratuita"),
      QStringLiteral("Addebitata"),   QStringLiteral("Rimanente"),
      QStringLiteral("Pac.Regalati"), QStringLiteral("Pac.Acquistati"),
      QStringLiteral("Programma"),    QStringLiteral("Ass"),
      QStringLiteral("Consulente"),   QStringLiteral("Note")};
  return intestazioni;
}

const std::array<VoceListaTipi, 11>& VociTipiHotLine() {
  // The position in the list is not the type code: with no item for 7, position 7 holds type 8.
  // Readers must therefore use significato, not the index.
  static const std::array<VoceListaTipi, 11> voci = {{
      {kTipoTutti, QStringLiteral("< tutti >")},
      {1, QStringLiteral("1-Pacc. Acquistato ")},
      {2, QStringLiteral("2-Pacc. Gratis  ")},
      {3, QStringLiteral("3-Ass. Scaduta   ")},
      {4, QStringLiteral("4-Abbuono   ")},
      {5, QStringLiteral("5-Info    ")},
      {6, QStringLiteral("6-Assistenza")},
      {8, QStringLiteral("8-Mail")},
      {9, QStringLiteral("9-Teleassistenza")},
      {kTipoDa1a9, QStringLiteral("1..9 Ass a minuti")},
      {kTipoPrecedente, QStringLiteral("> Precedente")},
  }};
  return voci;
}

// Only the cell is put in capitals, so the search text must already be. With "ROSSI" the cell
// "Rossini" matches by "contiene" and, cut to five characters, by "inizia"; with both off it
// fails, because the whole cell must be equal.
bool TestoCorrisponde(const QString& cerca, const QString& cella, bool inizia, bool non_,
                      bool contiene) {
  QString c = cella;
  if (inizia) c = c.left(cerca.size());
  c = Maiuscolo(c);
  const bool trovato = contiene ? c.contains(cerca) : c == cerca;
  return non_ ? !trovato : trovato;
}

bool FiltroRigaHotLine(const platform::ModelloGriglia& log, int riga, int tipo,
                       const CriteriRicercaHotLine& criteri, int dal, int al) {
  // Pairs each text test with its log column. The tests are joined by AND, and an unticked one is
  // skipped. The name test reads log column 1, the one the result table shows under "Descrizione".
  const std::pair<const TestoRicercaHotLine*, int> prove[] = {
      {&criteri.programma, 7}, {&criteri.nome, 1}, {&criteri.consulente, 6}, {&criteri.note, 9}};
  for (const auto& [prova, colonna] : prove) {
    if (!prova->attivo) continue;
    if (!TestoCorrisponde(prova->testo, log.Cella(colonna, riga), prova->inizia, prova->non_,
                          prova->contiene))
      return false;
  }
  const auto& t = criteri.tipi;
  // The ticked items are joined by OR, so with none ticked no row passes. Type 7 can pass only
  // through "tutti" or "1..9". The range check before the index matters: type 10 or 11 would
  // otherwise read the flags of the two group items.
  const bool tipoOk = t[kTipoTutti] || (t[kTipoPrecedente] && tipo == 0) ||
                      (t[kTipoDa1a9] && tipo >= 1 && tipo <= 9) ||
                      (tipo >= 1 && tipo <= 9 && t[static_cast<std::size_t>(tipo)]);
  if (!tipoOk) return false;
  if (!criteri.daDataAttiva && !criteri.aDataAttiva) return true;
  // The date is converted only when a bound is active. Both bounds are inclusive, so a row dated
  // on either end of the period is kept.
  const int chiave = CodificaDataTesto(log.Cella(2, riga));
  if (criteri.daDataAttiva && chiave < dal) return false;
  if (criteri.aDataAttiva && chiave > al) return false;
  return true;
}

void CercaRigheHotLine(const platform::ModelloGriglia& log, const CriteriRicercaHotLine& criteri,
                       platform::ModelloGriglia& risultati, TotaliRicercaHotLine& totali,
                       bool& errore) {
  // The caller may pass the totals of an earlier search, as the window does with its global, so
  // they are cleared before anything is added.
  totali = TotaliRicercaHotLine{};
  // Paired with RiprendiAggiornamenti on the last line; a new early return in between would leave
  // the table suspended.
  risultati.SospendiAggiornamenti();
  risultati.ImpostaColonne(kColonneRicercaHotLine);
  risultati.ImpostaRighe(2);
  risultati.Svuota(0, 0);
  const auto& intestazioni = IntestazioniRicercaHotLine();
  for (int k = 0; k < kColonneRicercaHotLine; ++k) risultati.ImpostaCella(k, 0, intestazioni[k]);

  const int dal = criteri.daDataAttiva ? CodificaDataTime(criteri.daData) : 0;
  const int al = criteri.aDataAttiva ? CodificaDataTime(criteri.aData) : 99999999;
  // The code the rows of a log without the code column belong to; a blank code box reads the
  // log of the code 00000, whose rows are shown under that code so that the print and the
  // charts (which stop at the first row without a code) still see them.
  const QString codiceRighe =
      criteri.codice.trimmed().isEmpty() ? RiempiZeriSinistra(QString(), 5) : criteri.codice;

  // The balance starts at zero and moves only on matched rows, so with a period or type filter it
  // is the balance of the selection, not of the whole log.
  int saldo = 0;
  int riga = 0;
  for (int r = 1; r < log.Righe(); ++r) {
    if (log.Cella(2, r).trimmed().isEmpty()) continue;
    // The type is read before the filter because the filter needs it; the minutes are read only
    // for rows that pass.
    const int tipo = ConvertiInteroFlag(log.Cella(8, r), errore);
    if (!FiltroRigaHotLine(log, r, tipo, criteri, dal, al)) continue;
    const int minuti = ConvertiInteroFlag(log.Cella(3, r), errore);
    const int gratis = ConvertiInteroFlag(log.Cella(4, r), errore);
    // Charged minutes are those supplied less the free ones: 30 minutes with 10 free add 20. Types
    // 5 and 8 count as supplied further down but are not charged.
    if (tipo == 3 || tipo == 6 || tipo == 9) totali.Addebitata += minuti - gratis;
    switch (tipo) {
      case 0:
        totali.Precedenti += minuti;
        break;
      case 1:
        totali.Acquistati += minuti;
        break;
      case 2:
        totali.Regalati += minuti;
        break;
      case 3:
      case 5:
      case 6:
      case 8:
      case 9:
        totali.Fornita += minuti;
        break;
      default:
        break;
    }
    // Types 1, 2 and 4 add their minutes, type 3 takes all of its own, and types such as 6 take
    // only what was not free. A type 1 row of 300 gives 300, a type 6 row of 45 with 15 free
    // leaves 270, and a type 3 row of 20 leaves 250.
    if (tipo == 1 || tipo == 2 || tipo == 4)
      saldo += minuti;
    else if (tipo == 3)
      saldo -= minuti;
    else
      saldo += gratis - minuti;
    totali.Interventi += ConvertiIntero(log.Cella(5, r));
    totali.Gratuita += gratis;
    ++totali.trovate;
    // Hiding the table skips only the writing of rows; the match has already been counted and
    // summed.
    if (!criteri.visualizzaTabella) continue;

    ++riga;
    // Growing in blocks avoids a resize for each match: row 2 takes the table from 2 to 102 rows,
    // row 102 to 202. The spare rows stay blank after the last match.
    if (riga >= risultati.Righe()) risultati.ImpostaRighe(risultati.Righe() + 100);
    QString codice = log.Cella(10, r);
    if (codice.trimmed().isEmpty()) codice = codiceRighe;
    QString fornita, addebitata, regalati, acquistati;
    if (tipo == 3 || tipo == 5 || tipo == 6 || tipo == 8 || tipo == 9)
      fornita = RicHlNumero(minuti);
    if (tipo == 3 || tipo == 6 || tipo == 9)
      addebitata = RicHlNumero(minuti - gratis);
    else if (tipo == 4)
      addebitata = RicHlNumero(-gratis);
    if (tipo == 2) regalati = RicHlNumero(minuti);
    if (tipo == 1) acquistati = RicHlNumero(minuti);
    // The values are given by position and must keep the order of ColonnaRisultatoHotLine. The
    // texts left unset above give blank cells instead of zeros.
    risultati.ImpostaRiga(
        riga,
        {RicHlNumero(riga), codice, log.Cella(1, r), log.Cella(2, r), PrimaParola(log.Cella(2, r)),
         log.Cella(5, r), fornita, log.Cella(4, r), addebitata, RicHlNumero(saldo), regalati,
         acquistati, log.Cella(7, r), log.Cella(8, r), log.Cella(6, r), log.Cella(9, r)});
  }
  totali.Rimanente = saldo;

  if (!criteri.visualizzaTabella) {
    risultati.ImpostaRighe(2);
    risultati.Svuota(1, 0);
  } else if (totali.Interventi > 0 || totali.Fornita != 0) {
    const int rigaTotali = riga + 1;
    const int rigaControllo = riga + 2;
    // Both rows must exist before they are written: one match in a table of 2 rows puts the check
    // line on row 3, so the table grows to 4. Their code cells are not filled, which is where
    // readers of the table stop.
    if (rigaControllo >= risultati.Righe()) risultati.ImpostaRighe(rigaControllo + 1);
    risultati.ImpostaCella(kRicDescrizione, rigaTotali, QStringLiteral("- - - T O T A L I - - -"));
    // The sums of the scan, as a check line under the totals.
    risultati.ImpostaCella(kRicFornita, rigaControllo, RicHlNumero(totali.Fornita));
    risultati.ImpostaCella(kRicInterventi, rigaControllo, RicHlNumero(totali.Interventi));
    risultati.ImpostaCella(kRicAcquistati, rigaControllo, RicHlNumero(totali.Acquistati));
    risultati.ImpostaCella(kRicRegalati, rigaControllo, RicHlNumero(totali.Regalati));
    risultati.ImpostaCella(kRicAddebitata, rigaControllo, RicHlNumero(totali.Addebitata));
    risultati.ImpostaCella(kRicGratuita, rigaControllo, RicHlNumero(totali.Gratuita));
    // The totals row: the sums of the matched rows' cells, which become the totals.
    int* const destinazioni[] = {&totali.Fornita,  &totali.Interventi, &totali.Acquistati,
                                 &totali.Regalati, &totali.Addebitata, &totali.Gratuita};
    // Must stay in step with destinazioni, entry by entry, and with the bound 6 of the loop. The
    // charged sum can differ from the check line, because a type 4 row shows minus its free
    // minutes in that column.
    const int colonne[] = {kRicFornita,  kRicInterventi, kRicAcquistati,
                           kRicRegalati, kRicAddebitata, kRicGratuita};
    for (int i = 0; i < 6; ++i) {
      int somma = 0;
      for (int r = 1; r <= riga; ++r) somma += ConvertiIntero(risultati.Cella(colonne[i], r));
      risultati.ImpostaCella(colonne[i], rigaTotali, RicHlNumero(somma));
      *destinazioni[i] = somma;
    }
    // The balance is the last running value and not a sum of its column, so it is written apart
    // from the loop.
    risultati.ImpostaCella(kRicRimanente, rigaTotali, RicHlNumero(totali.Rimanente));
  }
  risultati.RiprendiAggiornamenti();
}

QString TestoTrovateHotLine(int trovate) {
  if (trovate == 0) return QStringLiteral("Nessuna reg. trovata");
  if (trovate == 1) return QStringLiteral("Trovata 1 reg.");
  return QStringLiteral("Trovate ") + InteroInTesto(trovate) + QStringLiteral(" reg.");
}

TestiTotaliHotLine CalcolaTestiTotaliHotLine(const TotaliRicercaHotLine& t) {
  TestiTotaliHotLine testi;
  testi.interventi = QStringLiteral("Interventi  ") + NumeroTesto7(t.Interventi);
  testi.durata = QStringLiteral("Durata      ") + MinutiTesto(t.Fornita);
  testi.ricariche = QStringLiteral("Ricariche   ") + MinutiTesto(t.Acquistati);
  testi.regalati = QStringLiteral("Regalati    ") + MinutiTesto(t.Regalati);
  testi.addebitati = QStringLiteral("Addebitati  ") + MinutiTesto(t.Addebitata);
  // The free share of the supplied minutes, with 0 when nothing was supplied to avoid dividing by
  // zero: 15 of 120 is 12.5, shown as 12%.
  const int p = t.Fornita == 0 ? 0 : RicHlArrotonda(t.Gratuita * 100.0 / t.Fornita);
  // Padded to 12 characters, the width of the other captions, so that the figures line up whether
  // the percentage has one, two or three digits.
  testi.gratis =
      (QStringLiteral("Gratis ") + QString::number(p) + QLatin1Char('%')).leftJustified(12, u' ') +
      MinutiTesto(t.Gratuita);
  testi.rimanentiNegativi = t.Rimanente < 0;
  testi.rimanenti = QStringLiteral("Rimanenti   ") + MinutiTesto(t.Rimanente);
  if (testi.rimanentiNegativi) testi.rimanenti += QStringLiteral(" <<<");
  testi.precedenti = QStringLiteral("Precedenti  ") + MinutiTesto(t.Precedenti);
  return testi;
}

double InizioPeriodoHotLineSenzaData() {
  return DataInDateTime(28, 2, 2002);
}

TestiPeriodoHotLine CalcolaTestiPeriodoHotLine(const TotaliRicercaHotLine& t, double dal, double al,
                                               double fatturato) {
  int g1 = 0, m1 = 0, a1 = 0, g2 = 0, m2 = 0, a2 = 0;
  ScomponiDateTime(dal, g1, m1, a1);
  ScomponiDateTime(al, g2, m2, a2);
  const double giorni = ContaGiorni(g1, m1, a1, g2, m2, a2);
  // From 7 days up the calendar days are scaled to 250 working days a year: 30 days give 20.5,
  // rounded to 21. Shorter periods are taken as they are. Only the daily averages use this figure;
  // months and years come from the calendar days.
  const double lavorativi = giorni < 7 ? giorni : std::nearbyint(giorni * 250.0 / 365.0);
  const double mesi = giorni / 30.416666666666666666;
  const double anni = giorni / 365.0;
  TestiPeriodoHotLine p;
  p.giorni = QStringLiteral("Giorni         ") + DecimaleTesto7(lavorativi) + QLatin1Char('/') +
             DecimaleTesto(giorni);
  p.mediaGgInterv =
      QStringLiteral("Media gg Interv") + DecimaleTesto7(DividiReale(t.Interventi, lavorativi));
  p.durataMediaGg = QStringLiteral("Durata Media gg") +
                    MinutiTesto(RicHlArrotonda(DividiReale(t.Fornita, lavorativi)));
  p.mesi = QStringLiteral("Mesi           ") + DecimaleTesto7(mesi);
  p.mediaMmInterv =
      QStringLiteral("Media mm Interv") + DecimaleTesto7(DividiReale(t.Interventi, mesi));
  p.durataMediaMm =
      QStringLiteral("Durata Media mm") + MinutiTesto(RicHlArrotonda(DividiReale(t.Fornita, mesi)));
  p.anni = QStringLiteral("Anni           ") + DecimaleTesto7(anni);
  p.mediaAaInterv =
      QStringLiteral("Media aa Interv") + DecimaleTesto7(DividiReale(t.Interventi, anni));
  p.durataMediaAa =
      QStringLiteral("Durata Media aa") + MinutiTesto(RicHlArrotonda(DividiReale(t.Fornita, anni)));
  // The assistance valued at 60 per hour.
  const double costo = t.Fornita * 60.0 / 60.0;
  p.costo = QStringLiteral("Costo           ") + FormattaNumero(12, false, costo);
  QString incidenza;
  PercentualeTestoZero(true, incidenza, fatturato, costo);
  p.incidenza = QStringLiteral("Incidenza       ") + incidenza;
  return p;
}

}  // namespace qo
