/*
 * Turns a table of support search results into a print table with title, text block and messages,
 * then prints it. PreparaStampaHotLine picks the range of rows, copies it, has
 * MarcaGratuiteHotLine mark and sum the copy, and adds totals and headings; it displays nothing
 * and returns its messages in StampaHotLine. StampaRiepilogoHotLine shows those messages, updates
 * the shared TotaliRicHotLine and ValoriAssistenzaLettere, and calls the text print. The totals
 * are summed from the print table, so its balance can be compared with the one of the search.
 */
#include "office/support/support_print.h"

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "office/letters/letter_merge.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

const QString kStHlCrLf = QStringLiteral("\r\n");
const QString kStHlGratuita = QStringLiteral("<ColBlue>>>> Gratuita <<<");

QString StHlNumero(int n) {
  return QString::number(n);
}

// Matches the word anywhere in the description, in upper or lower case. Both the exclusion of
// expired rows and the notice about them rest on this test.
bool StHlScaduta(const QString& descrizione) {
  return Maiuscolo(descrizione).contains(QStringLiteral("SCADUTA"));
}

// A date in the system's short form with "/" written as "-".
QString StHlDataTitolo(double data) {
  int g = 0, m = 0, a = 0;
  ScomponiDateTime(data, g, m, a);
  return SostituisciCarattere(FormattaData(g, m, a), u'/', u'-');
}

// Inserts an empty row below riga, moving the rows below it down one (the table grows when
// its last row is in use).
void StHlInserisciRiga(platform::ModelloGriglia& tabella, int riga, int ultimaUsata) {
  // The shifted last row lands on ultimaUsata + 1, so the table needs ultimaUsata + 2 rows,
  // counting header row 0.
  if (ultimaUsata + 1 >= tabella.Righe()) tabella.ImpostaRighe(ultimaUsata + 2);
  // Goes from the bottom up, so that each row is copied before the one above overwrites it. When
  // riga is the last used row nothing moves and only the blank row is written.
  for (int r = ultimaUsata; r > riga; --r)
    for (int k = 0; k < tabella.Colonne(); ++k) tabella.ImpostaCella(k, r + 1, tabella.Cella(k, r));
  for (int k = 0; k < tabella.Colonne(); ++k) tabella.ImpostaCella(k, riga + 1, QString());
}

// Whole percentage with a floor of 1: a part of 0 still gives 1, so the shares of one total can
// add up to more than 100 (50, 50 and 1 for parts 100, 100 and 0).
int StHlPercento(double parte, double totale) {
  return std::max(1, static_cast<int>(std::nearbyint(DividiReale(parte * 100.0, totale))));
}

}  // namespace

bool RiportaSaldoVisibile(RigheStampaHotLine righe) {
  return righe == RigheStampaHotLine::Ultime || righe == RigheStampaHotLine::DaSaldoZero ||
         righe == RigheStampaHotLine::APartireDa;
}

// DaSaldoZero shows the choice but leaves it off: its range starts after a blank or zero balance,
// so there is normally nothing to carry.
bool RiportaSaldoPredefinito(RigheStampaHotLine righe) {
  return righe == RigheStampaHotLine::Ultime || righe == RigheStampaHotLine::APartireDa;
}

// Row n itself is not tested, so a log that ends at zero still prints its last stretch: with
// balances 30, 0, 20, 0 and n = 4 the result is 3.
int InizioDaSaldoZero(const platform::ModelloGriglia& risultati, int n) {
  for (int r = n - 1; r >= 1; --r) {
    const QString saldo = risultati.Cella(kRicRimanente, r).trimmed();
    if (saldo.isEmpty() || saldo == QStringLiteral("0")) return r + 1;
  }
  return 1;
}

QString OreMinLungo(int minuti) {
  const int m = std::abs(minuti);
  return (minuti < 0 ? QStringLiteral("-") : QString()) + QString::number(m / 60) +
         QStringLiteral(" ore, ") + NumeroDueCifre(m % 60) + QStringLiteral(" min");
}

// Negative values fall under the limit too, so a debt gets no hours in brackets.
QString OreMinParentesi(int minuti) {
  if (minuti < 60) return {};
  return QStringLiteral(" (") + OreMinLungo(minuti) + QLatin1Char(')');
}

