// The warehouse journal search on a small journal of two years written through the journal's
// own routines: the filters (article, period, kind, party, text, journal number, carried-forward
// stock), the grouping, and the totals, profit, averages and mark-up worked out by hand.

#include "warehouse/journal_search/journal_search.h"
#include "warehouse/journal/current_quantity_search.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"
#include "warehouse/warehouse_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

// One movement of the fixture.
REC_PNOT2v MovimentoRp(int tipo, int g, int m, int a, const char* codice, double qta, double prezzo,
                       double costo, double sconto, const char* parte, const char* documento) {
  REC_PNOT2v r;
  r.TpMovPN = uint16_t(tipo);
  r.PNG = uint16_t(g);
  r.PNM = uint16_t(m);
  r.PNA = uint16_t(a);
  r.CodArt3 = QLatin1String(codice);
  r.Descr3 = QStringLiteral("Articolo ") + QLatin1String(codice);
  r.UM = QStringLiteral("PZ");
  r.QTA = qta;
  r.PnImporto = prezzo;
  r.PnCosto = costo;
  r.PnSconto = sconto;
  r.ForCli = QLatin1String(parte);
  r.nBolFat = QLatin1String(documento);
  r.PnIva = 22.0f;
  return r;
}

// A number written with a decimal comma and thousands points, read independently.
double NumeroTestoRp(QString t) {
  return t.remove(u'.').replace(u',', u'.').toDouble();
}

class RicercaPnotaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The journal of 2023 and 2024 (numbers 1.. in each year's file):
    //   2023 #1 01/12 kind 1 load  A1  10 x cost 6, discount 5   FORNITORE SPA
    //   2023 #2 15/12 kind 4 sale  A1   2 x 10 (cost 6), disc 10 ROSSI SRL
    //   2023 #3 20/12 kind 3 sale  A2   5 x 4 (cost 3)           BIANCHI
    //   2024 #1 01/01 kind 2 load  A1   8 x cost 6, "DA_INV"     (stock carried forward)
    //   2024 #2 10/01 kind 4 sale  A1   3 x 12 (cost 6), disc 20 ROSSI SRL
    //   2024 #3 11/01 kind 5 sale  A2   1 x 5 (cost 3)           VERDI
    //   2024 #4 12/01 kind 6 prod. AB1  4 x cost 2.5
    //   2024 #5 12/01 kind 0 load  A2  20 x cost 3               FORNITORE SPA
    std::vector<REC_PNOT2v> righe = {
        MovimentoRp(1, 1, 12, 2023, "A1", 10, 0, 6, 5, "FORNITORE SPA", "F1"),
        MovimentoRp(4, 15, 12, 2023, "A1", 2, 10, 6, 10, "ROSSI SRL", "12"),
        MovimentoRp(3, 20, 12, 2023, "A2", 5, 4, 3, 0, "BIANCHI", "13"),
        MovimentoRp(2, 1, 1, 2024, "A1", 8, 0, 6, 0, "Saldo", "DA_INV"),
        MovimentoRp(4, 10, 1, 2024, "A1", 3, 12, 6, 20, "ROSSI SRL", "1"),
        MovimentoRp(5, 11, 1, 2024, "A2", 1, 5, 3, 0, "VERDI", "2"),
        MovimentoRp(6, 12, 1, 2024, "AB1", 4, 0, 2.5, 0, "", "P1"),
        MovimentoRp(0, 12, 1, 2024, "A2", 20, 0, 3, 0, "FORNITORE SPA", "F9"),
    };
    ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
  }

  static ParametriCercaPnota Periodo(int daG, int daM, int daA, int aG, int aM, int aA) {
    ParametriCercaPnota p;
    p.daGiorno = daG;
    p.daMese = daM;
    p.daAnno = daA;
    p.aGiorno = aG;
    p.aMese = aM;
    p.aAnno = aA;
    ApplicaTuttiTipiPnota(p, false);
    return p;
  }
  static ParametriCercaPnota DueAnni() { return Periodo(1, 1, 2023, 31, 12, 2024); }

  // "yyyy#n" of each row found, in order.
  static QStringList Trovati(const RisultatoRicercaPnota& r) {
    QStringList t;
    for (const MovimentoTrovatoPnota& m : r.movimenti)
      t << QString::number(m.rec.PNA) + u'#' + QString::number(m.rec.NumPN);
    return t;
  }
};

