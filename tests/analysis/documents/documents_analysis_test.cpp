// The issued-documents analysis on a small store: figures per document and per row, credit
// notes, the groupings by town, by customer and by article with the codes turned into names,
// "Somma ai dati precedenti" with codes as keys, the lire conversion, the header conditions,
// the cancelled keys and the count of documents.

#include "analysis/documents/documents_analysis.h"
#include "documents_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace qo::test {
namespace {

using namespace analisi_doc;

struct Gruppo {
  QString etichetta;
  double valore;
};

class AnalisiDocumentiTest : public ArchivioAnalisiDocTest {
 protected:
  void SetUp() override {
    ArchivioAnalisiDocTest::SetUp();
    ScriviFixture();
  }

  static ParametriAnalisiDocumenti Parametri(std::vector<int> serie, int annoDa, int annoA,
                                             int raggruppamento) {
    ParametriAnalisiDocumenti p;
    p.scansione.tipo = TipoDocFattura;
    p.scansione.serie = std::move(serie);
    p.scansione.annoDa = annoDa;
    p.scansione.annoA = annoA;
    p.raggruppamento = raggruppamento;
    return p;
  }

  // The groups as the grid shows them (labels of groupings 19 and 20 turned into names).
  std::vector<Gruppo> Gruppi(const ParametriAnalisiDocumenti& p) const {
    std::vector<Gruppo> g;
    const int n = stato.tabella.NumeroSlot();
    for (int i = 1; i <= n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (stato.tabella.etichetta[k].isEmpty() && stato.tabella.valore[k] == 0) continue;
      g.push_back({EtichettaMostrataDocumenti(stato.tabella.etichetta[k], stato.raggruppamento,
                                              ArchivioClienti, p.visualizzaCodice),
                   stato.tabella.valore[k]});
    }
    return g;
  }

  static void Confronta(const std::vector<Gruppo>& trovati, const std::vector<Gruppo>& attesi) {
    ASSERT_EQ(trovati.size(), attesi.size());
    for (std::size_t i = 0; i < attesi.size(); ++i) {
      SCOPED_TRACE(attesi[i].etichetta.toStdString());
      EXPECT_EQ(trovati[i].etichetta, attesi[i].etichetta);
      EXPECT_NEAR(trovati[i].valore, attesi[i].valore, 1e-9);
    }
  }

  StatoAnalisiDocumenti stato;
};

// The points of a series of the multiple charts by item of "Risultati raggruppati per:":
// 24 "Quindicina" (6), 12 "Mese" (7), 4 "Trimestre" (8), 2 "Semestre" (9), 372 "Giorno"
// (22), 0 for the other items.
TEST(RaggruppamentiDocumenti, PointsOfAChartSeriesByItem) {
  const std::map<int, int> punti = {{6, 24}, {7, 12}, {8, 4}, {9, 2}, {22, 372}};
  for (int voce = 1; voce <= 23; ++voce) {
    SCOPED_TRACE(voce);
    const auto atteso = punti.find(voce);
    EXPECT_EQ(LunghezzaSerieDocumenti(voce), atteso == punti.end() ? 0 : atteso->second);
  }
}

// Per document, taxable amounts by town: D1 95 + D3 credit note -20 in Roma, D2 35 in Milano
// (D5 counts as read but has no amount), D4 21 without town; D6 is cancelled. The walk of the
// list meets BIANCHI*MILANO, ROSSI*ROMA, VERDI SPA* in this order.
TEST_F(AnalisiDocumentiTest, DocumentTotalsByTownWithCreditNote) {
  const ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2024, 1);
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"MILANO", 35}, {"ROMA", 75}, {"0 - Altro", 21}});
  EXPECT_EQ(stato.movimenti, 5);
  EXPECT_EQ(stato.clienti, 3);
}

// "il totale" of the documents: TOT_FATTURA, the credit note negative.
TEST_F(AnalisiDocumentiTest, DocumentInvoiceTotalsByCustomer) {
  ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2023, RaggrControparteDoc);
  p.calcolo = CalcoloAnalisi::Totale;
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"BIANCHI SNC", 42.70}, {"ROSSI SRL", 115.90 - 24.40}});
}

