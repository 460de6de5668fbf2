// The warehouse-journal analysis of a period on the three-year journal of journal_fixture.h:
// groups, totals, percentages, mark-ups and counts worked out by hand from the fixture's table,
// the side switches, adding to and subtracting from the previous run, the per-year window, the
// year columns, the second data folder and a missing year.

#include "analysis/warehouse_journal/journal_analysis.h"

#include "analysis/warehouse_journal/journal_fixture.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace qo {
namespace {

using test::NumeroCella;

class AnalisiMagazzinoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    auto righe = test::GiornaleAnalisi();
    ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
  }

  static ParametriAnalisiMagazzino Periodo(QDate da, QDate a, int raggruppamento, int misura) {
    ParametriAnalisiMagazzino p;
    p.da = da;
    p.a = a;
    p.raggruppamento = raggruppamento;
    p.misura = misura;
    return p;
  }

  // Runs the analysis into the grid; the rows as (label, value) with the total row last.
  int Esegui(const ParametriAnalisiMagazzino& p) {
    EXPECT_TRUE(EseguiAnalisiMagazzino(griglia_, p, stato_));
    return stato_.ultimaRiga;
  }
  QString Cella(int c, int r) const { return griglia_.Cella(c, r); }
  double Valore(int r) const { return NumeroCella(griglia_.Cella(1, r)); }

  struct Gruppo {
    const char* etichetta;
    double valore;
  };
  void ControllaGruppi(const std::vector<Gruppo>& attesi, double totale) {
    ASSERT_EQ(stato_.ultimaRiga, int(attesi.size()));
    for (int i = 0; i < int(attesi.size()); ++i) {
      SCOPED_TRACE(attesi[i].etichetta);
      EXPECT_EQ(Cella(0, i + 1), QLatin1String(attesi[i].etichetta));
      EXPECT_NEAR(Valore(i + 1), attesi[i].valore, 0.005);
    }
    const int t = int(attesi.size()) + 1;
    EXPECT_EQ(Cella(0, t), QStringLiteral("-   Totale"));
    EXPECT_NEAR(Valore(t), totale, 0.005);
  }

  platform::ModelloGriglia griglia_;
  StatoAnalisiMagazzino stato_;
};

// The time grouping of each item of "Raggruppati per:": the nine time items name theirs, every
// other item none.
TEST(RaggruppamentiMagazzino, TimeGroupingOfEachItem) {
  using T = RaggruppamentoTempo;
  const std::map<int, T> tempo = {{RagTotaliMese, T::TotaliMese},
                                  {RagGiornoSettimana, T::GiornoSettimana},
                                  {RagQuindicina, T::Quindicina},
                                  {RagMese, T::Mese},
                                  {RagTrimestre, T::Trimestre},
                                  {RagSemestre, T::Semestre},
                                  {RagAnno, T::Anno},
                                  {RagNuoviAbituali, T::NuoviAbituali},
                                  {RagGiorno, T::Giorno}};
  for (int voce = 0; voce <= NumRaggruppamentiMagazzino + 1; ++voce) {
    SCOPED_TRACE(voce);
    const std::optional<T> t = TempoDiVoceMag(voce);
    const auto atteso = tempo.find(voce);
    ASSERT_EQ(t.has_value(), atteso != tempo.end());
    if (t) EXPECT_EQ(*t, atteso->second);
  }
}

// The points of a series of the multiple charts: 24 "Quindicina", 12 "Mese", 4 "Trimestre",
// 2 "Semestre", 372 "Giorno"; the other items the year columns (none here: not divided by
// year).
TEST(RaggruppamentiMagazzino, PointsOfAChartSeriesByItem) {
  const std::map<int, int> punti = {
      {RagQuindicina, 24}, {RagMese, 12}, {RagTrimestre, 4}, {RagSemestre, 2}, {RagGiorno, 372}};
  const StatoAnalisiMagazzino stato;
  for (int voce = 1; voce <= NumRaggruppamentiMagazzino; ++voce) {
    SCOPED_TRACE(voce);
    ParametriAnalisiMagazzino p;
    p.raggruppamento = voce;
    const auto atteso = punti.find(voce);
    EXPECT_EQ(LunghezzaSerieMagazzino(p, stato), atteso == punti.end() ? 0 : atteso->second);
  }
}