TEST_F(RicercaPnotaTest, FiltersKeepTheMovementsTheyName) {
  struct Caso {
    const char* nome;
    std::function<void(ParametriCercaPnota&)> imposta;
    QStringList attesi;
  };
  const auto testo = [](int i, int colonna, const char* t, bool inizia, bool contiene, bool non) {
    return [=](ParametriCercaPnota& p) {
      p.filtri[std::size_t(i)] = {true, colonna, QLatin1String(t), inizia, contiene, non};
    };
  };
  const std::vector<Caso> casi = {
      {"tutto",
       [](ParametriCercaPnota&) {},
       {"2023#1", "2023#2", "2023#3", "2024#1", "2024#2", "2024#3", "2024#4", "2024#5"}},
      // "contiene": A1 but not AB1 (which does not contain "A1").
      {"articolo contiene",
       testo(0, ColPnCodice, "a1", false, true, false),
       {"2023#1", "2023#2", "2024#1", "2024#2"}},
      // "inizia" with "contiene": every code starting with A.
      {"articolo inizia", testo(0, ColPnCodice, "AB", true, true, false), {"2024#4"}},
      {"articolo non",
       testo(0, ColPnCodice, "A1", false, false, true),
       {"2023#3", "2024#3", "2024#4", "2024#5"}},
      {"parte", testo(2, ColPnParte, "ROSSI", false, true, false), {"2023#2", "2024#2"}},
      {"documento uguale", testo(1, ColPnDocumento, "DA_INV", false, false, false), {"2024#1"}},
      // Column 4 compares the kind number, not the name.
      {"tipo 3", testo(0, ColPnTipo, "3", false, false, false), {"2023#3"}},
      {"solo carichi",
       [](ParametriCercaPnota& p) {
         p.tuttiVendite = false;
         for (int k : {3, 4, 5, 7, 13}) p.tipo[std::size_t(k)] = false;
       },
       {"2023#1", "2024#1", "2024#4", "2024#5"}},
      {"numeri 2-3",
       [](ParametriCercaPnota& p) {
         p.numeroAttivo = true;
         p.numeroDa = 2;
         p.numeroA = 3;
       },
       {"2023#2", "2023#3", "2024#2", "2024#3"}},
      {"numeri 1-99999999",
       [](ParametriCercaPnota& p) {
         p.numeroAttivo = true;
         p.numeroDa = 1;
         p.numeroA = 99999999;
       },
       {"2023#1", "2023#2", "2023#3", "2024#1", "2024#2", "2024#3", "2024#4", "2024#5"}},
      // The stock carried into 2024 goes; the other rows of 1 January would stay.
      {"escludi saldi",
       [](ParametriCercaPnota& p) { p.escludiSaldi = true; },
       {"2023#1", "2023#2", "2023#3", "2024#2", "2024#3", "2024#4", "2024#5"}},
      {"solo importi",
       [](ParametriCercaPnota& p) { p.soloImporti = true; },
       {"2023#1", "2023#2", "2023#3", "2024#1", "2024#2", "2024#3", "2024#4", "2024#5"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriCercaPnota p = DueAnni();
    c.imposta(p);
    EXPECT_EQ(Trovati(CercaMovimentiPnota(p)), c.attesi);
  }
}

TEST_F(RicercaPnotaTest, APeriodReadsOnlyItsYearsAndAWrongIntervalFindsNothing) {
  const RisultatoRicercaPnota r = CercaMovimentiPnota(Periodo(5, 1, 2024, 11, 1, 2024));
  EXPECT_EQ(Trovati(r), (QStringList{"2024#2", "2024#3"}));
  // December to January: both files.
  EXPECT_EQ(Trovati(CercaMovimentiPnota(Periodo(16, 12, 2023, 1, 1, 2024))),
            (QStringList{"2023#3", "2024#1"}));
  const RisultatoRicercaPnota errato = CercaMovimentiPnota(Periodo(1, 2, 2024, 1, 1, 2024));
  EXPECT_TRUE(errato.intervalloErrato);
  EXPECT_EQ(errato.Righe(), 0);
  EXPECT_FALSE(errato.rigaTotali);
  EXPECT_EQ(TestoRisultatoPnota(0), QStringLiteral("Nessuna registrazione trovata"))
      << (TestoRisultatoPnota(0)).toStdString();
  EXPECT_EQ(TestoRisultatoPnota(1), QStringLiteral("Trovata una sola registrazione."))
      << (TestoRisultatoPnota(1)).toStdString();
  EXPECT_EQ(TestoRisultatoPnota(1234), QStringLiteral("Trovate 1 234 reg."))
      << (TestoRisultatoPnota(1234)).toStdString();
}

TEST_F(RicercaPnotaTest, TotalsProfitAveragesAndMarkUpAsWorkedOutByHand) {
  const RisultatoRicercaPnota r = CercaMovimentiPnota(DueAnni());
  const TotaliPnota& t = r.totali;
  // Quantities and values by kind: loads at cost, sales at price.
  //   kind 0: 20 x 3 = 60; kind 1: 10 x 6 = 60; kind 2: 8 x 6 = 48
  //   kind 3: 5 x 4 = 20; kind 4: 2 x 10 + 3 x 12 = 56; kind 5: 1 x 5 = 5; kind 6: 4 x 2.5 = 10
  const double quantita[8] = {20, 10, 8, 5, 5, 1, 4, 0};
  const double valori[8] = {60, 60, 48, 20, 56, 5, 10, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(t.quantita[std::size_t(i)], quantita[i]) << i;
    EXPECT_DOUBLE_EQ(t.valore[std::size_t(i)], valori[i]) << i;
  }
  // Profit: (20 - 12) + (20 - 15) + (36 - 18) + (5 - 3) = 8 + 5 + 18 + 2 = 33.
  EXPECT_DOUBLE_EQ(t.utile, 33);
  // Sales discounts: 10 + 0 + 20 + 0 over 4 sales; loads: 5 + 0 + 0 over 3 loads.
  EXPECT_EQ(t.numScontoVendite, 4);
  EXPECT_DOUBLE_EQ(t.scontoVendite, 30);
  EXPECT_EQ(t.numScontoAcquisti, 3);
  EXPECT_DOUBLE_EQ(t.scontoAcquisti, 5);
  // Totals row: sale amounts 81, their costs 6 x 2 + 3 x 5 + 6 x 3 + 3 x 1 = 48, profit 33,
  // mark-up 33 x 100 / 48 = 68,75 %.
  ASSERT_TRUE(r.rigaTotali);
  EXPECT_EQ(r.celleTotali[ColPnNumero], QStringLiteral("-"))
      << (r.celleTotali[ColPnNumero]).toStdString();
  EXPECT_EQ(r.celleTotali[ColPnDescrizione], QStringLiteral("- - - T O T A L I - - -"))
      << (r.celleTotali[ColPnDescrizione]).toStdString();
  EXPECT_EQ(r.celleTotali[ColPnImporto], QStringLiteral("81,00"))
      << (r.celleTotali[ColPnImporto]).toStdString();
  EXPECT_EQ(r.celleTotali[ColPnUtile], QStringLiteral("33,00"))
      << (r.celleTotali[ColPnUtile]).toStdString();
  EXPECT_TRUE(r.celleTotali[ColPnRicarico].startsWith(QStringLiteral("68,75")))
      << r.celleTotali[ColPnRicarico].toStdString();

  const VistaTotaliPnota v = TestiTotaliPnota(t, false);
  const auto l = [&v](const char* n) { return v.testi.value(QLatin1String(n)); };
  EXPECT_EQ(l("Label12"), QStringLiteral("20")) << (l("Label12")).toStdString();
  EXPECT_EQ(l("Label16"), QStringLiteral("5")) << (l("Label16")).toStdString();
  EXPECT_EQ(l("Label27"), QStringLiteral("56,00")) << (l("Label27")).toStdString();
  EXPECT_EQ(l("Label19"), QStringLiteral("38"));  // 20 + 10 + 8
  EXPECT_EQ(l("Label20"), QStringLiteral("11"));  // 5 + 5 + 1
  EXPECT_EQ(l("Label22"), QStringLiteral("31"));  // 38 - 11 - 0 + 4
  EXPECT_EQ(l("Label30"), QStringLiteral("168,00")) << (l("Label30")).toStdString();
  EXPECT_EQ(l("Label31"), QStringLiteral("81,00")) << (l("Label31")).toStdString();
  EXPECT_EQ(l("Label33"), QStringLiteral("87,00")) << (l("Label33")).toStdString();
  EXPECT_EQ(l("Label33m"), QStringLiteral("(Utile 33,00)")) << (l("Label33m")).toStdString();
  EXPECT_TRUE(v.produzioneCarico);
  EXPECT_FALSE(v.produzioneScarico);
  EXPECT_EQ(l("Label48"), QStringLiteral("Carico Magazzino")) << (l("Label48")).toStdString();
  EXPECT_EQ(l("Label51_Imp"), QStringLiteral("(10,00)")) << (l("Label51_Imp")).toStdString();
  // From 01/12/2023 to 12/01/2024: 31 + 11 = 42 days between them, 43 days counted.
  // 33 / 43 = 0,767..; 33 x 7 / 43 = 5,372..; 33 x 30 / 43 = 23,023..; 33 x 100 / 81 = 40,741 %.
  EXPECT_EQ(l("Label37"),
            QStringLiteral("Utile 33,00   40,741%   nel periodo 01/12/2023-12/01/2024 in 43 gg"))
      << (l("Label37")).toStdString();
  EXPECT_EQ(
      l("Label41"),
      QStringLiteral("Utile Medio:      giornaliero 0,77      settimanale 5,37      mensile 23,02"))
      << (l("Label41")).toStdString();
  // Discounts 5 / 3 = 1,67 and 30 / 4 = 7,50; mark-up 33 x 100 / (81 - 33) = 68,75.
  EXPECT_EQ(l("Label53"), QStringLiteral("Sconto Medio  - Acquisti 1,67 %  - Vendite 7,50 %"))
      << (l("Label53")).toStdString();
  EXPECT_EQ(l("Label54"), QStringLiteral("Ricarico Medio 68,75 %")) << (l("Label54")).toStdString();
  EXPECT_TRUE(v.periodoMedie);
}

TEST_F(RicercaPnotaTest, OneSaleGivesTheAveragesOfItsDay) {
  // One sale of 2 pieces at 10, cost 6: amount 20, profit 8 in 1 day; daily 8, weekly 56,
  // monthly 240; mark-up 8 x 100 / 12 = 66,67.
  ParametriCercaPnota p = Periodo(15, 12, 2023, 15, 12, 2023);
  const RisultatoRicercaPnota r = CercaMovimentiPnota(p);
  const VistaTotaliPnota v = TestiTotaliPnota(r.totali, false);
  EXPECT_EQ(v.testi.value("Label31"), QStringLiteral("20,00"))
      << (v.testi.value("Label31")).toStdString();
  EXPECT_TRUE(v.testi.value("Label37").endsWith(QStringLiteral("in 1 gg")));
  EXPECT_EQ(v.testi.value("Label41"),
            QStringLiteral(
                "Utile Medio:      giornaliero 8,00      settimanale 56,00      mensile 240,00"))
      << (v.testi.value("Label41")).toStdString();
  EXPECT_EQ(v.testi.value("Label54"), QStringLiteral("Ricarico Medio 66,67 %"))
      << (v.testi.value("Label54")).toStdString();
  // Only loads: no profit.
  ParametriCercaPnota carichi = DueAnni();
  carichi.tuttiVendite = false;
  for (int k : {3, 4, 5, 7, 13}) carichi.tipo[std::size_t(k)] = false;
  const VistaTotaliPnota w = TestiTotaliPnota(CercaMovimentiPnota(carichi).totali, false);
  EXPECT_EQ(w.testi.value("Label41"), QStringLiteral("Utile = 0"))
      << (w.testi.value("Label41")).toStdString();
  EXPECT_TRUE(w.testi.value("Label37").isEmpty());
  EXPECT_TRUE(w.testi.value("Label33m").isEmpty());
  EXPECT_FALSE(w.periodoMedie);
}

TEST_F(RicercaPnotaTest, VatInclusiveAmountsAndTheAveragesPeriod) {
  // With "IVA compresa" every price and cost is multiplied by 1.22 first:
  // sale 2023#2: 2 x 12,20 = 24,40, cost 2 x 7,32 = 14,64.
  ParametriCercaPnota p = Periodo(15, 12, 2023, 15, 12, 2023);
  p.ivaCompresa = true;
  const RisultatoRicercaPnota r = CercaMovimentiPnota(p);
  EXPECT_NEAR(r.totali.valore[4], 24.40, 1e-9);
  EXPECT_NEAR(r.totali.utile, 24.40 - 14.64, 1e-9);
  // The period of the averages: the movements found, or every movement of the period.
  ParametriCercaPnota q = DueAnni();
  q.filtri[0] = {true, ColPnCodice, QStringLiteral("A2"), false, false, false};
  RisultatoRicercaPnota trovate = CercaMovimentiPnota(q);
  EXPECT_EQ(trovate.totali.primoG, 20);  // 20/12/2023 .. 12/01/2024
  EXPECT_EQ(trovate.totali.ultimoG, 12);
  q.soloTrovate = false;
  RisultatoRicercaPnota tutte = CercaMovimentiPnota(q);
  EXPECT_EQ(tutte.totali.primoG, 1);  // 01/12/2023
  EXPECT_EQ(tutte.totali.primoM, 12);
}

// The cells of a found row, worked out by hand: with "IVA compresa" the price and cost are
// multiplied by 1.22 (10 -> 12,20, 6 -> 7,32); the quantity is the one passed (the running
// one), while the filters compare the record's own; the new-customer mark is "S" or a blank.
TEST_F(RicercaPnotaTest, TheCellsOfAFoundRow) {
  CodFormatoPrezzi = 12;
  CodFormatoCosti = 12;
  CodFormatoPerc = 12;
  CodFormatoQuantita = 12;
  REC_PNOT2v r = MovimentoRp(4, 15, 12, 2023, "A1", 2, 10, 6, 10, "ROSSI SRL", "12");
  r.PnNuovoCli = true;
  const struct {
    int colonna;
    const char* cella;
    const char* valore;  // the text the filters compare
  } casi[] = {
      {ColPnCodice, "A1", "A1"},    {ColPnDescrizione, "Articolo A1", "Articolo A1"},
      {ColPnUM, "PZ", "PZ"},        {ColPnPrezzo, "12,20", "12,20"},
      {ColPnCosto, "7,32", "7,32"}, {ColPnSconto, "10,00", "10,00"},
      {ColPnDocumento, "12", "12"}, {ColPnParte, "ROSSI SRL", "ROSSI SRL"},
      {ColPnNuovo, "S", "S"},       {ColPnQuantita, "7,00", "2,00"},
  };
  const QStringList celle = CelleRigaMovimento(r, true, 0, 0, 7);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.colonna);
    EXPECT_EQ(CellaRigaMovimento(r, c.colonna, true, 0, 0, 7), QString::fromUtf8(c.cella));
    EXPECT_EQ(celle.value(c.colonna), QString::fromUtf8(c.cella));
    EXPECT_EQ(ValoreColonnaMovimento(r, c.colonna, true), QString::fromUtf8(c.valore));
  }
  r.PnNuovoCli = false;
  EXPECT_EQ(CellaRigaMovimento(r, ColPnNuovo, true, 0, 0, 7), " ");
}

