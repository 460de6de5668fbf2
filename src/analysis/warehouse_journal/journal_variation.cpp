/*
 * Sums journal movements by year and month, then turns the sums into a comparison grid.
 * ScansionaVariazioneMagazzino filters the records and fills TabelleVariazione; CalcolaVariazioni
 * works on copies of those sums, so the same scan can be laid out again with other view options.
 * Column 1 is the first year in the tables and in the grid. When only percentages are wanted,
 * ApplicaSoloPercentuali rewrites the finished cells, so it must run once per built grid.
 */
#include "analysis/warehouse_journal/journal_variation.h"

#include "analysis/warehouse_journal/journal_reading.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"
#include "registry/services/registry_services.h"

#include <QFileInfo>

#include <cmath>

namespace qo {

namespace {

// Residues of floating-point sums count as zero. The same limit decides which cells stay blank and
// when a cost may be divided by.
bool NonZeroVar(double x) {
  return std::fabs(x) >= 9e-7;
}

// The month sums of one grid column.
struct ColonnaVar {
  // Indexed by month number, so slot 1 is January; slot 0 is not a month.
  std::array<double, 14> valori{};
  std::array<double, 14> costi{};
};

QString EtichettaTotaleVar(const ParametriVariazioneMagazzino& p) {
  switch (p.misura) {
    case 0:
      return QStringLiteral("Quantità Totale");
    case 1:
      return QStringLiteral("Totale Imponibile");
    case 2:
      return QStringLiteral("Costo Totale");
    case 3:
      return QStringLiteral("Totale Utile");
    case 4:
      return QStringLiteral("Ricarico Medio %");
    case 5:
      return QStringLiteral("Totale n. ") +
             (p.vendite ? NomeElementiClienti() : NomeElementiFornitori());
    default:
      return QStringLiteral("Totale ") +
             (p.vendite ? QStringLiteral("n. vendite") : QStringLiteral("n. acquisti"));
  }
}

// The default covers price (1) and mark-up (4): both sum quantity times price, and for the mark-up
// the scan sums the cost beside it. With quantity 3, price 10 and cost 6 the amount is 30, the
// cost 18 and the profit 12.
double ValoreMisuraVar(const REC_PNOT2v& r, int misura) {
  switch (misura) {
    case 0:
      return r.QTA;
    case 2:
      return r.QTA * r.PnCosto;
    case 3:
      return r.QTA * (r.PnImporto - r.PnCosto);
    case 5:
    case 6:
      return 1.0;
    default:
      return r.QTA * r.PnImporto;
  }
}

// The slots 1..12 (months) of a row of the grid: row r is month r, or quarter r.
std::pair<int, int> MesiRigaVar(int riga, bool trimestri) {
  if (riga == 0) return {1, 12};  // the total
  // Quarter 2 gives months 4 to 6.
  if (trimestri) return {3 * riga - 2, 3 * riga};
  return {riga, riga};
}

// An amount of 150 on a cost of 100 gives 50. Without a cost the result is 0, which the grid shows
// as a blank cell.
double RicaricoVar(double valore, double costo) {
  return NonZeroVar(costo) ? (valore - costo) * 100.0 / costo : 0.0;
}

// The figure a cell shows: the sum of the row's months, or for "% ricarico" the mark-up of
// the summed amounts over the summed costs (a quarter's and a year's mark-up alike).
double FiguraCellaVar(const ColonnaVar& col, int riga, bool trimestri, bool ricarico) {
  // Mark-ups can't be added or averaged, so the sums come first: amounts 10 and 100 on costs 5 and
  // 80 give 110 over 85, about 29.4%, whereas the mean of 100% and 25% would be 62.5%.
  const auto [da, a] = MesiRigaVar(riga, trimestri);
  double v = 0, c = 0;
  for (int m = da; m <= a; ++m) {
    v += col.valori[m];
    c += col.costi[m];
  }
  return ricarico ? RicaricoVar(v, c) : v;
}

QString PercentualeVar(double totale, double valore) {
  QString t;
  PercentualeTesto(true, t, totale, valore);
  return t;
}

}  // namespace

void TabelleVariazione::Azzera() {
  for (auto& c : valori) c.fill(0);
  for (auto& c : costi) c.fill(0);
  analizzate = 0;
  usate = 0;
}

bool ControllaAnniVariazione(const ParametriVariazioneMagazzino& p) {
  const int n = p.NumeroAnni();
  if (n > MaxAnniVariazione) {
    MostraErrore(QStringLiteral("E' possibile analizzare max ") +
                 QString::number(MaxAnniVariazione) + QStringLiteral(" anni"));
    return false;
  }
  if (n < 2) {
    MostraErrore(QStringLiteral("Bisogna analizzare minimo due anni"));
    return false;
  }
  // Asked from 31 to 60 years; any answer but 1 cancels the analysis.
  if (n > 30 && PoniDomanda(QString(), QStringLiteral("Confermi elaborazione superiore a 30 anni"),
                            false, false) != 1)
    return false;
  if (CodificaData(31, 12, p.annoA) < CodificaData(1, 1, p.annoDa)) {
    MostraErrore(QStringLiteral("Intervallo errato"));
    return false;
  }
  return true;
}

QString TestoPeriodoVariazione(const ParametriVariazioneMagazzino& p) {
  if (p.periodoAnnuo)
    return QStringLiteral("dal ") + QString::number(p.annoDa) + QStringLiteral(" al ") +
           QString::number(p.annoA) + QStringLiteral(" solo il periodo ") +
           GiornoMeseDueCifre(p.giornoDa) + QLatin1Char('/') + GiornoMeseDueCifre(p.meseDa) +
           QStringLiteral(" - ") + GiornoMeseDueCifre(p.giornoA) + QLatin1Char('/') +
           GiornoMeseDueCifre(p.meseA);
  return QStringLiteral("dal 01/01/") + QString::number(p.annoDa) + QStringLiteral(" al 31/12/") +
         QString::number(p.annoA);
}

QString TitoloVariazione(const ParametriVariazioneMagazzino& p,
                         const std::array<QString, NumCategorieAnalisi>& categorieScelte) {
  QString categorie;
  for (int g = 0; g < NumCategorieAnalisi; ++g)
    if (p.categorie[g].scelta == SceltaCategoria::UnaSola)
      categorie += QLatin1Char('/') +
                   (categorieScelte[g].isEmpty() ? QStringLiteral("*") : categorieScelte[g]);
  return (QStringLiteral("Variazione ") +
          (p.vendite ? QStringLiteral(" delle Vendite") : QStringLiteral(" degli Acquisti")) +
          QLatin1Char(' ') + categorie + QLatin1Char(' ') + TestoPeriodoVariazione(p))
      .trimmed();
}

int CodiceFormatoVariazione(const ParametriVariazioneMagazzino& p) {
  if (!p.arrotondamentoDefault) return p.formatoScelto;
  switch (p.misura) {
    case 0:
      return CodFormatoQuantita;
    case 4:
      return CodFormatoPercMeno;
    case 5:
    case 6:
      return 1;
    default:
      return CodFormatoImporti;
  }
}

bool ScansionaVariazioneMagazzino(const ParametriVariazioneMagazzino& p, TabelleVariazione& t,
                                  const AvanzamentoLettura& avanzamento) {
  t.Azzera();
  const int inizioAnnuo = ChiaveGiornoMese(p.giornoDa, p.meseDa);
  const int fineAnnuo = ChiaveGiornoMese(p.giornoA, p.meseA);
  // The total comes from the file sizes and serves only the progress display; the lettiPrima of
  // finished years is added to the current reader's count.
  qint64 totale = 0, lettiPrima = 0;
  for (int anno = p.annoDa; anno <= p.annoA; ++anno) totale += RecordPnotaAnalisi(anno);
  // One active text filter is enough to decode the texts of every movement that passes the kind
  // test; with none, no text is decoded at all.
  bool testi = false;
  for (const auto& f : p.filtri) testi = testi || f.attivo;

  for (int anno = p.annoDa; anno <= p.annoA; ++anno) {
    const int inizio = CodificaData31(1, 1, anno), fine = CodificaData31(31, 12, anno);
    LetturaPnotaAnalisi lettura;
    if (!lettura.Apri(anno)) {
      MostraErrore(QStringLiteral("File Prima Nota anno ") + QString::number(anno) +
                   QStringLiteral(" non trovato"));
      // The year keeps its column, filled with zeros, so the columns after it don't shift.
      continue;
    }
    REC_PNOT2v r;
    while (lettura.Successivo(r)) {
      // The mask is zero once every 16384 records, which keeps the callback rare. An empty
      // callback is skipped. A stop leaves partial sums in the tables, so the caller has to
      // discard them; the reader's destructor closes the file.
      if ((lettura.Letti() & 0x3FFF) == 0 && avanzamento &&
          !avanzamento(lettiPrima + lettura.Letti(), totale))
        return false;
      if (!p.tipi.Passa(r.TpMovPN)) continue;
      if (testi) {
        lettura.Testi(r);
        const QString* campi[NumFiltriTestoVar] = {&r.CodArt3, &r.Descr3, &r.ForCli,
                                                   &r.PnCitta, &r.PnProv, &r.PnZona};
        bool passa = true;
        for (int f = 0; f < NumFiltriTestoVar && passa; ++f)
          if (p.filtri[f].attivo)
            passa = CorrispondeFiltroTesto(p.filtri[f].testo, *campi[f], p.opzioniTesto);
        if (!passa) continue;
      }
      if (p.periodoAnnuo) {
        // Only day and month are compared, so a window from 01/03 to 30/06 applies to each year
        // alike. The start must not come after the end: from 1 November to 28 February no movement
        // passes.
        const int k = ChiaveGiornoMese(r.PNG, r.PNM);
        if (k < inizioAnnuo || k > fineAnnuo) continue;
      } else {
        const int k = CodificaData31(r.PNG, r.PNM, r.PNA);
        // Without the per-year window a movement must be dated in the year of the journal it is
        // stored in.
        if (k < inizio || k > fine) continue;
      }
      ++t.analizzate;
      // The month becomes an array slot, so a value outside 1 to 12 must stop here. The entry has
      // already been counted as analysed.
      if (r.PNM < 1 || r.PNM > 12) continue;
      // With the per-year window the movement's own year has not been tested yet; without this
      // check the column below could fall outside the table.
      if (r.PNA < p.annoDa || r.PNA > p.annoA) continue;
      bool categorieOk = true;
      for (int g = 0; g < NumCategorieAnalisi && categorieOk; ++g)
        categorieOk = PassaFiltroCategoria(p.categorie[g], NumeroCategoriaMovimento(r, g));
      if (!categorieOk || !PassaSceltaClienti(p.clienti, r.PnNuovoCli)) continue;
      const double valore = ValoreMisuraVar(r, p.misura);
      // A zero figure is not counted as used either, so usate can be lower than the number of
      // movements that passed the filters.
      if (!DiversoDaZero(valore)) continue;
      // The column follows the movement's date, not the file: with 2021 as first year, a movement
      // of 2023 goes to column 3.
      const int colonna = r.PNA - p.annoDa + 1;
      t.valori[colonna][r.PNM] += valore;
      ++t.usate;
      if (p.misura == 4) t.costi[colonna][r.PNM] += r.QTA * r.PnCosto;
    }
    lettiPrima += lettura.Letti();
  }

  // A zero divisor is ignored and the sums stay as they are. The division applies to whatever was
  // summed, quantities and counts included.
  if (p.dividi && DiversoDaZero(p.divisore)) {
    for (int k = 1; k <= MaxAnniVariazione; ++k)
      for (int s = 1; s <= 13; ++s) {
        t.valori[k][s] = DividiReale(t.valori[k][s], p.divisore);
        // Amounts and costs must stay on the same scale, or the mark-up computed from them would
        // be wrong.
        if (p.misura == 4) t.costi[k][s] = DividiReale(t.costi[k][s], p.divisore);
      }
  }
  return true;
}

void CalcolaVariazioni(platform::ModelloGriglia& griglia, const ParametriVariazioneMagazzino& p,
                       const TabelleVariazione& t) {
  const int codice = CodiceFormatoVariazione(p);
  const bool ricarico = p.misura == 4;
  int n = p.NumeroAnni();
  // An impossible number of years falls back to four columns, which keeps the copying below inside
  // the tables.
  if (n > MaxAnniVariazione || n < 1) n = 4;
  const bool media = p.mediaPrecedenti && n >= 2;

  // The columns 1..c: the years, with the average of the earlier years before the last.
  std::vector<ColonnaVar> colonne(1);
  // Index 0 is a placeholder, so that the vector's index is also the grid column.
  for (int k = 1; k <= n; ++k) {
    ColonnaVar col;
    for (int m = 1; m <= 12; ++m) {
      col.valori[m] = t.valori[k][m];
      col.costi[m] = t.costi[k][m];
    }
    colonne.push_back(col);
  }
  // For 2021 to 2024, columns 1 to 3 are summed and divided by 3; the result goes in at index 4
  // and pushes 2024 to 5. The last year stays out of its own base.
  if (media) {
    ColonnaVar m;
    for (int k = 1; k <= n - 1; ++k)
      for (int s = 1; s <= 12; ++s) {
        m.valori[s] += colonne[k].valori[s];
        m.costi[s] += colonne[k].costi[s];
      }
    for (int s = 1; s <= 12; ++s) {
      m.valori[s] = DividiReale(m.valori[s], n - 1);
      m.costi[s] = DividiReale(m.costi[s], n - 1);
    }
    colonne.insert(colonne.begin() + n, m);
  }
  const int c = static_cast<int>(colonne.size()) - 1;
  for (auto& col : colonne) {
    col.valori[13] = 0;
    col.costi[13] = 0;
    for (int s = 1; s <= 12; ++s) {
      col.valori[13] += col.valori[s];
      col.costi[13] += col.costi[s];
    }
  }

  // Heading, 12 months or 4 quarters, one spare row and the total make 15 or 7 rows. The spare
  // row, the last but one, takes the percentages against the last year when they are asked for.
  const int righe = p.trimestri ? 7 : 15;
  const int righeDati = p.trimestri ? 4 : 12;
  const int rigaTotale = righe - 1;
  griglia.SospendiAggiornamenti();
  griglia.ImpostaRighe(righe);
  // The two extra columns, difference and percentage, exist only when there are at least two
  // columns to compare.
  griglia.ImpostaColonne(c < 2 ? c + 1 : c + 3);
  griglia.Svuota(0, 0);

  griglia.ImpostaCella(0, 0, p.trimestri ? QStringLiteral("Trimestre") : QStringLiteral("Mese"));
  for (int r = 1; r <= righeDati; ++r)
    griglia.ImpostaCella(0, r,
                         p.trimestri ? QString::number(r) + QStringLiteral("° Trim") : NomeMese(r));
  griglia.ImpostaCella(0, rigaTotale, EtichettaTotaleVar(p));

  // The figure of a cell: row 1..righeDati, or the total row.
  auto figura = [&](int k, int riga) {
    // The total row must become row 0, which stands for the whole year; taken as it is, row 6 of
    // the quarterly grid would mean months 16 to 18.
    return FiguraCellaVar(colonne[k], riga == rigaTotale ? 0 : riga, p.trimestri, ricarico);
  };
  auto testo = [&](double x) {
    // Figures that are practically zero give an empty cell, without the percent sign.
    if (!NonZeroVar(x)) return QString();
    QString s = FormattaNumero(codice, true, x);
    if (ricarico && !s.isEmpty()) s += QStringLiteral(" %");
    return s;
  };

  for (int k = 1; k <= c; ++k) {
    QString intestazione;
    if (media && k == c - 1)
      intestazione = QStringLiteral("Media (") + QString::number(p.annoDa) + QLatin1Char('-') +
                     QString::number(p.annoA - 1) + QLatin1Char(')');
    else if (media && k == c)
      intestazione = QString::number(p.annoA);
    else
      intestazione = QString::number(p.annoDa + k - 1);
    griglia.ImpostaCella(k, 0, intestazione);
    for (int r = 1; r <= righeDati; ++r) griglia.ImpostaCella(k, r, testo(figura(k, r)));
    griglia.ImpostaCella(k, rigaTotale, testo(figura(k, rigaTotale)));
  }

  if (c > 1) {
    // The base is the column before the last, which is the average when there is one. A chosen
    // year overrides it only without the average: 2022 in a range from 2021 becomes column 2. A
    // column outside 1 to c - 1 falls back to the default.
    int b = c - 1;
    if (p.variazioneAnno && !media) b = p.annoVariazione - p.annoDa + 1;
    if (b < 1 || b >= c) b = c - 1;
    QString intestazione = QString::number(p.annoA) + QLatin1Char('-');
    if (media)
      intestazione += QStringLiteral("Media");
    else if (p.variazioneAnno)
      intestazione += QString::number(p.annoDa + b - 1);
    else
      intestazione += QString::number(p.annoA - 1);
    griglia.ImpostaCella(c + 1, 0, intestazione);
    griglia.ImpostaCella(c + 2, 0, QStringLiteral("Variazione %"));
    auto variazioni = [&](int riga) {
      const double ultimo = figura(c, riga);
      // Where the last year has no figure the difference and percentage stay blank, instead of
      // showing a full loss for months still to come.
      if (!NonZeroVar(ultimo)) return;
      const double base = figura(b, riga);
      griglia.ImpostaCella(c + 1, riga, FormattaNumero(codice, true, ultimo - base));
      // With 120 in the last year and 100 in the base, the difference is 20 and the percentage is
      // taken from the pair 100 and 20.
      griglia.ImpostaCella(c + 2, riga, PercentualeVar(base, ultimo - base));
    };
    for (int r = 1; r <= righeDati; ++r) variazioni(r);
    variazioni(rigaTotale);

    if (p.rigaVariazione && p.NumeroAnni() >= 3) {
      const int riga = righe - 2;
      griglia.ImpostaCella(0, riga, QStringLiteral("Variazione %"));
      const double ultimo = figura(c, rigaTotale);
      // Each earlier column, the average included, is compared with the last year's total; the
      // last column's cell stays blank.
      for (int k = 1; k <= c - 1; ++k) {
        const double base = figura(k, rigaTotale);
        griglia.ImpostaCella(k, riga, PercentualeVar(base, ultimo - base));
      }
    }
  }
  griglia.RiprendiAggiornamenti();
  // Runs after the cells are complete, because it computes from their text.
  if (p.soloPercentuali) ApplicaSoloPercentuali(griglia, p);
}

void ApplicaSoloPercentuali(platform::ModelloGriglia& griglia,
                            const ParametriVariazioneMagazzino& p) {
  const int colonne = griglia.Colonne();
  // The grid has c + 3 columns, so this is c, the last year. A grid without the two variation
  // columns gives a value below 1 and is left alone.
  const int rif = colonne - 3;
  if (rif < 1) return;
  const int codice = CodiceFormatoVariazione(p);
  auto numero = [codice](const QString& s) {
    double x = 0;
    // Figures are read back from the cells with the format that wrote them, so the percentages
    // follow the rounded numbers on show. A blank cell counts as 0.
    if (s.trimmed().isEmpty() || !ConvertiNumero(s, x, codice)) return 0.0;
    return x;
  };
  griglia.SospendiAggiornamenti();
  for (int r = 1; r < griglia.Righe(); ++r) {
    const QString cellaRif = griglia.Cella(rif, r);
    // A percent sign marks a figure that is already a percentage, such as a mark-up; taking a
    // percentage of it again would be meaningless.
    if (cellaRif.contains(QLatin1Char('%'))) continue;
    const double valoreRif = numero(cellaRif);
    for (int k = 1; k <= colonne - 2; ++k) {
      const QString cella = griglia.Cella(k, r);
      if (cella.contains(QLatin1Char('%'))) continue;
      const double v = numero(cella);
      // With 120 in the last year, a year of 100 uses the pair 100 and 20, and the last year
      // itself 120 and 0. The difference column is measured against the last year instead: 120 and
      // 20.
      if (k == colonne - 2)
        griglia.ImpostaCella(k, r, PercentualeVar(valoreRif, v));
      else
        griglia.ImpostaCella(k, r, PercentualeVar(v, valoreRif - v));
    }
  }
  griglia.RiprendiAggiornamenti();
}

QString TestoContatoriVariazione(const TabelleVariazione& t) {
  if (t.usate < 1) return QString();
  return FormattaNumero(1, false, t.usate) + QStringLiteral("/ ") +
         FormattaNumero(1, false, t.analizzate);
}

}  // namespace qo