// Grouping by article needs the rows: the source switches to "Dettaglio documento" and the
// header reads "Totale imponibile dett.". Rows: VITE 10x5 = 50, DADO 5x10 -10% = 45, VITE
// 4x5 = 20, Trasporto without code 15, DADO 2x10 = 20 in the credit note, BULLONE (not
// registered) 3x7 = 21.
TEST_F(AnalisiDocumentiTest, RowAmountsByArticleSwitchToRows) {
  const ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2024, RaggrArticoloDoc);
  EXPECT_EQ(FonteEffettiva(p), FonteAnalisi::Dettaglio);
  EXPECT_EQ(NomeMisuraDocumenti(FonteEffettiva(p), p.calcolo),
            QStringLiteral("Totale imponibile dett."));
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"2 - Senza Codice Articolo", 15},
                        {"VITE M6", 70},
                        {"DADO M6", 25},
                        {"1 - Codice Articolo Cancellato", 21}});
  EXPECT_EQ(stato.movimenti, 6);

  ParametriAnalisiDocumenti conCodice = p;
  conCodice.visualizzaCodice = true;
  EXPECT_EQ(
      EtichettaMostrataDocumenti(QStringLiteral("1"), RaggrArticoloDoc, ArchivioClienti, true),
      QStringLiteral("VITE / VITE M6"));
}

// The other row figures of 2023, series A: total with VAT (x 1.22), quantity, margin (amount
// less cost x quantity).
TEST_F(AnalisiDocumentiTest, RowFiguresTotalQuantityMargin) {
  struct Caso {
    const char* nome;
    CalcoloAnalisi calcolo;
    double vite, dado, senzaCodice;
  };
  // VITE: D1 50 (cost 30), D2 20 (cost 12); DADO: D1 45 (cost 30), credit note -20 (cost 12);
  // Trasporto 15 (cost 0).
  const Caso casi[] = {
      {"totale", CalcoloAnalisi::Totale, 70 * 1.22, 25 * 1.22, 15 * 1.22},
      {"quantita", CalcoloAnalisi::Quantita, 14, 3, 1},
      {"margine", CalcoloAnalisi::Margine, (50 - 30) + (20 - 12), (45 - 30) - (20 - 12), 15},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2023, RaggrArticoloDoc);
    p.calcolo = c.calcolo;
    ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
    Confronta(
        Gruppi(p),
        {{"2 - Senza Codice Articolo", c.senzaCodice}, {"VITE M6", c.vite}, {"DADO M6", c.dado}});
  }
}

// Fault mended: with "Somma ai dati precedenti" and the grouping by customer the previous
// run's groups kept their codes, so the new rows of the same customers add to them instead of
// opening new groups under the codes.
TEST_F(AnalisiDocumentiTest, SumToPreviousKeepsCodesAsKeys) {
  ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2023, RaggrControparteDoc);
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"BIANCHI SNC", 35}, {"ROSSI SRL", 75}});

  ParametriAnalisiDocumenti seconda = Parametri({1}, 2024, 2024, RaggrArticoloDoc);
  seconda.sommaPrecedenti = true;  // the grouping of the previous run stays
  seconda.convertiLire = true;
  seconda.sogliaLire = 1000000;
  ASSERT_TRUE(EseguiAnalisiDocumenti(seconda, stato));
  EXPECT_EQ(stato.raggruppamento, RaggrControparteDoc);
  Confronta(Gruppi(seconda), {{"BIANCHI SNC", 35 + 1000}, {"ROSSI SRL", 75 + 10}});
}

// "Convertire da Lire a Euro se magg. di": 1,936,270 at a threshold of the same amount is
// divided by 1936.27 (1000); one lira below the amount it stays as it is; 10 is never converted.
TEST_F(AnalisiDocumentiTest, LireConversionAtOrAboveThreshold) {
  struct Caso {
    double soglia;
    double milano;
  };
  for (const Caso& c : {Caso{1936270, 1000}, Caso{1936271, 1936270}}) {
    SCOPED_TRACE(c.soglia);
    ParametriAnalisiDocumenti p = Parametri({1}, 2024, 2024, 1);
    p.convertiLire = true;
    p.sogliaLire = c.soglia;
    ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
    Confronta(Gruppi(p), {{"MILANO", c.milano}, {"ROMA", 10}});
  }
  EXPECT_NEAR(ConvertiLire(-1936270, 1936270), -1000, 1e-9);
}

// Two series in one table.
TEST_F(AnalisiDocumentiTest, TwoSeriesAreCountedInOneTable) {
  const ParametriAnalisiDocumenti p = Parametri({0, 1}, 2024, 2024, 1);
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"MILANO", 1936270}, {"ROMA", 10}, {"0 - Altro", 21}});
}