TEST_F(AnalisiMagazzinoTest, SalesByTownSumAmountsWithPercentagesAndCounts) {
  Esegui(Periodo({2023, 1, 1}, {2024, 12, 31}, RagCitta, MisPrezzo));
  // Sales kinds 3-5 and kind 9 pass: movements 1 2 3 5 6 7 9 11 12 13 14; number 9 has no
  // figure and is counted as a movement only. Parties with towns: "*", BIANCHI*MILANO,
  // ROSSI*NAPOLI, ROSSI*ROMA, VERDI*ROMA.
  EXPECT_EQ(stato_.movimenti, 11);
  EXPECT_EQ(stato_.clienti, 5);
  // In the order the walk of the list by party and town meets them: the blank town of
  // movement 14 (30), MILANO 20 + 40, NAPOLI 10, ROMA 20 + 12 + 10 + 36 + 60 + 20.
  ControllaGruppi({{"- ALTRO", 30}, {"MILANO", 60}, {"NAPOLI", 10}, {"ROMA", 158}}, 258);
  EXPECT_EQ(Cella(0, 0), QStringLiteral("Città"));
  EXPECT_EQ(Cella(1, 0), QStringLiteral("Importo"));
  EXPECT_NEAR(NumeroCella(Cella(2, 1)), 30 * 100.0 / 258, 0.05);
  EXPECT_NEAR(NumeroCella(Cella(2, 4)), 158 * 100.0 / 258, 0.05);
  EXPECT_TRUE(Cella(2, 1).endsWith(QLatin1Char('%')));
  EXPECT_EQ(Cella(3, 1), QStringLiteral("Si"));
  EXPECT_EQ(Cella(4, 4), QStringLiteral("4"));
}

TEST_F(AnalisiMagazzinoTest, MeasuresOnOneGrouping) {
  struct Caso {
    const char* nome;
    int misura;
    std::vector<Gruppo> gruppi;
    double totale;
  };
  const std::vector<Caso> casi = {
      // Quantities: "" 1; MILANO 5 + 10 (the zero movement adds nothing); NAPOLI 2;
      // ROMA 2 + 1 + 1 + 3 + 3 + 1.
      {"quantita", MisQuantita, {{"- ALTRO", 1}, {"MILANO", 15}, {"NAPOLI", 2}, {"ROMA", 11}}, 29},
      {"costo", MisCosto, {{"- ALTRO", 20}, {"MILANO", 45}, {"NAPOLI", 6}, {"ROMA", 101}}, 172},
      {"utile", MisUtile, {{"- ALTRO", 10}, {"MILANO", 15}, {"NAPOLI", 4}, {"ROMA", 57}}, 86},
      // One per movement with a figure.
      {"n. vendite",
       MisNumMovimenti,
       {{"- ALTRO", 1}, {"MILANO", 2}, {"NAPOLI", 1}, {"ROMA", 6}},
       10},
      // One per party and town: ROSSI and VERDI both in ROMA.
      {"n. clienti", MisNumClienti, {{"- ALTRO", 1}, {"MILANO", 1}, {"NAPOLI", 1}, {"ROMA", 2}}, 5},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    stato_ = StatoAnalisiMagazzino();
    Esegui(Periodo({2023, 1, 1}, {2024, 12, 31}, RagCitta, c.misura));
    ControllaGruppi(c.gruppi, c.totale);
  }
}

TEST_F(AnalisiMagazzinoTest, MarkupRowsAndAverageFromSummedValuesAndCosts) {
  Esegui(Periodo({2023, 1, 1}, {2024, 12, 31}, RagCitta, MisRicarico));
  ASSERT_EQ(stato_.ultimaRiga, 4);
  // (value - cost) * 100 / cost: 30 over 20, 60 over 45, 10 over 6, 158 over 101.
  EXPECT_NEAR(Valore(1), 50.0, 0.05);
  EXPECT_NEAR(Valore(2), 100.0 / 3, 0.05);
  EXPECT_NEAR(Valore(3), 200.0 / 3, 0.05);
  EXPECT_NEAR(Valore(4), 5700.0 / 101, 0.05);
  EXPECT_EQ(Cella(2, 0), QString());  // the "%" column is cleared, header included
  EXPECT_EQ(Cella(2, 1), QString());
  EXPECT_EQ(Cella(0, 5), QStringLiteral("-   Ricarico medio"));
  // 258 over 172.
  EXPECT_TRUE(Cella(1, 5).endsWith(QLatin1Char('%'))) << Cella(1, 5).toStdString();
  EXPECT_NEAR(Valore(5), 8600.0 / 172, 0.05);
}

