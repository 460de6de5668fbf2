// The rows editor's engines on the rows' records, with no window: costs completed and spread,
// discounts zeroed, descriptive rows cleared, partial totals, VAT taken off and put on, an amount
// turned into a discount or a price, the row that absorbs the total's residue, the roundings of
// "Vari", the significant goods' split and the instalments' rows. The rows are built here as the
// editor reads them (LetturaRigaDettaglio); expected values worked out by hand.

#include "document_lines/instalments/instalments.h"
#include "document_lines/prices/row_costs.h"
#include "document_lines/prices/row_prices.h"
#include "document_lines/prices/total_assignment.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/vat/significant_goods.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "support/scripted_port.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace qo {
namespace {

// A row as the editor reads it: code, description, quantity, price, first discount, VAT.
LetturaRigaDettaglio Riga(const char* codice, const char* descrizione, double quantita,
                          double prezzo, double sconto = 0.0, double iva = 22.0) {
  LetturaRigaDettaglio l;
  l.rec.CodArt = QString::fromUtf8(codice);
  l.rec.DSCR = QString::fromUtf8(descrizione);
  l.rec.QTA1 = quantita;
  l.rec.PRZ = prezzo;
  l.rec.SC1 = sconto;
  l.rec.IVA3 = iva;
  return l;
}

double Valore(const std::optional<QString>& testo, int formato) {
  return testo ? ConvertiReale(*testo, formato) : -999.0;
}

QString Importo(double valore) {
  return FormattaNumero(FormatoImporto(), false, valore);
}

// --- Discounts and descriptive rows.

// "Azzera Sconti": 2 x 10,00 less 10% shows 18,00, so the price becomes 9,00; 3 x 10,00 less
// 33,33% shows 20,00 (20,001 in the amount format), so 6,67; a row without a discount, one
// without a quantity and an empty row are left alone.
TEST(MotoriRighe, DiscountsZeroedKeepTheAmounts) {
  const std::vector<LetturaRigaDettaglio> righe = {
      Riga("A", "Vite", 2, 10.0, 10.0), Riga("B", "Dado", 3, 7.0),
      Riga("C", "Rondella", 0, 5.0, 50.0), Riga("D", "Bullone", 3, 10.0, 33.33),
      Riga("", "", 0, 0)};
  bool errore = false;
  const auto m = ScontiAzzerati(righe, FormatoImporto(), errore);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].riga, 1);
  EXPECT_EQ(m[0].prezzo, Importo(9.0));
  EXPECT_EQ(m[0].sconto, QString());
  EXPECT_EQ(m[1].riga, 4);
  EXPECT_EQ(m[1].prezzo, Importo(6.67));
  EXPECT_FALSE(m[0].quantita || m[0].importo || m[0].costo);
  EXPECT_FALSE(errore);

  // A discounted row whose numbers could not be read is told.
  std::vector<LetturaRigaDettaglio> errata = {Riga("A", "Vite", 0, 10.0, 10.0)};
  errata[0].erroreImporto = true;
  errata[0].testoErratoImporto = QStringLiteral("2x");
  EXPECT_TRUE(ScontiAzzerati(errata, FormatoImporto(), errore).empty());
  EXPECT_TRUE(errore);
  EXPECT_EQ(TestoNumeroErrato, QStringLiteral("2x"));
}

// "Azzera righe descrittive": rows showing no amount lose their numbers; those with a
// description are counted; a partial-total row keeps its partial amount unless it sums the
// quantity only.
TEST(MotoriRighe, DescriptiveRowsLoseTheirNumbers) {
  const std::vector<LetturaRigaDettaglio> righe = {Riga("", "Trasporto a cura del cliente", 0, 0),
                                                   Riga("A", "Vite", 2, 10.0),
                                                   Riga("B", "Campione gratuito", 2, 0.0),
                                                   Riga("C", "", 1, 0.0),
                                                   Riga("SUBT", "Parziale", 3, 0.0),
                                                   Riga("SUBTQTA", "Parziale pezzi", 3, 0.0)};
  int descrittive = 0;
  const auto m = RigheDescrittiveAzzerate(righe, QStringLiteral("SUBT"), descrittive);
  std::vector<int> azzerate;
  for (const ModificaRigaDettaglio& x : m) {
    azzerate.push_back(x.riga);
    EXPECT_EQ(x.quantita, QString());
    EXPECT_EQ(x.prezzo, QString());
    EXPECT_EQ(x.sconto, QString());
    EXPECT_EQ(x.iva, QString());
    EXPECT_EQ(x.colli, QString());
    EXPECT_EQ(x.unita, QString());
  }
  EXPECT_EQ(azzerate, (std::vector<int>{1, 3, 4, 6}));
  EXPECT_EQ(descrittive, 3);
  // Partials off: the "SUBT" row is a row like the others.
  RigheDescrittiveAzzerate(righe, QString(), descrittive);
  EXPECT_EQ(descrittive, 4);
}