// "N. di doc. emessi" counts the documents of 2024 (series A) one each, the one with a zero
// total too; the cancelled key is never counted.
TEST_F(AnalisiDocumentiTest, DocumentCountIncludesZeroTotals) {
  ParametriAnalisiDocumenti p = Parametri({0}, 2024, 2024, 2);
  p.fonte = FonteAnalisi::NumeroDocumenti;
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"MI", 1}, {"0 - Altro", 1}});
  EXPECT_EQ(NomeMisuraDocumenti(p.fonte, p.calcolo), QStringLiteral("Totale N. doc. emessi"));
  EXPECT_EQ(CodiceFormatoMisuraDocumenti(p.fonte, p.calcolo), 1);
}

// The header condition on "Città" (field 4): "ROMA" contained keeps Rossi's documents; with
// "non" the others.
TEST_F(AnalisiDocumentiTest, HeaderConditionOnTown) {
  ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2024, RaggrControparteDoc);
  p.scansione.condizioni.prima = {true, 4, QStringLiteral("roma "), false, false};
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"ROSSI SRL", 75}});
  p.scansione.condizioni.prima.non = true;
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"BIANCHI SNC", 35}, {"VERDI SPA", 21}});
}

// The period's reading window and the per-year day-and-month window: from 1 March 2023 to
// 30 June 2024 only the days 1/3 .. 31/7 of each year.
TEST_F(AnalisiDocumentiTest, ReadingWindowAndPerYearWindow) {
  ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2024, RaggrControparteDoc);
  p.scansione.meseDa = 3;
  p.scansione.giornoA = 30;
  p.scansione.meseA = 6;
  p.scansione.periodoAnnuo = true;
  p.scansione.ggPeriodoDa = 1;
  p.scansione.mmPeriodoDa = 3;
  p.scansione.ggPeriodoA = 31;
  p.scansione.mmPeriodoA = 7;
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  // D1 (10/3/23) and D2 (20/7/23); D3 (5/11) and D4 (15/1/24) fall outside the day window,
  // D5 (16/3/24) has no amount.
  Confronta(Gruppi(p), {{"BIANCHI SNC", 35}, {"ROSSI SRL", 95}});
  EXPECT_EQ(stato.movimenti, 3);
}

// Text filters of the rows and the working list's order.
TEST_F(AnalisiDocumentiTest, TextFiltersOnRowsAndNames) {
  ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2024, RaggrArticoloDoc);
  p.filtriTesto.nome = {true, QStringLiteral("ROSSI")};
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"DADO M6", 25}, {"VITE M6", 50}});

  FiltriTesto f;
  f.contenuto = false;
  f.ricLista = true;
  EXPECT_TRUE(CorrispondeFiltroTesto(QStringLiteral("ROSSI BIANCHI"), QStringLiteral("rossi"), f));
  EXPECT_FALSE(
      CorrispondeFiltroTesto(QStringLiteral("ROSSI BIANCHI"), QStringLiteral("ROSSINI"), f));
  f.ricLista = false;
  f.contenuto = true;
  f.parziale = true;
  EXPECT_TRUE(CorrispondeFiltroTesto(QStringLiteral("ROS"), QStringLiteral("ROSSINI"), f));
  f.diverso = true;
  EXPECT_FALSE(CorrispondeFiltroTesto(QStringLiteral("ROS"), QStringLiteral("ROSSINI"), f));
}

// The category filter and the customers choice.
TEST_F(AnalisiDocumentiTest, CategoryFilterOnArticleCategory) {
  ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2024, RaggrArticoloDoc);
  p.filtriCategorie.articoloA = {SceltaCategoria::Elencate, QStringLiteral("01 03"), false};
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"VITE M6", 70}, {"1 - Codice Articolo Cancellato", 21}});
  p.filtriCategorie.articoloA.diverso = true;
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  Confronta(Gruppi(p), {{"2 - Senza Codice Articolo", 15}, {"DADO M6", 25}});
  EXPECT_TRUE(PassaFiltroCategoria({SceltaCategoria::Elencate, QStringLiteral("00"), false}, 0));
}

// A run stopped by the person leaves the previous table as it was.
TEST_F(AnalisiDocumentiTest, StoppedRunKeepsPreviousTable) {
  const ParametriAnalisiDocumenti p = Parametri({0}, 2023, 2024, 1);
  ASSERT_TRUE(EseguiAnalisiDocumenti(p, stato));
  int passi = 0;
  EXPECT_FALSE(EseguiAnalisiDocumenti(Parametri({0}, 2023, 2024, RaggrControparteDoc), stato,
                                      [&](const QString&) { return ++passi < 2; }));
  EXPECT_TRUE(stato.interrotto);
  Confronta(Gruppi(p), {{"MILANO", 35}, {"ROMA", 75}, {"0 - Altro", 21}});
}

}  // namespace
}  // namespace qo::test