TEST_F(AnalisiMagazzinoTest, DivisionDividesCostsTooSoTheMarkupStays) {
  ParametriAnalisiMagazzino p = Periodo({2023, 1, 1}, {2024, 12, 31}, RagCitta, MisRicarico);
  p.dividi = true;
  p.divisore = 10;
  Esegui(p);
  ASSERT_EQ(stato_.ultimaRiga, 4);
  // Divided values over whole costs would give (3 - 20) / 20 = -85% for the first row.
  EXPECT_NEAR(Valore(1), 50.0, 0.05);
  EXPECT_NEAR(Valore(4), 5700.0 / 101, 0.05);
  EXPECT_NEAR(Valore(5), 8600.0 / 172, 0.05);
  // The plain amounts are divided.
  stato_ = StatoAnalisiMagazzino();
  p.misura = MisPrezzo;
  Esegui(p);
  ControllaGruppi({{"- ALTRO", 3}, {"MILANO", 6}, {"NAPOLI", 1}, {"ROMA", 15.8}}, 25.8);
}

TEST_F(AnalisiMagazzinoTest, PurchasesCountOnlyTheirKindsAndKindNine) {
  ParametriAnalisiMagazzino p = Periodo({2023, 1, 1}, {2024, 12, 31}, RagCliente, MisCosto);
  p.vendite = false;
  p.tipi.ImpostaLato(false);
  Esegui(p);
  // Kinds 0, 1, 2 and 9: movements 4, 7, 10, 15; production (8) stays out.
  EXPECT_EQ(stato_.movimenti, 4);
  ControllaGruppi({{"FORNITORE SPA", 120}, {"ROSSI", 5}, {"SALDO", 48}}, 173);
  // Switched on by a parameter file, production counts too.
  stato_ = StatoAnalisiMagazzino();
  p.tipi.attivo[6] = true;
  Esegui(p);
  EXPECT_EQ(stato_.movimenti, 5);
  ControllaGruppi({{"- ALTRO", 8}, {"FORNITORE SPA", 120}, {"ROSSI", 5}, {"SALDO", 48}}, 181);
}

TEST_F(AnalisiMagazzinoTest, ArticleCodesWithoutTheProductionBatch) {
  ProduzioneDisattivataOk = false;
  Esegui(Periodo({2023, 1, 1}, {2024, 12, 31}, RagCodiceArticolo, MisPrezzo));
  // Walk: movement 14 (A3), BIANCHI (A2), ROSSI NAPOLI (A2), ROSSI ROMA (A1), VERDI (A3).
  ASSERT_EQ(stato_.ultimaRiga, 3);
  EXPECT_TRUE(Cella(0, 1).startsWith(QStringLiteral("A3 - "))) << Cella(0, 1).toStdString();
  EXPECT_TRUE(Cella(0, 2).startsWith(QStringLiteral("A2 - ")));
  EXPECT_TRUE(Cella(0, 3).startsWith(QStringLiteral("A1 - ")));
  EXPECT_NEAR(Valore(1), 30 + 60 + 20, 0.005);
  EXPECT_NEAR(Valore(2), 40 + 20 + 10, 0.005);
  EXPECT_NEAR(Valore(3), 36 + 10 + 12 + 20, 0.005);
}

TEST_F(AnalisiMagazzinoTest, MonthsOfAPeriodAcrossTwoYears) {
  Esegui(Periodo({2023, 3, 15}, {2024, 2, 10}, RagMese, MisPrezzo));
  // 16/03/2023 slot 1, 05/04/2023 slot 2, January 2024 slot 11; 20/02/2024 is after the end.
  ControllaGruppi({{"Mar.2023", 80}, {"Apr.2023", 10}, {"Gen.2024", 46}}, 136);
  ParametriAnalisiMagazzino p = Periodo({2023, 3, 15}, {2024, 2, 10}, RagMese, MisPrezzo);
  p.togliRigheVuote = false;
  stato_ = StatoAnalisiMagazzino();
  Esegui(p);
  // The months between stay as rows with a blank label, no value and "No" for the charts.
  ASSERT_EQ(stato_.ultimaRiga, 11);
  EXPECT_EQ(Cella(0, 3), QString());
  EXPECT_EQ(Cella(1, 3), QString());
  EXPECT_EQ(Cella(3, 3), QStringLiteral("No"));
  EXPECT_EQ(Cella(0, 11), QStringLiteral("Gen.2024"));
}