// Partial totals: 2 x 10,00 and 1 x 5,50 give 3 and 25,50; an empty row starts again; "QTA"
// sums the quantity only, "PRZ" the amount only.
TEST(MotoriRighe, PartialTotalRowsSumTheRowsAbove) {
  const std::vector<LetturaRigaDettaglio> righe = {
      Riga("A", "Vite", 2, 10.0),  Riga("B", "Dado", 1, 5.5),   Riga("SUBT", "Totale", 0, 0),
      Riga("C", "Perno", 4, 1.0),  Riga("", "", 0, 0),          Riga("D", "Molla", 1, 2.0),
      Riga("SUBTQTA", "Pz", 0, 0), Riga("E", "Chiodo", 5, 0.1), Riga("SUBTPRZ", "Euro", 0, 0)};
  const auto m = SubtotaliRighe(righe, QStringLiteral("SUBT"), true);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].riga, 3);
  EXPECT_TRUE(m[0].svuota);
  EXPECT_EQ(Valore(m[0].quantita, CodFormatoQuantita), 3.0);
  EXPECT_EQ(m[0].importo, Importo(25.5));
  EXPECT_EQ(m[1].riga, 7);
  EXPECT_EQ(Valore(m[1].quantita, CodFormatoQuantita), 1.0);
  EXPECT_FALSE(m[1].importo);
  EXPECT_EQ(m[2].riga, 9);
  EXPECT_FALSE(m[2].quantita);
  EXPECT_EQ(m[2].importo, Importo(0.5));
  // Without the empty-row reset the 4 x 1,00 row counts towards the second partial too.
  EXPECT_EQ(
      Valore(SubtotaliRighe(righe, QStringLiteral("SUBT"), false)[1].quantita, CodFormatoQuantita),
      5.0);
}

// --- Costs.

// Plain costs: on the purchase side 10,00 less 10% costs 9,00; a row whose cost column holds a
// text keeps it ("0,00" too) unless the costs are emptied first; a row whose price gives no
// cost takes its article's last cost; an unknown code gets nothing.
TEST(MotoriRighe, CostsCompletedFromPricesThenArticles) {
  std::vector<LetturaRigaDettaglio> righe = {
      Riga("A1", "Vite", 1, 10.0, 10.0), Riga("A2", "Dado", 1, 20.0), Riga("K1", "Colla", 1, 0.0),
      Riga("ZZ", "Sconosciuto", 1, 20.0)};
  righe[1].rec.CstUlt = 5.0;
  // Row 2 shows its cost, row 4 a cost of "0,00".
  const std::vector<bool> scritti = {false, true, false, true};
  const CostoDelCodice costi = [](const QString& codice) -> std::optional<QString> {
    if (codice == QLatin1String("K1")) return FormattaNumero(CodFormatoCosti, true, 8.0);
    if (codice == QLatin1String("A1") || codice == QLatin1String("A2"))
      return FormattaNumero(CodFormatoCosti, true, 99.0);
    return std::nullopt;
  };
  bool errore = false;
  auto m = CostiCompletati(righe, scritti, false, true, costi, errore);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].riga, 1);
  EXPECT_EQ(Valore(m[0].costo, CodFormatoCosti), 9.0);
  EXPECT_EQ(m[1].riga, 3);
  EXPECT_EQ(Valore(m[1].costo, CodFormatoCosti), 8.0);

  // Emptied first: the kept costs of rows 2 and 4 give way to their prices.
  m = CostiCompletati(righe, scritti, true, true, costi, errore);
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(Valore(m[1].costo, CodFormatoCosti), 20.0);
  EXPECT_EQ(Valore(m[3].costo, CodFormatoCosti), 20.0);

  // On the sales side the prices give no cost: every article's last cost; the unknown code's
  // cost is emptied.
  m = CostiCompletati(righe, scritti, true, false, costi, errore);
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(Valore(m[0].costo, CodFormatoCosti), 99.0);
  EXPECT_EQ(Valore(m[2].costo, CodFormatoCosti), 8.0);
  EXPECT_EQ(m[3].costo, QString());
  EXPECT_FALSE(errore);

  EXPECT_EQ(CostiUltimiRighe(righe, costi).size(), 3u);
}

