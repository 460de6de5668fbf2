/*
 * Turns the result table of a hotline search into grouped totals ready for a chart.
 * ElaboraGraficoHotLine adds up the chosen measure by group and fills a grid of name, value,
 * percentage, chart mark and number; OrdinaGraficoHotLine may then sort it, and
 * ScriviDatiGraficoHotLine passes the marked rows on as chart data. The three share g, the last
 * group row: row 0 is the heading, rows 1 to g the groups, row g + 1 the total. The g that the
 * first returns must therefore reach the other two.
 */
#include "office/support/support_charts.h"

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "office/support/support_search.h"
#include "platform/grid.h"

#include <algorithm>

namespace qo {

namespace {

// Column 3 holds "Si" for a row that goes into the chart; column 4 keeps the row's place as first
// built, which allows a sort to be undone.
constexpr int kGrHlColonnaGrafico = 3;
constexpr int kGrHlColonnaNumero = 4;

// Read by grouping number less one, so the order must follow the numbers 1 to 13, and a new name
// needs the bound in NomeRaggruppamentoHotLine raised too.
const char* const kGrHlNomi[] = {"Totali x Mese", "gg Settimana", "Giorni",    "Quindicina",
                                 "Mese",          "Trimestre",    "Semestre",  "Anno",
                                 "Codice",        "Descrizione",  "Programma", "Tp Ass.",
                                 "Consulente"};

QString GrHlAnno(int anno, bool quattroCifre) {
  return quattroCifre ? QString::number(anno) : GiornoMeseDueCifre(anno % 100);
}

// The column of the result table a measure reads.
int GrHlColonnaMisura(MisuraHotLine misura) {
  switch (misura) {
    case MisuraHotLine::Durata:
      return kRicFornita;
    case MisuraHotLine::Interventi:
      return kRicInterventi;
    case MisuraHotLine::MinRegalati:
      return kRicRegalati;
    case MisuraHotLine::Ricariche:
      return kRicAcquistati;
    case MisuraHotLine::Addebitati:
      return kRicAddebitata;
    case MisuraHotLine::Gratis:
      return kRicGratuita;
  }
  // Reached only by a value outside the enumeration, which then reads the same column as Durata.
  return kRicFornita;
}

}  // namespace

QString NomeRaggruppamentoHotLine(int numero) {
  if (numero < 1 || numero > 13) return {};
  return QString::fromLatin1(kGrHlNomi[numero - 1]);
}

QString VoceRaggruppamentoHotLine(int numero) {
  return GiornoMeseDueCifre(numero) + QLatin1Char(' ') + NomeRaggruppamentoHotLine(numero);
}

QString TitoloMisuraHotLine(MisuraHotLine misura) {
  switch (misura) {
    case MisuraHotLine::Durata:
      return QStringLiteral("Durata Min.");
    case MisuraHotLine::Interventi:
      return QStringLiteral("Interventi");
    case MisuraHotLine::MinRegalati:
      return QStringLiteral("Min. Regalati");
    case MisuraHotLine::Ricariche:
      return QStringLiteral("Min. Ricariche");
    case MisuraHotLine::Addebitati:
      return QStringLiteral("Min. Addebitati");
    case MisuraHotLine::Gratis:
      return QStringLiteral("Min. Gratis");
  }
  return {};
}

// The shorter wording for the same measures: Durata, Ricariche, Addebitati and Gratis lose the
// "Min." that TitoloMisuraHotLine puts in the grid's heading.
QString VoceMisuraHotLine(MisuraHotLine misura) {
  switch (misura) {
    case MisuraHotLine::Durata:
      return QStringLiteral("Durata");
    case MisuraHotLine::Interventi:
      return QStringLiteral("Interventi");
    case MisuraHotLine::MinRegalati:
      return QStringLiteral("Min. Regalati");
    case MisuraHotLine::Ricariche:
      return QStringLiteral("Ricariche");
    case MisuraHotLine::Addebitati:
      return QStringLiteral("Addebitati");
    case MisuraHotLine::Gratis:
      return QStringLiteral("Gratis");
  }
  return {};
}

// The group name is the key by which rows are added together. 20 November 2026 with a four-figure
// year gives "2026/11/20" by day, "2026.11/2" by half month, "2026.11" by month, "2026.4" by
// quarter ((11 - 1) / 3 + 1) and "2026.2" by half year. The month-total and weekday groupings
// carry no year, so they merge all years. An unreadable date gives an empty name.
QString GruppoDataHotLine(int raggruppamento, const QString& data, bool anno4Cifre) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(data, g, m, a)) return {};
  const QString anno = GrHlAnno(a, anno4Cifre);
  switch (raggruppamento) {
    case kGrTotaliMese:
      return NomeMese(m);
    case kGrGiorniSettimana:
      return NomeGiornoLungo(data);
    case kGrGiorni:
      return anno + QLatin1Char('/') + GiornoMeseDueCifre(m) + QLatin1Char('/') +
             GiornoMeseDueCifre(g);
    case kGrQuindicina:
      return anno + QLatin1Char('.') + QString::number(m) + QLatin1Char('/') +
             (g <= 15 ? QLatin1Char('1') : QLatin1Char('2'));
    case kGrMese:
      return anno + QLatin1Char('.') + GiornoMeseDueCifre(m);
    case kGrTrimestre:
      return anno + QLatin1Char('.') + QString::number((m - 1) / 3 + 1);
    case kGrSemestre:
      return anno + QLatin1Char('.') + (m <= 6 ? QLatin1Char('1') : QLatin1Char('2'));
    case kGrAnno:
      return anno;
    default:
      return {};
  }
}