TEST_F(AnalisiMagazzinoTest, AddingAndSubtractingThePreviousRun) {
  ParametriAnalisiMagazzino p = Periodo({2023, 1, 1}, {2023, 12, 31}, RagCitta, MisPrezzo);
  Esegui(p);
  ControllaGruppi({{"MILANO", 20}, {"ROMA", 122}}, 142);
  p.da = {2024, 1, 1};
  p.a = {2024, 12, 31};
  p.sottrai = true;
  Esegui(p);
  // 2023 minus 2024; the groups met only in 2024 come after, negative.
  ControllaGruppi({{"MILANO", -20}, {"ROMA", 86}, {"- ALTRO", -30}, {"NAPOLI", -10}}, 26);
  p.sottrai = false;
  p.somma = true;
  Esegui(p);
  ControllaGruppi({{"MILANO", 20}, {"ROMA", 122}, {"- ALTRO", 0}, {"NAPOLI", 0}}, 142);
}

TEST_F(AnalisiMagazzinoTest, DayAndMonthWindowOfEveryYear) {
  ParametriAnalisiMagazzino p = Periodo({2022, 1, 1}, {2024, 12, 31}, RagCitta, MisPrezzo);
  p.periodoAnnuo = true;
  p.giornoDa = 1;
  p.meseDa = 1;
  p.giornoA = 15;
  p.meseA = 1;
  Esegui(p);
  // 10/01/2022, 10/01/2023, 15/01/2023 (the bound), 10/01/2024, 11/01/2024.
  ControllaGruppi({{"MILANO", 20}, {"NAPOLI", 10}, {"ROMA", 66}}, 96);
}

TEST_F(AnalisiMagazzinoTest, YearColumnsOfALabelGrouping) {
  ParametriAnalisiMagazzino p = Periodo({2023, 1, 1}, {2024, 12, 31}, RagCitta, MisPrezzo);
  p.divisiPerAnno = true;
  Esegui(p);
  ASSERT_EQ(stato_.ultimaRiga, 4);
  EXPECT_EQ(ColonneAnniMagazzino(p, stato_), 2);
  EXPECT_EQ(LunghezzaSerieMagazzino(p, stato_), 2);
  EXPECT_EQ(Cella(5, 0), QStringLiteral("2023"));
  EXPECT_EQ(Cella(6, 0), QStringLiteral("2024"));
  EXPECT_EQ(Cella(5, 1), QString());  // "- ALTRO" has nothing in 2023
  EXPECT_NEAR(NumeroCella(Cella(6, 1)), 30, 0.005);
  EXPECT_NEAR(NumeroCella(Cella(5, 2)), 20, 0.005);
  EXPECT_NEAR(NumeroCella(Cella(6, 2)), 40, 0.005);
  EXPECT_NEAR(NumeroCella(Cella(5, 4)), 122, 0.005);
  EXPECT_NEAR(NumeroCella(Cella(6, 4)), 36, 0.005);
  // The mark-up of each year's sums: ROMA 2023 122 over 83.
  stato_ = StatoAnalisiMagazzino();
  p.misura = MisRicarico;
  Esegui(p);
  EXPECT_NEAR(NumeroCella(Cella(5, 4)), 3900.0 / 83, 0.05);
}

TEST_F(AnalisiMagazzinoTest, CategoryTextAndCustomerFilters) {
  ParametriAnalisiMagazzino p = Periodo({2023, 1, 1}, {2024, 12, 31}, RagCitta, MisPrezzo);
  // Article category A 03 only: the A3 movements.
  p.categorie[CatArticoloA].scelta = SceltaCategoria::UnaSola;
  p.categorie[CatArticoloA].testo = QStringLiteral("03");
  Esegui(p);
  ControllaGruppi({{"- ALTRO", 30}, {"ROMA", 80}}, 110);
  // The same group with "diverso", and new customers only.
  stato_ = StatoAnalisiMagazzino();
  p.categorie[CatArticoloA].diverso = true;
  p.clienti = SceltaClienti::Nuovi;
  Esegui(p);
  ControllaGruppi({{"MILANO", 20}}, 20);
  // A text filter on the party: "ric. lista" takes a list of names.
  stato_ = StatoAnalisiMagazzino();
  p = Periodo({2023, 1, 1}, {2024, 12, 31}, RagCitta, MisPrezzo);
  p.filtri[FilNome] = {true, QStringLiteral("VERDI BIANCHI")};
  p.opzioniTesto.contenuto = false;
  p.opzioniTesto.ricLista = true;
  Esegui(p);
  ControllaGruppi({{"MILANO", 60}, {"ROMA", 80}}, 140);
}