// Both calls compute the given share p and the purchased one is 100 - p, so the two printed
// figures add up to 100. With 300 purchased and 100 given, p is 25 and the texts show 25% and 75%.
// A p of 9 or less hides both.
QString QuotaRegalata(bool regalata, const TotaliRicercaHotLine& t) {
  const double regalati = t.Gratuita + t.Regalati;
  int p = static_cast<int>(std::nearbyint(DividiReale(regalati * 100.0, t.Acquistati + regalati)));
  p = std::min(p, 100);
  if (p <= 9) return {};
  return QStringLiteral("   ") + QString::number(regalata ? p : 100 - p) + QLatin1Char('%');
}

std::array<QString, 7> ValoriAssistenzaHotLine(const TotaliRicercaHotLine& t) {
  // The base of the shares is supplied, purchased and given minutes together, not the purchased
  // and given ones used by QuotaRegalata.
  const double totale = double(t.Fornita) + t.Acquistati + t.Gratuita + t.Regalati;
  std::array<QString, 7> v;
  v[0] = StHlNumero(t.Fornita);
  v[1] = StHlNumero(t.Acquistati);
  v[2] = StHlNumero(t.Gratuita + t.Regalati);
  v[3] = StHlNumero(t.Rimanente);
  // With nothing at all the three shares have no base: they are 0.
  if (totale == 0) {
    v[4] = v[5] = v[6] = QStringLiteral("0");
  } else {
    v[4] = StHlNumero(StHlPercento(t.Fornita, totale));
    v[5] = StHlNumero(StHlPercento(t.Acquistati, totale));
    v[6] = StHlNumero(StHlPercento(t.Gratuita + t.Regalati, totale));
  }
  return v;
}

// Sums the columns and marks free assistance in one pass. The totals row is left to the caller,
// which finds its place from the updated k.
TotaliRicercaHotLine MarcaGratuiteHotLine(platform::ModelloGriglia& tabella, int& k,
                                          bool evidenzia) {
  TotaliRicercaHotLine t;
  // Runs upwards because rows are inserted below r: only rows already summed move, so none is
  // counted twice or skipped.
  for (int r = k; r >= 1; --r) {
    t.Interventi += ConvertiIntero(tabella.Cella(kRicInterventi, r));
    t.Addebitata += ConvertiIntero(tabella.Cella(kRicAddebitata, r));
    const int f = ConvertiIntero(tabella.Cella(kRicGratuita, r));
    t.Gratuita += f;
    t.Regalati += ConvertiIntero(tabella.Cella(kRicRegalati, r));
    t.Acquistati += ConvertiIntero(tabella.Cella(kRicAcquistati, r));
    const int a = ConvertiIntero(tabella.Cella(kRicFornita, r));
    t.Fornita += a;
    if (f <= 0) continue;
    // Partly free call: with 30 minutes supplied and 10 free, the row keeps its 30 and a new row
    // below carries the 10. Columns not copied stay blank there, so a sum over the table still
    // gives the same totals.
    if (f < a && evidenzia) {
      StHlInserisciRiga(tabella, r, k);
      ++k;
      for (int c : {kRicCodice, kRicDataOra, kRicData, kRicRimanente, kRicProgramma, kRicTipo,
                    kRicConsulente})
        tabella.ImpostaCella(c, r + 1, tabella.Cella(c, r));
      tabella.ImpostaCella(kRicDescrizione, r + 1, kStHlGratuita);
      tabella.ImpostaCella(kRicGratuita, r + 1, tabella.Cella(kRicGratuita, r));
      // The free minutes now stand on the inserted row; left here as well they would appear twice
      // in the column.
      tabella.ImpostaCella(kRicGratuita, r, QString());
    } else if (f >= a) {
      // A wholly free call needs no second row: its own description is replaced, even when
      // evidenzia is off.
      tabella.ImpostaCella(kRicDescrizione, r, kStHlGratuita);
    }
  }
  t.Precedenti = 0;
  // Free minutes are also part of Fornita, so adding Gratuita cancels them: 120 purchased and a
  // call of 30 with 10 free leave 120 + 10 - 30 = 100.
  t.Rimanente = t.Acquistati + t.Regalati + t.Gratuita - t.Fornita;
  t.trovate = k;
  return t;
}