// Adds valore to its group, or opens the group in the first row whose name is empty, raising g.
// The groups must therefore stand without gaps from row 1, and the grid must have a free row,
// since a value that finds none is not added.
void AggiungiGruppoHotLine(platform::ModelloGriglia& grafico, int& g, const QString& gruppo,
                           const QString& valore) {
  QString nome = gruppo.trimmed();
  // Blank names, among them those of unreadable dates, are gathered in one group; an empty name in
  // the grid would read as a free row.
  if (nome.isEmpty()) nome = QStringLiteral("- Altro");
  for (int r = 1; r < grafico.Righe(); ++r) {
    const QString cella = grafico.Cella(0, r);
    if (cella.isEmpty()) {
      grafico.ImpostaCella(0, r, nome);
      grafico.ImpostaCella(1, r, valore);
      g = std::max(g, r);
      return;
    }
    if (cella == nome) {
      grafico.ImpostaCella(1, r, SommaTestiNumerici(grafico.Cella(1, r), valore, 0));
      return;
    }
  }
}

int ElaboraGraficoHotLine(const platform::ModelloGriglia& risultati,
                          const OpzioniGraficoHotLine& opzioni, platform::ModelloGriglia& grafico) {
  int g = 0;
  grafico.SospendiAggiornamenti();
  grafico.ImpostaColonne(5);
  // Each result row opens at most one group, so this many rows suffice. The minimum of 15 leaves
  // 14 rows below the heading, enough for the twelve months set beforehand and "- Altro".
  grafico.ImpostaRighe(std::max(15, risultati.Righe()));
  // Names left from an earlier run would be taken for groups and added to.
  grafico.Svuota(1, 0);
  const int rag = opzioni.raggruppamento;
  grafico.ImpostaRiga(0, {NomeRaggruppamentoHotLine(rag), TitoloMisuraHotLine(opzioni.misura),
                          QStringLiteral("%"), QStringLiteral("Grafico"), QStringLiteral("N.")});
  // The months are opened with "0" beforehand, so that they stand in calendar order and a month
  // without calls still has its row.
  if (rag == kGrTotaliMese)
    for (int m = 1; m <= 12; ++m)
      AggiungiGruppoHotLine(grafico, g, NomeMese(m), QStringLiteral("0"));
  if (rag == kGrGiorniSettimana) {
    // 5 January 2026 is a Monday: the seven names from it, Monday first.
    for (int d = 0; d < 7; ++d)
      AggiungiGruppoHotLine(grafico, g, NomeGiornoLungo(FormattaData(5 + d, 1, 2026)),
                            QStringLiteral("0"));
  }

  // The last row with a code ends the data. Rows after it are left out, while a row without a code
  // before it is still counted.
  int ultima = 0;
  for (int r = 1; r < risultati.Righe(); ++r)
    if (!risultati.Cella(kRicCodice, r).trimmed().isEmpty()) ultima = r;
  const int colonna = GrHlColonnaMisura(opzioni.misura);
  for (int r = 1; r <= ultima; ++r) {
    QString valore = risultati.Cella(colonna, r);
    // In the duration measure, rows whose description says AZZERATI or SCADUTA, in either case, do
    // not count: the emptied value makes the loop skip them, so they open no group either. The
    // other measures keep them.
    if (opzioni.misura == MisuraHotLine::Durata) {
      const QString descrizione = Maiuscolo(risultati.Cella(kRicDescrizione, r));
      if (descrizione.contains(QStringLiteral("AZZERATI")) ||
          descrizione.contains(QStringLiteral("SCADUTA")))
        valore.clear();
    }
    QString gruppo;
    switch (rag) {
      case kGrCodice:
        gruppo = risultati.Cella(kRicCodice, r);
        break;
      case kGrDescrizione:
        gruppo = risultati.Cella(kRicDescrizione, r);
        break;
      case kGrProgramma:
        gruppo = risultati.Cella(kRicProgramma, r);
        break;
      case kGrTipo:
        gruppo = risultati.Cella(kRicTipo, r);
        break;
      case kGrConsulente:
        gruppo = risultati.Cella(kRicConsulente, r);
        break;
      default:
        gruppo = GruppoDataHotLine(rag, risultati.Cella(kRicData, r), opzioni.anno4Cifre);
        break;
    }
    if (!valore.isEmpty()) AggiungiGruppoHotLine(grafico, g, gruppo, valore);
  }

  // Done before the total, so that total and percentages rest on the divided values: with a
  // divisor of 60, 90 minutes become 1.5. A divisor of zero leaves the values as they are.
  if (opzioni.dividi) {
    const double divisore = ConvertiRealeAvvisa(opzioni.divisore, 10);
    if (DiversoDaZero(divisore))
      for (int r = 1; r <= g; ++r)
        grafico.ImpostaCella(
            1, r, FormattaNumero(10, true, ConvertiReale(grafico.Cella(1, r), 10) / divisore));
  }
  double totale = 0;
  for (int r = 1; r <= g; ++r) totale += ConvertiReale(grafico.Cella(1, r), 10);
  // Needs a second pass, since the percentages depend on the finished total.
  for (int r = 1; r <= g; ++r) {
    QString percentuale;
    PercentualeTesto(false, percentuale, totale, ConvertiReale(grafico.Cella(1, r), 10));
    grafico.ImpostaCella(2, r, percentuale);
    grafico.ImpostaCella(kGrHlColonnaGrafico, r, QStringLiteral("Si"));
    grafico.ImpostaCella(kGrHlColonnaNumero, r, QString::number(r));
  }
  // Heading, g groups and total need g + 2 rows: with 14 groups in a grid of 15 rows, one is
  // added.
  if (g + 1 >= grafico.Righe()) grafico.ImpostaRighe(g + 2);
  QString percentualeTotale;
  PercentualeTesto(true, percentualeTotale, totale, totale);
  // Placed after row g and without the "Si" mark, so that sorting and chart data, which stop at g,
  // leave the total alone.
  grafico.ImpostaRiga(g + 1, {QStringLiteral("-   Totale"), FormattaNumero(10, true, totale),
                              percentualeTotale, QString(), QString()});
  grafico.RiprendiAggiornamenti();
  return g;
}