TEST_F(AnalisiMagazzinoTest, SecondFolderAddsItsJournalAndAMissingYearIsReported) {
  // A second data folder with one sale of 2023.
  const QString altra = Percorso(QStringLiteral("altri"));
  ASSERT_TRUE(QDir().mkpath(altra));
  const QString dati = DirArchivi;
  DirArchivi = altra;
  std::vector<REC_PNOT2v> righe = {
      test::MovimentoAnalisi(4, 1, 6, 2023, "A1", 1, 100, 50, "NERI", "FIRENZE", 1, 2, false)};
  ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
  DirArchivi = dati;

  ParametriAnalisiMagazzino p = Periodo({2021, 1, 1}, {2023, 12, 31}, RagCitta, MisPrezzo);
  p.secondaCartellaOk = true;
  p.secondaCartella = altra;
  Esegui(p);
  EXPECT_EQ(DirArchivi, dati);
  // 2022 of the data folder (ROMA 10, MILANO 20) and 2023 of both.
  ControllaGruppi({{"MILANO", 40}, {"FIRENZE", 100}, {"ROMA", 132}}, 272);
  // 2021 is missing in both folders, 2022 in the second one; the error is shown.
  EXPECT_EQ(stato_.anniMancanti,
            (QStringList{QStringLiteral("2021"), QStringLiteral("2021"), QStringLiteral("2022")}));
  const QString testi = porta().testiMostrati().join(u'\n');
  EXPECT_TRUE(testi.contains(QStringLiteral("File Prima Nota anno 2021 non trovato")));
  EXPECT_TRUE(testi.contains(QStringLiteral("File Prima Nota anno 2022 non trovato")));
}

TEST_F(AnalisiMagazzinoTest, MoreThan1800PartiesFillTheTableAndWarnOnce) {
  // 1805 parties of one sale each in 2021, every one sold twice.
  std::vector<REC_PNOT2v> righe;
  for (int volta = 0; volta < 2; ++volta)
    for (int i = 1; i <= 1805; ++i) {
      const QByteArray nome = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
      righe.push_back(
          test::MovimentoAnalisi(4, 1, 2, 2021, "A1", 1, 2, 1, nome.constData(), "", 0, 2, false));
    }
  ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
  Esegui(Periodo({2021, 1, 1}, {2021, 12, 31}, RagCliente, MisPrezzo));
  // The first 1800 parties in list order, each 2 + 2; the rest is left out.
  ASSERT_EQ(stato_.ultimaRiga, 1800);
  EXPECT_EQ(Cella(0, 1), QStringLiteral("P0001"));
  EXPECT_EQ(Cella(0, 1800), QStringLiteral("P1800"));
  EXPECT_NEAR(Valore(1800), 4, 0.005);
  EXPECT_NEAR(Valore(1801), 7200, 0.005);
  EXPECT_EQ(
      porta().testiMostrati().join(u'\n').count(QStringLiteral("Superata lista tabella analisi")),
      1);
}

TEST_F(AnalisiMagazzinoTest, ReadingStopsWhenAskedAndLeavesNoList) {
  auto righe = std::vector<REC_PNOT2v>(40000, test::GiornaleAnalisi()[0]);
  ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
  int chiamate = 0;
  const bool completa =
      LeggiMovimentiAnalisiMagazzino(Periodo({2023, 1, 1}, {2023, 12, 31}, RagCitta, MisPrezzo),
                                     stato_, [&chiamate](qint64 letti, qint64 totale) {
                                       EXPECT_LE(letti, totale);
                                       return ++chiamate < 2;
                                     });
  EXPECT_FALSE(completa);
  EXPECT_EQ(chiamate, 2);
  EXPECT_TRUE(stato_.lista.empty());
}

}  // namespace
}  // namespace qo