StampaHotLine PreparaStampaHotLine(const platform::ModelloGriglia& risultati,
                                   const TotaliRicercaHotLine& totaliRicerca,
                                   const RicercaPerStampaHotLine& ricerca,
                                   OpzioniStampaHotLine& opzioni,
                                   platform::ModelloGriglia& tabella) {
  StampaHotLine st;
  // The last row with a code marks the end of the results; blank rows after it are ignored, while
  // gaps before it stay in the range.
  int ultima = 0;
  for (int r = 1; r < risultati.Righe(); ++r)
    if (!risultati.Cella(kRicCodice, r).trimmed().isEmpty()) ultima = r;
  const int saldoRicerca = totaliRicerca.Rimanente;

  // The range.
  int s = 1;
  int e = ultima;
  switch (opzioni.righe) {
    case RigheStampaHotLine::Tutte:
      s = 1;
      break;
    case RigheStampaHotLine::Ultime:
      // With 50 results and 18 rows asked, printing starts at row 33. With fewer results than
      // asked the value drops below 1 and is raised to 1 further down.
      s = ultima - opzioni.ultime + 1;
      break;
    case RigheStampaHotLine::DaSaldoZero:
      s = InizioDaSaldoZero(risultati, ultima);
      break;
    case RigheStampaHotLine::APartireDa:
      // The inner max keeps the upper bound at 1 or more when there are no results, since
      // std::clamp needs a lower bound no greater than the upper one.
      s = std::clamp(opzioni.aPartireDa, 1, std::max(1, ultima));
      break;
    case RigheStampaHotLine::DaRigaARiga:
      s = opzioni.daRiga;
      e = opzioni.aRiga;
      break;
  }
  const int massima = std::max(1, risultati.Righe() - 1);
  // s is settled first because it is the lower bound for e: a range typed backwards, such as 9 to
  // 4, becomes the single row 9.
  s = std::clamp(s, 1, massima);
  e = std::clamp(e, s, massima);

  // Searches backwards for the latest expired row and starts just after it. If that is row e
  // itself, s becomes e + 1 and no result row is copied.
  if (opzioni.escludiScadute) {
    for (int r = e; r >= s; --r) {
      if (StHlScaduta(risultati.Cella(kRicDescrizione, r))) {
        s = r + 1;
        if (ricerca.modoStampa) {
          // This changes the caller's options, and riportaSaldoTolto reports it. The balance
          // before the expiry is then not carried into the print.
          opzioni.riportaSaldo = false;
          st.riportaSaldoTolto = true;
        }
        break;
      }
    }
  }

  const int copiate = std::max(0, e - s + 1);
  tabella.SospendiAggiornamenti();
  tabella.ImpostaColonne(kColonneRicercaHotLine);
  // Room for the header, a carried balance, the blank row, the totals row and the row after it.
  // Rows inserted for free assistance enlarge the table later.
  tabella.ImpostaRighe(copiate + 6);
  tabella.Svuota(0, 0);
  for (int c = 0; c < kColonneRicercaHotLine; ++c)
    tabella.ImpostaCella(c, 0, risultati.Cella(c, 0));
  int k = 0;

  const int colonneSomma[] = {kRicFornita,  kRicInterventi, kRicAcquistati,
                              kRicRegalati, kRicAddebitata, kRicGratuita};
  // The carried row becomes row 1 and is summed with the others, so the rows before s still count
  // in the printed totals.
  if (s > 1 && RiportaSaldoVisibile(opzioni.righe) && opzioni.riportaSaldo &&
      ricerca.visualizzaTabella) {
    k = 1;
    tabella.ImpostaCella(kRicDescrizione, k, QStringLiteral("Saldo precedente"));
    for (int c : colonneSomma) {
      int somma = 0;
      for (int r = 1; r < s; ++r) somma += ConvertiIntero(risultati.Cella(c, r));
      tabella.ImpostaCella(c, k, StHlNumero(somma));
    }
    // The balance is a running figure, so it is taken from the last row before the range instead
    // of being summed.
    tabella.ImpostaCella(kRicRimanente, k, risultati.Cella(kRicRimanente, s - 1));
  }

  int rigaScaduta = 0;
  for (int r = s; r <= e; ++r) {
    ++k;
    for (int c = 1; c < kColonneRicercaHotLine; ++c)
      tabella.ImpostaCella(c, k, risultati.Cella(c, r));
    // Keeps the row of the result table, so the notice quotes the number seen in the search. It
    // can be found only when expired rows are not excluded, because the exclusion moves s past the
    // last one.
    if (rigaScaduta == 0 && StHlScaduta(risultati.Cella(kRicDescrizione, r))) rigaScaduta = r;
  }
  // Done before free assistance is marked, since inserted rows copy this cell from the row above
  // them.
  if (!opzioni.stampaDataOra)
    for (int r = 1; r <= k; ++r) tabella.ImpostaCella(kRicDataOra, r, QString());
  if (rigaScaduta > 0)
    st.avvisoScaduta = QStringLiteral("E' presente la scritta \"") +
                       risultati.Cella(kRicDescrizione, rigaScaduta) +
                       QStringLiteral("\" sulla riga ") + risultati.Cella(kRicNumero, rigaScaduta);

  if (opzioni.sostituireNome) {
    const QString nome = SoloAlfanumerici(ricerca.nome).toUpper();
    for (int r = 1; r <= k; ++r)
      if (SoloAlfanumerici(tabella.Cella(kRicDescrizione, r)).toUpper() == nome)
        tabella.ImpostaCella(kRicDescrizione, r, QStringLiteral("Richiesta assistenza"));
  }

  TotaliRicercaHotLine t = MarcaGratuiteHotLine(tabella, k, opzioni.evidenziaGratuite);
  // Numbering waits until the free rows are inserted, so the printed numbers run from 1 to k
  // without gaps.
  for (int r = 1; r <= k; ++r) tabella.ImpostaCella(kRicNumero, r, StHlNumero(r));
  const int rigaTotali = k + 2;
  // The row after the totals must exist too: the mark-up loop and the text print both reach
  // rigaTotali + 1.
  if (rigaTotali + 1 >= tabella.Righe()) tabella.ImpostaRighe(rigaTotali + 2);
  tabella.ImpostaCella(kRicNumero, rigaTotali, QString());
  tabella.ImpostaCella(kRicDescrizione, rigaTotali, QStringLiteral("- - - T O T A L I - - -"));
  tabella.ImpostaCella(kRicFornita, rigaTotali, StHlNumero(t.Fornita));
  tabella.ImpostaCella(kRicInterventi, rigaTotali, StHlNumero(t.Interventi));
  tabella.ImpostaCella(kRicRegalati, rigaTotali, StHlNumero(t.Regalati));
  tabella.ImpostaCella(kRicAcquistati, rigaTotali, StHlNumero(t.Acquistati));
  tabella.ImpostaCella(kRicAddebitata, rigaTotali, StHlNumero(t.Addebitata));
  tabella.ImpostaCella(kRicGratuita, rigaTotali, StHlNumero(t.Gratuita));
  tabella.ImpostaCella(kRicRimanente, rigaTotali, StHlNumero(t.Rimanente));
  st.righeStampate = k;
  st.rigaTotali = rigaTotali;
  // MarcaGratuiteHotLine put the printed row count here; the number found by the search is
  // restored, because these totals later replace the shared ones.
  t.trovate = totaliRicerca.trovate;
  st.totali = t;

  // Headings.
  const QString al = StHlDataTitolo(ricerca.aData);
  if (!ricerca.codiceAttivo && !ricerca.nomeAttivo) {
    st.titolo = QStringLiteral("Assistenza dal ") + StHlDataTitolo(ricerca.daData) +
                QStringLiteral(" al ") + al;
    st.testo = QStringLiteral("Totale assistenza realizzata: ") + StHlNumero(t.Fornita) +
               QStringLiteral(" (") + OreMinLungo(t.Fornita) + QStringLiteral(") ") + kStHlCrLf +
               QStringLiteral("N. Interventi ") + StHlNumero(t.Interventi);
  } else {
    st.riepilogoCliente = true;
    st.titolo =
        QStringLiteral("Riepilogo Assistenza ") + ricerca.nome + QStringLiteral(" al ") + al;
    QString testo = QStringLiteral("Totali") + kStHlCrLf;
    // Supplied minutes must cover charged plus free ones. With 40 supplied, 30 charged and 20
    // free, the message reads 40 <> 30+20 and the supplied line is left out of the text.
    if (t.Fornita < t.Addebitata + t.Gratuita)
      st.controllaRiepilogo = QStringLiteral("Controllare riepilogo: ") + StHlNumero(t.Fornita) +
                              QStringLiteral(" <> ") + StHlNumero(t.Addebitata) + QLatin1Char('+') +
                              StHlNumero(t.Gratuita);
    else
      testo += QStringLiteral("Assistenza Fornita:       ") + StHlNumero(t.Fornita) +
               QStringLiteral(" min") + OreMinParentesi(t.Fornita) + kStHlCrLf;
    st.valoriLettere = ValoriAssistenzaHotLine(t);
    testo += QStringLiteral("Pacchetti Acquistati:      ") + StHlNumero(t.Acquistati) +
             QStringLiteral(" min") + OreMinParentesi(t.Acquistati) + QuotaRegalata(false, t) +
             kStHlCrLf;
    const int regalati = t.Gratuita + t.Regalati;
    testo += QStringLiteral("Pac.Regalati+Ass.Gratuita:  ") + StHlNumero(regalati) +
             QStringLiteral(" min") + OreMinParentesi(regalati) + QuotaRegalata(true, t) +
             kStHlCrLf + kStHlCrLf;
    const QString r = StHlNumero(t.Rimanente);
    if (t.Rimanente < 0) {
      testo +=
          QStringLiteral("<CarArial><Size3><Bold><ColRed>Minuti di Assistenza a Debito:  >>> ") +
          r + QStringLiteral(" <<< ") + kStHlCrLf + kStHlCrLf;
      testo += QStringLiteral(
                   "<CarArial><Size6><ColRed><Bold>N.B. I minuti di assistenza a Sua "
                   "disposizione sono terminati. ") +
               kStHlCrLf + kStHlCrLf;
      testo += QStringLiteral(
                   "<CarArial><Size6>Con l'ultima prestazione del servizio i minuti a "
                   "suo debito sono saliti a ") +
               r + QStringLiteral(" minuti, ") + kStHlCrLf;
      testo += QStringLiteral(
                   "<CarArial><Size6>pertanto prima di accedere nuovamente al servizio, "
                   "bisogna che acquisti uno dei pacchetti ") +
               kStHlCrLf;
      testo += QStringLiteral(
                   "<CarArial><Size6>messi a disposizione dalla Tovk altrimenti non Le "
                   "verrà più fornita assistenza. ") +
               kStHlCrLf;
    } else {
      testo += QStringLiteral("<CarArial><Size3><Bold><ColBlue>Minuti di Assistenza Rimanenti: ") +
               r + OreMinParentesi(t.Rimanente);
    }
    st.testo = testo;
  }

  // The balance column in bold, red where negative.
  for (int r = 0; r <= rigaTotali + 1 && r < tabella.Righe(); ++r) {
    QString cella = QStringLiteral("<Bold>") + tabella.Cella(kRicRimanente, r);
    if (cella.contains(u'-')) cella.prepend(QStringLiteral("<ColRed>"));
    tabella.ImpostaCella(kRicRimanente, r, cella);
  }
  // Differs when the rows left out had a balance that was not carried: if they hold 60 and the
  // printed rows net -15, the search says 45 but the print -15. With the 60 carried both give 45.
  if (t.Rimanente != saldoRicerca)
    st.erroreRimanenti = QStringLiteral(
                             "Il totale dei minuti rimanenti non corrisponde con il riepilogo. "
                             "Controllare! [") +
                         st.titolo + QLatin1Char(']');
  tabella.RiprendiAggiornamenti();
  return st;
}