TEST_F(RicercaPnotaTest, GroupingByCodeMergesEachArticleAndKind) {
  ParametriCercaPnota p = DueAnni();
  p.raggruppa = true;
  p.colonnaGruppo = ColPnCodice;
  const RisultatoRicercaPnota r = CercaMovimentiPnota(p);
  ASSERT_TRUE(r.raggruppato);
  // Seven groups: only A1's two immediate-invoice sales share one.
  ASSERT_EQ(r.Righe(), 7);
  const QStringList& g = r.gruppi[1];
  EXPECT_EQ(g[ColPnCodice], QStringLiteral("A1")) << (g[ColPnCodice]).toStdString();
  EXPECT_EQ(g[ColPnTipo], QStringLiteral("4 Scarico Fat.Imm.")) << (g[ColPnTipo]).toStdString();
  EXPECT_EQ(g[ColPnQuantita], QStringLiteral("5"));      // 2 + 3
  EXPECT_EQ(g[ColPnImporto], QStringLiteral("56,00"));   // 20 + 36
  EXPECT_EQ(g[ColPnCostoTot], QStringLiteral("30,00"));  // 12 + 18
  EXPECT_EQ(g[ColPnUtile], QStringLiteral("26,00"));     // 8 + 18
  EXPECT_EQ(NumeroTestoRp(g[ColPnPrezzo]), 11.2);        // 56 / 5
  EXPECT_EQ(NumeroTestoRp(g[ColPnCosto]), 6.0);          // 30 / 5
  EXPECT_EQ(g[ColPnData], QStringLiteral("*")) << (g[ColPnData]).toStdString();
  EXPECT_EQ(g[ColPnParte], QStringLiteral("*")) << (g[ColPnParte]).toStdString();
  EXPECT_EQ(g[ColPnNumero], QStringLiteral("2"));  // its first movement
  // Listing the merged values instead.
  p.elenca = true;
  const RisultatoRicercaPnota e = CercaMovimentiPnota(p);
  EXPECT_EQ(e.gruppi[1][ColPnData], QStringLiteral("15/12/2023*"))
      << (e.gruppi[1][ColPnData]).toStdString();
  EXPECT_EQ(e.gruppi[1][ColPnParte], QStringLiteral("ROSSI SRL*"))
      << (e.gruppi[1][ColPnParte]).toStdString();
  // The totals row carries its title in the group column.
  ASSERT_TRUE(r.rigaTotali);
  EXPECT_EQ(r.celleTotali[ColPnCodice], QStringLiteral("- - - T O T A L I - - -"))
      << (r.celleTotali[ColPnCodice]).toStdString();
  // Without "Separa i movimenti" A1 is one group: 10 + 2 + 8 + 3 in, less the sales: 10 - 2
  // + 8 - 3 = 13.
  p.separa = false;
  p.elenca = false;
  const RisultatoRicercaPnota s = CercaMovimentiPnota(p);
  ASSERT_EQ(s.Righe(), 3);
  EXPECT_EQ(s.gruppi[0][ColPnCodice], QStringLiteral("A1"))
      << (s.gruppi[0][ColPnCodice]).toStdString();
  EXPECT_EQ(s.gruppi[0][ColPnQuantita], QStringLiteral("13"))
      << (s.gruppi[0][ColPnQuantita]).toStdString();
}

