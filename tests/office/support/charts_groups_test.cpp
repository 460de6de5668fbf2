// The support search charts over the hand-written logs: the groups of each grouping, the
// measures (expired rows left out of the duration), "- Altro", the division, the sort, the
// chart data file written for the chart windows (read back with the chart reader), the
// moving mean and the series length of the comparison charts.

#include "analysis/charts/chart_data.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/text/number_format.h"
#include "office/support/support_charts.h"
#include "office/support/support_log_records.h"
#include "office/support/support_search.h"
#include "platform/grid.h"
#include "search_fixture.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Each test follows the same path: Cerca loads a log and searches it into ris_, Elabora groups
// ris_ into graf_, and Gruppi or single cells of graf_ are checked. Elabora reads anno4_ and
// divisore_, so a test sets them before the call and they stay in force for later calls until
// changed.
class GraficiHotLineTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    test::ScriviLogClienti();
  }

  // Loads the log of one code, then copies the matching rows into ris_ for Elabora. The totals and
  // the error flag are dropped here, so a search that fails shows only as wrong groups later on.
  void Cerca(const QString& codice) {
    CriteriRicercaHotLine c;
    c.codice = codice;
    c.daData = DataInDateTime(1, 1, 2011);
    c.tipi[kTipoDa1a9] = true;
    QStringList righe;
    CaricaHotLine(log_.Modello(), righe, codice, false, true);
    bool errore = false;
    TotaliRicercaHotLine t;
    CercaRigheHotLine(log_.Modello(), c, ris_.Modello(), t, errore);
  }

  // Returns the number of groups g, which fill rows 1 to g of graf_; the total follows in row g +
  // 1. Division is switched on by any text in divisore_, including "0".
  int Elabora(int raggruppamento, MisuraHotLine misura) {
    OpzioniGraficoHotLine o;
    o.raggruppamento = raggruppamento;
    o.misura = misura;
    o.anno4Cifre = anno4_;
    o.dividi = !divisore_.isEmpty();
    o.divisore = divisore_;
    return ElaboraGraficoHotLine(ris_.Modello(), o, graf_.Modello());
  }

  // "group=value" of rows 1..g.
  QStringList Gruppi(int g) const {
    QStringList d;
    for (int r = 1; r <= g; ++r) d << graf_.Cella(0, r) + QLatin1Char('=') + graf_.Cella(1, r);
    return d;
  }

  platform::Griglia log_{nullptr, "StringGrid_IO", 11};
  platform::Griglia ris_{nullptr, "StringGrid_Ric", kColonneRicercaHotLine};
  // Columns: 0 label, 1 value, 2 percentage, 3 "Si" or "No" for whether the group goes into the
  // chart file, 4 the group's number when it was built.
  platform::Griglia graf_{nullptr, "StringGrid_Grafico", 5};
  bool anno4_ = true;
  QString divisore_;
};

TEST_F(GraficiHotLineTest, TotaliPerMeseInOrdineDiCalendarioSenzaLeScadute) {
  Cerca(QStringLiteral("12"));
  const int g = Elabora(kGrTotaliMese, MisuraHotLine::Durata);
  // Stops here on a wrong count, because the checks below read the total at the fixed row 13, that
  // is g + 1.
  ASSERT_EQ(g, 12);
  // January 30, February 15, March 5, April 40; the expiry of December adds nothing.
  EXPECT_EQ(Gruppi(g), QStringList({"Gennaio=30", "Febbraio=15", "Marzo=5", "Aprile=40", "Maggio=0",
                                    "Giugno=0", "Luglio=0", "Agosto=0", "Settembre=0", "Ottobre=0",
                                    "Novembre=0", "Dicembre=0"}));
  EXPECT_EQ(graf_.Cella(0, 0), QStringLiteral("Totali x Mese"));
  EXPECT_EQ(graf_.Cella(1, 0), QStringLiteral("Durata Min."));
  EXPECT_EQ(graf_.Cella(2, 0), QStringLiteral("%"));
  EXPECT_EQ(graf_.Cella(3, 1), QStringLiteral("Si"));
  EXPECT_EQ(graf_.Cella(4, 12), QStringLiteral("12"));
  EXPECT_EQ(graf_.Cella(0, 13), QStringLiteral("-   Totale"));
  EXPECT_EQ(graf_.Cella(1, 13), QStringLiteral("90"));
  // The total carries no "Si": it is not a group that can be charted.
  EXPECT_TRUE(graf_.Cella(3, 13).isEmpty());
  // 40 of 90 is 44.4 %.
  EXPECT_TRUE(graf_.Cella(2, 4).startsWith(QStringLiteral("44")))
      << graf_.Cella(2, 4).toStdString();
  EXPECT_TRUE(graf_.Cella(2, 13).startsWith(QStringLiteral("100")));
}