void StampaRiepilogoHotLine(const platform::ModelloGriglia& risultati,
                            const RicercaPerStampaHotLine& ricerca, OpzioniStampaHotLine& opzioni) {
  platform::Griglia tabella(nullptr, "StringGrid_Stampa", kColonneRicercaHotLine);
  tabella.setVisible(false);
  StampaHotLine st =
      PreparaStampaHotLine(risultati, TotaliRicHotLine, ricerca, opzioni, tabella.Modello());
  // Messages come before printing, and the shared totals are replaced only after
  // PreparaStampaHotLine has compared them with its own.
  if (!st.avvisoScaduta.isEmpty()) AvvisaTradotto(st.avvisoScaduta);
  if (!st.controllaRiepilogo.isEmpty()) MostraTesto(st.controllaRiepilogo);
  // A print by period leaves the letters' merge values as the last customer summary set them.
  if (st.riepilogoCliente) ValoriAssistenzaLettere = st.valoriLettere;
  TotaliRicHotLine = st.totali;
  if (!st.erroreRimanenti.isEmpty()) MostraErrore(st.erroreRimanenti);
  QString maschera = QStringLiteral("SNSNSSSSSSSSNNNNNNNN");
  QString note = st.testo;
  // The notes go to the text print with a bar in place of each line break.
  note.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
  StampaTesto(TabellaDaGriglia(tabella), 30, 0, kColonneRicercaHotLine - 1, 0, st.rigaTotali + 1, 0,
              InsiemeColonne(), InsiemeColonne(), Colonne({1, 2, 3, 4, 12, 14}), false, maschera,
              st.titolo, note);
}

}  // namespace qo