// Commercial costs: two rows of C001 at 10,00 and 12,00 share the average 11,00; D001 is 2 x
// 5,00; the rows sum 32,00 and the taxable total is 35,20, so every cost rises by 10%: 12,10
// for each C001 row, 10,00 x 1,1 / 2 = 5,50 for D001; a row without code gets no cost.
TEST(MotoriRighe, CommercialCostsSpreadTheTotalOverTheRows) {
  const std::vector<LetturaRigaDettaglio> righe = {
      Riga("C001", "Cemento", 1, 10.0), Riga("", "Nota", 0, 0), Riga("D001", "Diluente", 2, 5.0),
      Riga("C001", "Cemento", 1, 12.0)};
  bool errore = false;
  const auto m = CostiCommerciali(righe, 35.2, false, FormatoImporto(), errore);
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].costo, Importo(12.1));
  EXPECT_EQ(m[1].costo, QString());
  EXPECT_EQ(m[2].costo, Importo(5.5));
  EXPECT_EQ(m[3].costo, Importo(12.1));
  EXPECT_FALSE(errore);

  // Prices with VAT: 12,20 at 22% is 10,00 net.
  const std::vector<LetturaRigaDettaglio> lordi = {Riga("C001", "Cemento", 1, 12.2)};
  EXPECT_EQ(CostiCommerciali(lordi, 11.0, true, FormatoImporto(), errore)[0].costo, Importo(11.0));
  EXPECT_DOUBLE_EQ(ImportoNettoRiga(lordi[0].rec, true), 10.0);
}

// --- Prices.

// 122,00 at 22% is 100,00 without VAT, and 100,00 with it put back is 122,00.
TEST(MotoriRighe, VatTakenOffAndPutOnThePrice) {
  const Rec_DettFatt2v lordo = Riga("A", "Vite", 1, 122.0).rec;
  EXPECT_EQ(PrezzoScorporato(4, lordo, true, FormatoImporto()).prezzo, Importo(100.0));
  EXPECT_EQ(PrezzoScorporato(4, lordo, true, FormatoImporto()).riga, 4);
  const Rec_DettFatt2v netto = Riga("A", "Vite", 1, 100.0, 0.0, 10.0).rec;
  EXPECT_EQ(PrezzoScorporato(1, netto, false, FormatoImporto()).prezzo, Importo(110.0));
}

// An amount of 90,00 on 2 x 50,00 is a 10% discount (modes 1 and 3); on 2 pieces less 10% it
// is a price of 50,00 (mode 2); an amount that gives a factor of 0 empties the discount.
TEST(MotoriRighe, AnAmountBecomesADiscountOrAPrice) {
  const Rec_DettFatt2v rec = Riga("A", "Vite", 2, 50.0).rec;
  const ModificaRigaDettaglio sconto = ImportoApplicato(3, rec, 90.0, 3, FormatoImporto());
  ASSERT_TRUE(sconto.sconto);
  EXPECT_NEAR(FattoreScontoTesto(*sconto.sconto), 0.9, 1e-9);
  EXPECT_FALSE(sconto.prezzo);
  EXPECT_NEAR(FattoreScontoTesto(*ImportoApplicato(3, rec, 90.0, 1, FormatoImporto()).sconto), 0.9,
              1e-9);
  EXPECT_EQ(ImportoApplicato(3, rec, 0.0, 3, FormatoImporto()).sconto, QString());
  const ModificaRigaDettaglio prezzo =
      ImportoApplicato(3, Riga("A", "Vite", 2, 1.0, 10.0).rec, 90.0, 2, FormatoImporto());
  EXPECT_EQ(prezzo.prezzo, Importo(50.0));
  EXPECT_FALSE(prezzo.sconto);
  const ModificaRigaDettaglio nulla = ImportoApplicato(3, rec, 90.0, 0, FormatoImporto());
  EXPECT_FALSE(nulla.prezzo || nulla.sconto);
}