bool OrdinaGraficoHotLine(platform::ModelloGriglia& grafico, int g, OrdineGraficoHotLine ordine,
                          bool crescente) {
  int colonna = kGrHlColonnaNumero;
  switch (ordine) {
    case OrdineGraficoHotLine::Descrizione:
      colonna = 0;
      break;
    case OrdineGraficoHotLine::Valore:
      colonna = 1;
      break;
    case OrdineGraficoHotLine::Percentuale:
      colonna = 2;
      break;
    // No order means the order of building: the row numbers are sorted upwards whatever direction
    // was asked.
    case OrdineGraficoHotLine::Nessuno:
      colonna = kGrHlColonnaNumero;
      crescente = true;
      break;
  }
  return OrdinaRigheAnalisi(grafico, g, colonna, colonna != 0, crescente);
}

// Only the groupings by free text are cut, and a negative lunghezzaMax cuts nothing. The trim
// comes after the cut to drop a space left at its end: "Assistenza rete" cut at 11 gives
// "Assistenza". An empty label, as from a length of 0, becomes "*".
QString EtichettaGraficoHotLine(const QString& gruppo, int raggruppamento, int lunghezzaMax) {
  QString etichetta = gruppo;
  if (lunghezzaMax >= 0 && (raggruppamento == kGrDescrizione || raggruppamento == kGrProgramma ||
                            raggruppamento == kGrConsulente))
    etichetta = etichetta.left(lunghezzaMax);
  etichetta = etichetta.trimmed();
  return etichetta.isEmpty() ? QStringLiteral("*") : etichetta;
}

int ScriviDatiGraficoHotLine(const platform::ModelloGriglia& grafico, int g, int raggruppamento,
                             const OpzioniDatiGraficoHotLine& opzioni) {
  std::vector<RigaGrafico> righe;
  for (int r = 1; r <= g && r < grafico.Righe(); ++r) {
    // Only the exact text "Si" includes a row; another value keeps it out of the chart without
    // changing the grid's totals.
    if (grafico.Cella(kGrHlColonnaGrafico, r) != QStringLiteral("Si")) continue;
    righe.push_back(
        {EtichettaGraficoHotLine(grafico.Cella(0, r), raggruppamento, opzioni.lunghezzaMax),
         grafico.Cella(1, r)});
  }
  OpzioniDatiGrafico o;
  o.modo = opzioni.modo;
  // Kept within 1 to 100 whatever the caller passes.
  o.ultimiValori = std::clamp(opzioni.ultimiValori, 1, 100);
  o.differenza = opzioni.differenza;
  o.multiplo = opzioni.multiplo;
  o.valoriPrimaDeiMedi = true;
  return ScriviDatiGraficoAnalisi(opzioni.titolo, righe, o);
}

// The number of periods in one year for the groupings that have a fixed one, so that a series
// spans a year: 24 half months, 12 months, 4 quarters, 2 half years. The two average modes take
// all the included rows as one series, whatever the grouping; other groupings give 0.
int LunghezzaSerieHotLine(ModoGrafico modo, int righeIncluse, int raggruppamento) {
  if (modo == ModoGrafico::ValoriMedi || modo == ModoGrafico::MediaMobile) return righeIncluse;
  switch (raggruppamento) {
    case kGrQuindicina:
      return 24;
    case kGrMese:
      return 12;
    case kGrTrimestre:
      return 4;
    case kGrSemestre:
      return 2;
    default:
      return 0;
  }
}

}  // namespace qo