TEST_F(RicercaPnotaTest, RunningQuantityAndTheCorrectionOfARow) {
  const RisultatoRicercaPnota r = CercaMovimentiPnota(DueAnni());
  // +10 -2 -5 +8 -3 -1 +4 +20
  const std::vector<double> attesi = {10, 8, 3, 11, 8, 7, 11, 31, 31};
  EXPECT_EQ(r.progressivo, attesi);
  // A corrected row leaves the totals with its old values, discount included, and the new
  // record enters: 2023#2 (2 x 10, cost 6, discount 10) becomes 4 x 10 with no discount.
  TotaliPnota t = r.totali;
  TogliTotaliPnota(t, 4, 10, 6, 10, 2);
  AccumulaTotaliPnota(t, 4, 0, 6, 10, 4);
  EXPECT_DOUBLE_EQ(t.quantita[4], 7);     // 5 - 2 + 4
  EXPECT_DOUBLE_EQ(t.valore[4], 76);      // 56 - 20 + 40
  EXPECT_DOUBLE_EQ(t.utile, 41);          // 33 - 8 + 16
  EXPECT_EQ(t.numScontoVendite, 4);       // 4 - 1 + 1
  EXPECT_DOUBLE_EQ(t.scontoVendite, 20);  // 30 - 10 + 0
}