// The total assignment: the eligible row with the highest price absorbs the residue (the
// first of equals); a gift, a row at 100% discount or without quantity never does; each row's
// share is its amount over the total times the difference.
TEST(MotoriRighe, TheRowThatAbsorbsTheTotalsResidue) {
  const bool omaggi = OmaggiOk;
  OmaggiOk = true;
  const std::vector<LetturaRigaDettaglio> righe = {
      Riga("A", "Vite", 1, 10.0),    Riga("B", "OMAGGIO Dado", 1, 80.0),
      Riga("C", "Perno", 1, 30.0),   Riga("D", "Molla", 1, 90.0, 100.0),
      Riga("E", "Bullone", 0, 95.0), Riga("F", "Chiodo", 2, 30.0)};
  EXPECT_EQ(RigaPrezzoMassimo(righe, TipoDocFattura), 3);
  EXPECT_FALSE(RigaAdeguabile(righe[1].rec, TipoDocFattura));
  EXPECT_FALSE(RigaAdeguabile(righe[3].rec, TipoDocFattura));
  EXPECT_FALSE(RigaAdeguabile(righe[4].rec, TipoDocFattura));
  EXPECT_TRUE(RigaAdeguabile(righe[5].rec, TipoDocFattura));
  // No eligible row with a price: row 1.
  EXPECT_EQ(RigaPrezzoMassimo({Riga("B", "OMAGGIO", 1, 80.0)}, TipoDocFattura), 1);
  // 20,00 of a 100,00 total takes a fifth of a 5,00 difference; no share of a zero total.
  EXPECT_DOUBLE_EQ(QuotaDifferenza(20.0, 100.0, 5.0), 21.0);
  EXPECT_DOUBLE_EQ(QuotaDifferenza(20.0, 0.0, 5.0), 20.0);
  OmaggiOk = omaggi;
}

// --- The roundings of "Vari".

TEST(MotoriRighe, TheRoundingsShownAndReadBack) {
  Rec_TestFatt2v t;
  t.ALQ_IVA[1] = 22.0;
  t.TOTALI_IMP[1] = 100.0;
  t.ArrotVentIva[1] = 0.01f;
  t.ArrotTotDoc = -0.02f;
  const ArrotondamentiIva a = ArrotondamentiDaMostrare(t);
  EXPECT_EQ(a.aliquota[1], CodiceNaturaIva(22.0));
  EXPECT_EQ(a.imponibile[1], Importo(100.0));
  EXPECT_TRUE(a.imponibile[2].isEmpty());
  EXPECT_EQ(a.totale, Importo(-0.02));
  Rec_TestFatt2v letta;
  bool errore = false;
  ScriviArrotondamenti(a, letta, errore);
  EXPECT_FALSE(errore);
  EXPECT_FLOAT_EQ(letta.ArrotVentIva[1], 0.01f);
  EXPECT_FLOAT_EQ(letta.ArrotTotDoc, -0.02f);
  ArrotondamentiIva sbagliati = a;
  sbagliati.arrotondamento[2] = QStringLiteral("due");
  ScriviArrotondamenti(sbagliati, letta, errore);
  EXPECT_TRUE(errore);
}

// --- Significant goods.

class BeniSignificativi : public ::testing::Test {
 protected:
  static LetturaRigaDettaglio Marcata(const char* descrizione, double prezzo, double iva,
                                      const char* marca) {
    LetturaRigaDettaglio l = Riga("", descrizione, 1, prezzo, 0.0, iva);
    l.rec.ColAgg2[5] = QString::fromUtf8(marca);
    return l;
  }
  static std::vector<LetturaRigaDettaglio> Righe() {
    return {Marcata("Caldaia", 1000.0, 22.0, "beni"), Marcata("Montaggio", 600.0, 10.0, " MANO ")};
  }
};