// One search serves all the cases. The durations add up to the same 90 minutes under each
// grouping: 30+15+5+40 by fortnight, 35+55 by program, 30+15+5+40 by type. Whether a group appears
// depends on the measure too: the second quarter is absent for charged minutes although April has
// 40 minutes of duration, while the second half-year stays with 0 free minutes.
TEST_F(GraficiHotLineTest, PeriodiECampi) {
  Cerca(QStringLiteral("12"));
  struct Caso {
    int raggruppamento;
    MisuraHotLine misura;
    bool anno4;
    QStringList gruppi;
  } casi[] = {
      {kGrMese,
       MisuraHotLine::Interventi,
       true,
       {"2024.01=2", "2024.02=2", "2024.03=3", "2024.04=1"}},
      {kGrMese, MisuraHotLine::Interventi, false, {"24.01=2", "24.02=2", "24.03=3", "24.04=1"}},
      {kGrQuindicina,
       MisuraHotLine::Durata,
       true,
       {"2024.1/1=30", "2024.2/2=15", "2024.3/1=5", "2024.4/1=40"}},
      {kGrTrimestre, MisuraHotLine::Addebitati, true, {"2024.1=5", "2024.4=100"}},
      {kGrSemestre, MisuraHotLine::Gratis, true, {"2024.1=85", "2024.2=0"}},
      {kGrAnno, MisuraHotLine::Ricariche, true, {"2024=600"}},
      {kGrGiorni, MisuraHotLine::MinRegalati, true, {"2024/03/10=60"}},
      {kGrProgramma, MisuraHotLine::Durata, true, {"GEST=35", "MAGAZ=55"}},
      {kGrConsulente, MisuraHotLine::Interventi, true, {"ANNA=4", "LUCA=4"}},
      {kGrTipo, MisuraHotLine::Durata, true, {"6=30", "9=15", "5=5", "8=40"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(NomeRaggruppamentoHotLine(c.raggruppamento).toStdString());
    // Must be set before Elabora, which copies it into the options; the two month cases differ
    // only in this, "2024.01" against "24.01".
    anno4_ = c.anno4;
    const int g = Elabora(c.raggruppamento, c.misura);
    EXPECT_EQ(Gruppi(g), c.gruppi);
  }
}

// The log of 0581 holds rows of more than one customer, here 0012 and 0007, so grouping by code
// has something to split. Weekdays are all listed, even at 0. Both groupings add up to 190
// minutes: 120+30+40 and 90+100.
TEST_F(GraficiHotLineTest, GiorniDellaSettimanaDescrizioneVuotaECodici) {
  Cerca(QStringLiteral("0581"));
  int g = Elabora(kGrGiorniSettimana, MisuraHotLine::Durata);
  // 15/01/2024 Monday 30; 05/02 Monday 90; 06/02 Tuesday 10; 20/02 Tuesday 15; 05/03 Tuesday
  // 5; 12/04 Friday 40.
  EXPECT_EQ(Gruppi(g), QStringList({"Lunedi=120", "Martedi=30", "Mercoledi=0", "Giovedi=0",
                                    "Venerdi=40", "Sabato=0", "Domenica=0"}));
  g = Elabora(kGrDescrizione, MisuraHotLine::Durata);
  // Rows with an empty description are gathered under "- Altro" instead of being lost. Only two
  // groups are checked, so the order of the descriptions is left open.
  EXPECT_TRUE(Gruppi(g).contains(QStringLiteral("- Altro=10")));
  EXPECT_TRUE(Gruppi(g).contains(QStringLiteral("MARIO ROSSI=85")));
  g = Elabora(kGrCodice, MisuraHotLine::Durata);
  EXPECT_EQ(Gruppi(g), QStringList({"0012=90", "0007=100"}));
}

// The steps build on one another: the sort works on the last table built, and the chart file is
// written from the table as the sort and the "No" mark left it.
TEST_F(GraficiHotLineTest, DivisioneOrdinamentoEFileDatiGrafico) {
  Cerca(QStringLiteral("12"));
  divisore_ = QStringLiteral("0");
  int g = Elabora(kGrMese, MisuraHotLine::Durata);
  // Dividing by 0 leaves the values as they are.
  EXPECT_EQ(Gruppi(g), QStringList({"2024.01=30", "2024.02=15", "2024.03=5", "2024.04=40"}));
  // 30 minutes give 0.5, 15 give 0.25, and the total in row 5 is divided as well: 90 / 60 = 1.5.
  divisore_ = QStringLiteral("60");
  g = Elabora(kGrMese, MisuraHotLine::Durata);
  // Minutes into hours, format code 10.
  const QString mezz = FormattaNumero(10, true, 0.5);
  EXPECT_EQ(graf_.Cella(1, 1), mezz);
  EXPECT_EQ(graf_.Cella(1, 2), FormattaNumero(10, true, 0.25));
  EXPECT_EQ(graf_.Cella(1, 5), FormattaNumero(10, true, 1.5));  // the total

  // Back to plain minutes, which the sort and the chart file checks below expect.
  divisore_.clear();
  g = Elabora(kGrMese, MisuraHotLine::Durata);
  // The last argument false gives descending order. Only rows 1 to g move; the total keeps its
  // place in row 5.
  ASSERT_TRUE(OrdinaGraficoHotLine(graf_.Modello(), g, OrdineGraficoHotLine::Valore, false));
  EXPECT_EQ(Gruppi(g), QStringList({"2024.04=40", "2024.01=30", "2024.02=15", "2024.03=5"}));
  EXPECT_EQ(graf_.Cella(0, 5), QStringLiteral("-   Totale"));
  // With no sort key the rows return to the order in which they were built, the one numbered in
  // column 4.
  ASSERT_TRUE(OrdinaGraficoHotLine(graf_.Modello(), g, OrdineGraficoHotLine::Nessuno, false));
  EXPECT_EQ(Gruppi(g), QStringList({"2024.01=30", "2024.02=15", "2024.03=5", "2024.04=40"}));

  // Row 2 is 2024.02 again after the sort was undone; "No" keeps it out of the file, so three
  // points are written instead of four.
  graf_.Modello().ImpostaCella(3, 2, QStringLiteral("No"));
  OpzioniDatiGraficoHotLine o;
  o.titolo = QStringLiteral("Assistenza 2024");
  EXPECT_EQ(ScriviDatiGraficoHotLine(graf_.Modello(), g, kGrMese, o), 3);
  DatiGrafico dati;
  ASSERT_TRUE(LeggiDatiGrafico(PercorsoDGrafico(), dati));
  EXPECT_EQ(dati.titolo, QStringLiteral("Assistenza 2024"));
  ASSERT_EQ(dati.punti.size(), 3u);
  EXPECT_EQ(dati.punti[0].etichetta, QStringLiteral("2024.01"));
  EXPECT_EQ(dati.punti[0].valore, 30);
  EXPECT_EQ(dati.punti[1].etichetta, QStringLiteral("2024.03"));
  EXPECT_EQ(dati.punti[2].valore, 40);

  // "cumulativo": the running sums.
  o.modo = ModoGrafico::Cumulativo;
  ScriviDatiGraficoHotLine(graf_.Modello(), g, kGrMese, o);
  ASSERT_TRUE(LeggiDatiGrafico(PercorsoDGrafico(), dati));
  ASSERT_EQ(dati.punti.size(), 3u);
  // 30, 30+5 = 35, 35+40 = 75: the 15 minutes of the excluded February do not enter the sums.
  // Three points again show that each write replaces the file.
  EXPECT_EQ(dati.punti[2].valore, 75);
  // "con media": the values and then "Media" with their mean, 25.
  o.modo = ModoGrafico::ConMedia;
  ScriviDatiGraficoHotLine(graf_.Modello(), g, kGrMese, o);
  ASSERT_TRUE(LeggiDatiGrafico(PercorsoDGrafico(), dati));
  ASSERT_EQ(dati.punti.size(), 4u);
  EXPECT_EQ(dati.punti[3].etichetta, QStringLiteral("Media"));
  // The mean covers the charted groups only: (30+5+40) / 3 = 25.
  EXPECT_EQ(dati.punti[3].valore, 25);
}

TEST_F(GraficiHotLineTest, MediaMobileEtichetteESerie) {
  platform::Griglia graf(nullptr, "StringGrid_Grafico", 5);
  // Row 0 is the header, so the table has more rows than the four groups filled below; the writer
  // is told the count, 4.
  graf.setRowCount(15);
  const char* valori[] = {"6", "12", "18", "24"};
  for (int r = 1; r <= 4; ++r)
    graf.Modello().ImpostaRiga(r, {QStringLiteral("G%1").arg(r), QString::fromLatin1(valori[r - 1]),
                                   QString(), QStringLiteral("Si"), QString::number(r)});
  OpzioniDatiGraficoHotLine o;
  o.modo = ModoGrafico::MediaMobile;
  o.ultimiValori = 3;
  ASSERT_EQ(ScriviDatiGraficoHotLine(graf.Modello(), 4, kGrMese, o), 4);
  DatiGrafico dati;
  ASSERT_TRUE(LeggiDatiGrafico(PercorsoDGrafico(), dati));
  ASSERT_EQ(dati.punti.size(), 4u);
  // The mean of the last three values: 6, 9, 12, 18.
  EXPECT_EQ(dati.punti[0].valore, 6);
  // The first points use as many values as there are: 6, then (6+12)/2 = 9, then (6+12+18)/3 = 12.
  // From the fourth on the oldest value drops out: (12+18+24)/3 = 18.
  EXPECT_EQ(dati.punti[1].valore, 9);
  EXPECT_EQ(dati.punti[2].valore, 12);
  EXPECT_EQ(dati.punti[3].valore, 18);
  // For the comparison charts the plain values come first: two series of 4.
  o.multiplo = true;
  ASSERT_EQ(ScriviDatiGraficoHotLine(graf.Modello(), 4, kGrMese, o), 8);
  EXPECT_EQ(LunghezzaSerieHotLine(ModoGrafico::MediaMobile, 4, kGrMese), 4);
  // A normal series spans a whole year of periods whatever the number of groups passed: 12 months,
  // 24 fortnights, 4 quarters, 2 half-years. The moving mean above keeps the group count instead,
  // and grouping by year gives 0.
  EXPECT_EQ(LunghezzaSerieHotLine(ModoGrafico::Normale, 4, kGrMese), 12);
  EXPECT_EQ(LunghezzaSerieHotLine(ModoGrafico::Normale, 4, kGrQuindicina), 24);
  EXPECT_EQ(LunghezzaSerieHotLine(ModoGrafico::Normale, 4, kGrTrimestre), 4);
  EXPECT_EQ(LunghezzaSerieHotLine(ModoGrafico::Normale, 4, kGrSemestre), 2);
  EXPECT_EQ(LunghezzaSerieHotLine(ModoGrafico::Cumulativo, 4, kGrAnno), 0);

  // The last argument is the longest label allowed: 5 cuts the text, 0 leaves "*", and -1 leaves
  // it whole. Period labels such as "2024.01" are not cut even with 0.
  EXPECT_EQ(EtichettaGraficoHotLine(QStringLiteral("Assistenza lunga"), kGrDescrizione, 5),
            QStringLiteral("Assis"));
  EXPECT_EQ(EtichettaGraficoHotLine(QStringLiteral("Assistenza"), kGrDescrizione, 0),
            QStringLiteral("*"));
  EXPECT_EQ(EtichettaGraficoHotLine(QStringLiteral("2024.01"), kGrMese, 0),
            QStringLiteral("2024.01"));
  EXPECT_EQ(EtichettaGraficoHotLine(QStringLiteral("Assistenza"), kGrDescrizione, -1),
            QStringLiteral("Assistenza"));
  EXPECT_EQ(VoceRaggruppamentoHotLine(5), QStringLiteral("05 Mese"));
  EXPECT_EQ(VoceRaggruppamentoHotLine(12), QStringLiteral("12 Tp Ass."));
}

// Three rows leave room for the header and two groups. "C" finds no free row and is dropped
// without raising g, while the second "A" still reaches its existing group: 1 + 4 = 5. Labels are
// trimmed before they are compared.
TEST(GraficiHotLine, GruppiOltreLeRigheSiPerdono) {
  platform::Griglia graf(nullptr, "StringGrid_Grafico", 5);
  graf.setRowCount(3);
  int g = 0;
  AggiungiGruppoHotLine(graf.Modello(), g, QStringLiteral(" A "), QStringLiteral("1"));
  AggiungiGruppoHotLine(graf.Modello(), g, QStringLiteral("B"), QStringLiteral("2"));
  AggiungiGruppoHotLine(graf.Modello(), g, QStringLiteral("C"), QStringLiteral("3"));
  AggiungiGruppoHotLine(graf.Modello(), g, QStringLiteral("A"), QStringLiteral("4"));
  EXPECT_EQ(g, 2);
  EXPECT_EQ(graf.Cella(0, 1), QStringLiteral("A"));
  EXPECT_EQ(graf.Cella(1, 1), QStringLiteral("5"));
  EXPECT_EQ(graf.Cella(0, 2), QStringLiteral("B"));
}

}  // namespace
}  // namespace qo