TEST_F(RicercaPnotaTest, AYearThatCannotBeReadIsNamed) {
  // A year's file that is there but cannot be opened leaves the result short: it is named.
  const QString file = NomeFilePnotaMag(2024, false);
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(QDir().mkpath(file));  // there, but no file to read
  const RisultatoRicercaPnota r = CercaMovimentiPnota(DueAnni());
  EXPECT_EQ(r.anniNonAperti, QList<int>{2024});
  EXPECT_EQ(Trovati(r), (QStringList{"2023#1", "2023#2", "2023#3"}));
}

TEST(RicercaPnotaTesti, TextTestAndColumnItems) {
  struct Caso {
    const char* filtro;
    const char* valore;
    bool inizia, non, contiene, atteso;
  };
  const Caso casi[] = {
      {"AB", "AB", true, false, true, true},   {"AB", "ABC", true, false, true, true},
      {"AB", "ab1", true, false, true, true},  {"AB", "XAB", true, false, true, false},
      {"AB", "XAB", false, false, true, true}, {"AB", "XAB", false, true, true, false},
      {"", "XAB", false, false, true, false},  {"", "XAB", true, false, false, true},
      {"AB", "AB", false, false, false, true}, {"AB", "ABC", false, false, false, false},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(ConfrontaFiltroTesto(QLatin1String(c.filtro), QLatin1String(c.valore), c.inizia,
                                   c.non, c.contiene),
              c.atteso)
        << c.filtro << " / " << c.valore;
  const QStringList voci = VociColonneFiltroPnota(TitoliColonnePnota());
  ASSERT_EQ(voci.size(), 28);
  EXPECT_EQ(voci[0], QStringLiteral("01 Codice")) << (voci[0]).toStdString();
  EXPECT_EQ(voci[8], QStringLiteral("09 N.doc.")) << (voci[8]).toStdString();
  EXPECT_EQ(voci[9], QStringLiteral("10 Cliente o Fornitore")) << (voci[9]).toStdString();
  EXPECT_EQ(ColonnaVoceFiltroPnota(voci[9]), 11);
  // The last months of the defaults: 14 months before March 2024 is January 2023; 2 months
  // before March is January; 3 before March is December of the year before.
  int m = 0, a = 0;
  InizioUltimiMesiPnota(14, 3, 2024, m, a);
  EXPECT_EQ(m * 10000 + a, 1 * 10000 + 2023);
  InizioUltimiMesiPnota(2, 3, 2024, m, a);
  EXPECT_EQ(m * 10000 + a, 1 * 10000 + 2024);
  InizioUltimiMesiPnota(3, 3, 2024, m, a);
  EXPECT_EQ(m * 10000 + a, 12 * 10000 + 2023);
}

}  // namespace
}  // namespace qo