// Mode 1, goods 1000,00 at 22 and labour 600,00 at 10: 600,00 moves from 22 to 10.
TEST_F(BeniSignificativi, ModeOneMovesTheQuotaBetweenTheRates) {
  const EsitoIvaAgevolata e = CalcolaIvaAgevolata(Righe(), 1, false);
  EXPECT_TRUE(e.errore.isEmpty());
  EXPECT_TRUE(e.modifiche.empty());
  EXPECT_EQ(e.nuove, (std::vector<RigaIvaAgevolata>{
                         {QStringLiteral("Quota beni significativi con IVA agevolata, a detrarre"),
                          600.0, QStringLiteral("22"), QStringLiteral("-1")},
                         {QStringLiteral("Quota beni significativi con IVA agevolata"), 600.0,
                          QStringLiteral("10"), QStringLiteral("1")}}));
}

// Mode 2: the marked rows lose price and amount; 400,00 at 22 and twice 600,00 at 10 are
// appended; the generated rows of a previous run are emptied from the last.
TEST_F(BeniSignificativi, ModeTwoPutsTheTotalsInRowsOfTheirOwn) {
  std::vector<LetturaRigaDettaglio> righe = Righe();
  righe.push_back(Riga(" x_iva_agev", "Vecchia", 1, 5.0));
  righe.push_back(Riga("X_IVA_AGEV", "Vecchia", 1, 5.0));
  const EsitoIvaAgevolata e = CalcolaIvaAgevolata(righe, 2, false);
  ASSERT_TRUE(e.errore.isEmpty());
  ASSERT_EQ(e.modifiche.size(), 3u);
  EXPECT_EQ(e.modifiche[0].prezzo, QString());
  EXPECT_EQ(e.modifiche[0].importo, QString());
  EXPECT_EQ(e.modifiche[2].riga, 3);
  EXPECT_EQ(e.modifiche[2].codice, QStringLiteral("X_IVA_AGEV"));
  EXPECT_EQ(e.svuotare, (std::vector<int>{4, 3}));
  ASSERT_EQ(e.nuove.size(), 3u);
  EXPECT_EQ(e.nuove[0].prezzo, 400.0);
  EXPECT_EQ(e.nuove[0].iva, QStringLiteral("22"));
  EXPECT_EQ(e.nuove[1].prezzo, 600.0);
  EXPECT_EQ(e.nuove[2].descrizione, QStringLiteral("Manodopera e beni non significativi"));
  EXPECT_EQ(e.nuove[2].prezzo, 600.0);
}

// Prices with VAT: 1220,00 at 22 is 1000,00 of goods and 660,00 at 10 is 600,00 of labour; the
// rows' prices carry their VAT again: 400 x 1,22 = 488,00, 600 x 1,1 = 660,00.
TEST_F(BeniSignificativi, PricesWithVatAreTakenOffAndPutBack) {
  const std::vector<LetturaRigaDettaglio> righe = {Marcata("Caldaia", 1220.0, 22.0, "BENI"),
                                                   Marcata("Montaggio", 660.0, 10.0, "MANO")};
  const EsitoIvaAgevolata e = CalcolaIvaAgevolata(righe, 2, true);
  ASSERT_EQ(e.nuove.size(), 3u);
  EXPECT_NEAR(e.nuove[0].prezzo, 488.0, 1e-9);
  EXPECT_NEAR(e.nuove[1].prezzo, 660.0, 1e-9);
  EXPECT_NEAR(e.nuove[2].prezzo, 660.0, 1e-9);
}

// Mode 3 keeps the amounts in the descriptions, and takes them back from there on a second run.
TEST_F(BeniSignificativi, ModeThreeKeepsTheAmountsInTheDescriptions) {
  EsitoIvaAgevolata e = CalcolaIvaAgevolata(Righe(), 3, false);
  ASSERT_EQ(e.modifiche.size(), 2u);
  EXPECT_EQ(e.modifiche[1].descrizione, "Montaggio {€" + Importo(600.0) + "}");
  std::vector<LetturaRigaDettaglio> dopo = Righe();
  for (std::size_t i = 0; i < dopo.size(); ++i) {
    dopo[i].rec.DSCR = *e.modifiche[i].descrizione;
    dopo[i].rec.PRZ = 0.0;
  }
  e = CalcolaIvaAgevolata(dopo, 3, false);
  EXPECT_TRUE(e.errore.isEmpty());
  ASSERT_EQ(e.nuove.size(), 3u);
  EXPECT_EQ(e.nuove[0].prezzo, 400.0);
  EXPECT_EQ(e.modifiche[0].descrizione, "Caldaia {€" + Importo(1000.0) + "}");
}

TEST_F(BeniSignificativi, WhatStopsTheComputation) {
  const struct {
    const char* nome;
    std::vector<LetturaRigaDettaglio> righe;
    int modo;
    const char* errore;
  } casi[] = {
      {"SenzaBeni",
       {Marcata("Montaggio", 600.0, 10.0, "MANO")},
       1,
       "Non vi sono righe valorizzate con \"Beni Significativi\" (BENI sulla quinta colonna "
       "aggiuntiva)"},
      {"SenzaManodopera",
       {Marcata("Caldaia", 1000.0, 22.0, "BENI")},
       2,
       "Non vi sono righe valorizzate con \"Manodopera o Beni NON Significativi\" (MANO sulla "
       "quinta colonna aggiuntiva)"},
      {"GiaCalcolata",
       {Marcata("Caldaia", 0.0, 22.0, "BENI"), Marcata("Montaggio", 0.0, 10.0, "MANO"),
        Riga("X_IVA_AGEV", "Quota", 1, 400.0)},
       2,
       "Per poter ricalcolare l'IVA agevolata bisogna prima valorizzare i \"Beni\" e la "
       "\"Manodopera\""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const EsitoIvaAgevolata e = CalcolaIvaAgevolata(c.righe, c.modo, false);
    EXPECT_EQ(e.errore, QString::fromUtf8(c.errore));
    EXPECT_TRUE(e.nuove.empty());
    EXPECT_TRUE(e.svuotare.empty());
  }
}

// --- Instalments.

// Three instalments of 406,67, 406,67 and 406,66 over rows that held four: the dates written
// or kept, the fourth row emptied; two rows grow to three.
TEST(MotoriScadenze, TheRowsTakeTheComputedInstalments) {
  const std::vector<RataDocumento> rate = {{QStringLiteral("10/02/2024"), 406.67},
                                           {QStringLiteral("10/03/2024"), 406.67},
                                           {QStringLiteral("10/04/2024"), 406.66}};
  const std::vector<RigaScadenza> prima = {{QStringLiteral("01/01/2025"), QStringLiteral("1")},
                                           {QStringLiteral("01/02/2025"), QStringLiteral("2")},
                                           {QString(), QString()},
                                           {QStringLiteral("01/04/2025"), QStringLiteral("4")}};
  const QString a = FormattaNumero(CodFormatoScadenze, false, 406.67);
  const QString b = FormattaNumero(CodFormatoScadenze, false, 406.66);
  EXPECT_EQ(RigheScadenzeCalcolate(prima, rate, true),
            (std::vector<RigaScadenza>{{QStringLiteral("10/02/2024"), a},
                                       {QStringLiteral("10/03/2024"), a},
                                       {QStringLiteral("10/04/2024"), b},
                                       {}}));
  EXPECT_EQ(RigheScadenzeCalcolate(prima, rate, false),
            (std::vector<RigaScadenza>{{QStringLiteral("01/01/2025"), a},
                                       {QStringLiteral("01/02/2025"), a},
                                       {QString(), b},
                                       {}}));
  EXPECT_EQ(RigheScadenzeCalcolate({{}, {}}, rate, true).size(), 3u);
  EXPECT_EQ(RigheScadenzeCalcolate(prima, {}, true), std::vector<RigaScadenza>(4));
}

// The list text of the rows with a date, and the rows of a list text (the fields as stored, at
// least 36 rows).
TEST(MotoriScadenze, TheRowsAsAListTextAndBack) {
  const std::vector<RigaScadenza> righe = {{QStringLiteral("10/02/2024"), QStringLiteral("100,00")},
                                           {QString(), QStringLiteral("7")},
                                           {QStringLiteral("10/03/2024"), QStringLiteral("50,00")}};
  const QString testo = QStringLiteral("2|10/02/2024|100,00|10/03/2024|50,00|");
  EXPECT_EQ(TestoRigheScadenze(righe), testo);
  EXPECT_TRUE(TestoRigheScadenze({{QString(), QStringLiteral("5")}}).isEmpty());
  std::vector<RigaScadenza> lette;
  QString errore;
  ASSERT_TRUE(RigheDaTestoScadenze(testo, lette, errore));
  ASSERT_EQ(lette.size(), 36u);
  EXPECT_EQ(lette[1], (RigaScadenza{QStringLiteral("10/03/2024"), QStringLiteral("50,00")}));
  EXPECT_EQ(lette[2], RigaScadenza());
  EXPECT_FALSE(RigheDaTestoScadenze(QStringLiteral("2|10/02/2024|100,00|"), lette, errore));
  EXPECT_EQ(errore, QStringLiteral("rata 2 mancante"));
}

// 29 February 2024 falls on 28 February 2025; the rows without a date stay without one, even
// with a working date that the date reading would complete an empty text with.
TEST(MotoriScadenze, DatesMovedToTheNextYear) {
  GiornoLavoro = 10;
  MeseLavoro = 1;
  AnnoLavoro = 2024;
  std::vector<RigaScadenza> righe = {{QStringLiteral("29/02/2024"), QStringLiteral("1")},
                                     {QStringLiteral("31/12/2024"), QStringLiteral("2")},
                                     {QString(), QString()},
                                     {QStringLiteral("  "), QString()}};
  SpostaRigheAnnoSuccessivo(righe);
  EXPECT_EQ(righe[0].data, QStringLiteral("28/02/2025"));
  EXPECT_EQ(righe[1].data, QStringLiteral("31/12/2025"));
  EXPECT_EQ(righe[1].importo, QStringLiteral("2"));
  EXPECT_TRUE(righe[2].data.isEmpty());
  EXPECT_EQ(righe[3].data, QStringLiteral("  "));
  EXPECT_EQ(TestoRigheScadenze(righe), QStringLiteral("2|28/02/2025|1|31/12/2025|2|"));
}

// 100,00 + 50,00 against 150,00 agree; against 150,01 they are a cent short, and the person is
// told both sums; rows without a date do not count.
TEST(MotoriScadenze, TheInstalmentsAgainstTheAmountToPay) {
  test::PortaScriptata& porta = test::Porta();
  const std::vector<RigaScadenza> righe = {{QStringLiteral("10/02/2024"), QStringLiteral("100,00")},
                                           {QString(), QStringLiteral("999,00")},
                                           {QStringLiteral("10/03/2024"), QStringLiteral("50,00")}};
  EXPECT_TRUE(TotaleRigheScadenzeCorrisponde(righe, 150.0));
  EXPECT_TRUE(porta.messaggi.empty());
  EXPECT_FALSE(TotaleRigheScadenzeCorrisponde(righe, 150.01));
  ASSERT_EQ(porta.messaggi.size(), 1u);
  EXPECT_TRUE(porta.messaggi[0].testo.contains(
      QStringLiteral("Il totale delle rate (") + FormattaNumero(CodFormatoScadenze, false, 150.0) +
      QStringLiteral(") non corrisponde al totale da pagare del documento (") +
      FormattaNumero(CodFormatoScadenze, false, 150.01) + QStringLiteral(")")));
  EXPECT_TRUE(TotaleRigheScadenzeCorrisponde({{QString(), QStringLiteral("1")}}, 150.0));
}

// The travel contract's rows: up to the last row with a quantity, description, quantity,
// amount and VAT.
TEST(MotoriScadenze, TheContractRowsUpToTheLastWithAQuantity) {
  const std::vector<LetturaRigaDettaglio> lette = {
      Riga("A", "Volo", 2, 150.0, 10.0), Riga("", "Nota", 0, 0),
      Riga("B", "Hotel", 1, 80.0, 0.0, 10.0), Riga("", "Fine", 0, 0)};
  std::vector<Rec_DettFatt2v> righe;
  for (const LetturaRigaDettaglio& l : lette) righe.push_back(l.rec);
  const QString q2 = FormattaNumero(CodFormatoQuantita, true, 2);
  const QString q1 = FormattaNumero(CodFormatoQuantita, true, 1);
  EXPECT_EQ(TestoRigheContratto(righe),
            "Volo|" + q2 + "|" + Importo(270.0) + "|" + FormattaNumero(CodFormatoIva, false, 22) +
                "|Nota|||" + FormattaNumero(CodFormatoIva, false, 22) + "|Hotel|" + q1 + "|" +
                Importo(80.0) + "|" + FormattaNumero(CodFormatoIva, false, 10) + "|");
}

}  // namespace
}  // namespace qo
