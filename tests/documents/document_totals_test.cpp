/*
 * Builds documents in memory, runs the totals calculation on them and compares the header it fills
 * with figures worked out by hand. Settings are globals, so the fixture puts them and the document
 * back to a known state before a test, and the table of worked examples does so again before each
 * case. Rows go in first, then header fields and settings, then the calculation, and only then are
 * totals, messages and the incomplete-summary mark read. The later tests cover the helpers around
 * the totals: VAT codes, discount chains read and written as text, and VAT descriptions.
 */
#include "documents/store/document_totals.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The discounts default to zero, so a row such as {"A", 1, 200, 22} has none, and {"A", 1, 200,
// 22, 10, 5} is 200 * 0.9 * 0.95 = 171.
struct RigaProva {
  const char* descrizione;
  double quantita;
  double prezzo;
  double iva;
  double sconto1 = 0.0;
  int sconto2 = 0;
  int sconto3 = 0;
};

// A document of type 1 dated 2024 with the given rows, built in the test as a value (no
// store, no current document), under settings that each test states: amounts and prices
// with two decimals, truncation on, no header discounts summed into the rows, no gifts,
// prices without VAT, withholding handled.
class TotaliDocumento : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    Azzera();
  }
  // Must run before rows or header fields are set, because it replaces the whole document. A
  // setting that a new test changes has to be put back here too, or it leaks into the next case of
  // the table.
  void Azzera() {
    TroncaDecimaliOk = true;
    CodFormatoImporti = 12;
    CodFormatoPrezzi = 12;
    CodFormatoCosti = 12;
    CodFormatoQuantita = 14;
    CodFormatoPerc = 14;
    ScontiTestataSommatiOk = false;
    OmaggiOk = false;
    PrezziIvaCompresaOk = false;
    CostiIvaCompresaOk = false;
    GestioneRitenuta = true;
    RitenutaSuIvaNegativa = true;
    RitenutaSuPercImponibile = false;
    SpeseVarieConai = 0;
    BolliAutomatici = false;
    BolliPermille = 0;
    BolliSpesaAggiuntiva = 0;
    BolliPerScadenza = false;
    BolliConSpese = false;
    IvaSpeseBolliIniz = 0.0;
    // With no archive the VAT rate comes from the code itself, so the cases need no VAT table: a
    // row with code 222 is still taxed at 22 %.
    ArchivioArticoli = nullptr;
    doc = Documento();
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Testata.REC.DGG = 15;
    doc.Testata.REC.DMM = 6;
    doc.Testata.REC.DAA = 2024;
  }
  // Frees the old rows first, so a second call replaces them instead of adding to them. The header
  // is left alone, which lets a test set header fields before or after this call.
  void Righe(const std::vector<RigaProva>& righe) {
    doc.Righe.Libera();
    for (const RigaProva& r : righe) {
      Rec_DettFatt2v riga;
      riga.DSCR = QString::fromUtf8(r.descrizione);
      riga.QTA1 = r.quantita;
      riga.PRZ = r.prezzo;
      riga.IVA3 = r.iva;
      riga.SC1 = r.sconto1;
      riga.SC2 = r.sconto2;
      riga.SC_3 = r.sconto3;
      doc.Righe.Accoda(riga);
    }
  }
  Rec_TestFatt2v& T() { return doc.Testata.REC; }
  void CalcolaTotali() { CalcolaTotaliDocumento(doc); }

  Documento doc;
};

// The amounts follow the order in which the cases list them. The last three default to zero, so a
// case that leaves them out still asserts that there is no discount, withholding or contribution.
struct CasoTotali {
  const char* nome;
  std::vector<RigaProva> righe;
  std::function<void(Rec_TestFatt2v&)> prepara;
  double imponibile;
  double imposta;
  double nonSoggetto;
  double totale;
  double scontiDati = 0.0;
  double ritenuta = 0.0;
  double contributo = 0.0;
};

// An empty std::function throws when it is called, so a case with nothing to prepare passes this
// instead.
const auto nulla = [](Rec_TestFatt2v&) {};

// Each row worked out by hand from the rules of the totals.
const std::vector<CasoTotali> CasiTotali = {
    {"DueAliquote", {{"A", 2, 50, 22}, {"B", 1, 100, 10}}, nulla, 200, 32, 0, 232},
    {"CatenaScontiRiga10Piu5", {{"A", 1, 200, 22, 10, 5}}, nulla, 171, 37.62, 0, 208.62, 29},
    {"CatenaTreSconti", {{"A", 4, 25, 22, 10, 5, 2}}, nulla, 83.79, 18.43, 0, 102.22, 16.21},
    {"ScontiTestataSommati",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // The two header discounts are chained, not added: 1000 * 0.9 * 0.95 = 855, a discount of
       // 145, where a plain 15 % would give 150.
       ScontiTestataSommatiOk = true;
       t.ScontoPerc1 = 10;
       t.SCONTO2PERC = 5;
     },
     855,
     188.10,
     0,
     1043.10,
     145},
    {"ScontoTestataAggiuntivo",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) { t.ScontoPercAgg = 20; },
     800,
     176,
     0,
     976,
     200},
    {"TrasportoComeFrazione",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // A transport value of 0.1 is a share of the goods: 10 % of 1000 is 100, taxed at 22 %, so
       // the taxable total is 1100 and the VAT 242.
       t.TrasportoDoc = 0.1;
       t.IVATRASP = 22;
     },
     1100,
     242,
     0,
     1342},
    {"TrasportoFisso",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // A value of 30 is an amount, not a share. It is taxed at its own rate: 220 on the goods
       // plus 3 on the transport makes 223.
       t.TrasportoDoc = 30;
       t.IVATRASP = 10;
     },
     1030,
     223,
     0,
     1253},
    {"BolloAutomaticoConFraseChiave",
     {{"A", 1, 100, 0}},
     [](Rec_TestFatt2v& t) {
       // The key phrase is found whatever its case: "esente" matches "ESENTE". The charge of 2
       // joins the amounts not subject to VAT, 100 + 2 = 102.
       BolliAutomatici = true;
       BolliSpesaAggiuntiva = 2;
       BolliFraseChiave = QStringLiteral("esente");
       t.RISPOSTE3[1] = QStringLiteral("Operazione ESENTE art. 10");
     },
     0,
     0,
     102,
     102},
    {"BolloAutomaticoSenzaFrase",
     {{"A", 1, 100, 0}},
     [](Rec_TestFatt2v& t) {
       // Same settings as the case before, but the text lacks the key phrase, so no charge is
       // added and the total stays 100.
       BolliAutomatici = true;
       BolliSpesaAggiuntiva = 2;
       BolliFraseChiave = QStringLiteral("esente");
       t.RISPOSTE3[1] = QStringLiteral("Operazione imponibile");
     },
     0,
     0,
     100,
     100},
    {"BolloInPermille",
     {{"A", 1, 1000, 0}},
     [](Rec_TestFatt2v& t) {
       // The charge follows the amount: 2 per thousand of 1000 is 2.
       BolliAutomatici = true;
       BolliPermille = 2;
       BolliFraseChiave = QStringLiteral("bollo");
       t.RISPOSTE3[1] = QStringLiteral("bollo virtuale");
     },
     0,
     0,
     1002,
     1002},
    {"BolloPerScadenzaNelleSpese",
     {{"A", 1, 100, 0}},
     [](Rec_TestFatt2v& t) {
       // One charge for each of the three due dates, 3 * 2 = 6. Counted among the expenses, it
       // becomes taxable at the rate in IVAVARIE, 1.32 of VAT, while the goods stay in the 100 not
       // subject.
       BolliAutomatici = true;
       BolliSpesaAggiuntiva = 2;
       BolliPerScadenza = true;
       BolliConSpese = true;
       BolliFraseChiave = QStringLiteral("bollo");
       t.RISPOSTE3[1] = QStringLiteral("bollo");
       t.sScadDoc = QStringLiteral("3|30/06/2024|31/07/2024|31/08/2024");
       t.IVAVARIE = 22;
     },
     6,
     1.32,
     100,
     107.32},
    {"CodiceCentoNonSoggetto", {{"A", 1, 50, 100}, {"B", 1, 100, 22}}, nulla, 100, 22, 50, 172},
    {"Ritenuta20",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) { t.PercRitAcc = 20; },
     1000,
     220,
     0,
     1020,
     0,
     200},
    {"RitenutaFissaNegativa",
     {{"A", 1, 300, 22}},
     [](Rec_TestFatt2v& t) { t.PercRitAcc = -50; },
     300,
     66,
     0,
     316,
     0,
     50},
    {"RitenutaSuPercImponibile",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // Only half of the taxable amount bears the withholding: 1000 * 50 % * 20 % = 100, so the
       // total is 1220 - 100 = 1120.
       RitenutaSuPercImponibile = true;
       t.PercRitAcc = 20;
       t.PercImpRit = 50;
     },
     1000,
     220,
     0,
     1120,
     0,
     100},
    {"RitenutaCodiceEsente",
     {{"A", 1, 1000, 22}, {"B", 1, 100, 222}},
     [](Rec_TestFatt2v& t) { t.PercRitAcc = 20; },
     1100,
     242,
     0,
     1142,
     0,
     200},
    {"RitenutaEscludeCodiciNegativi",
     {{"A", 1, 1000, 22}, {"B", 1, 100, -1}},
     [](Rec_TestFatt2v& t) {
       // The row with code -1 counts in the taxable total and bears no VAT. With the setting off
       // it also leaves the withholding base, so 20 % is taken on 1000 and not on 1100.
       RitenutaSuIvaNegativa = false;
       t.PercRitAcc = 20;
     },
     1100,
     220,
     0,
     1120,
     0,
     200},
    {"CassaProfessionale",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // With type 1 the contribution of 40 is taxed but stays out of the withholding base: 1040 +
       // 228.80 - 200 = 1068.80.
       t.TpContributi_123 = 1;
       t.PercContrb3 = 4;
       t.IvaContrb3 = 22;
       t.PercRitAcc = 20;
     },
     1040,
     228.80,
     0,
     1068.80,
     0,
     200,
     40},
    {"ContributoInpsSoggettoARitenuta",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // With type 2 the contribution enters the withholding base: 20 % of 1040 is 208, against
       // 200 for type 1 on the same figures.
       t.TpContributi_123 = 2;
       t.PercContrb3 = 4;
       t.IvaContrb3 = 22;
       t.PercRitAcc = 20;
     },
     1040,
     228.80,
     0,
     1060.80,
     0,
     208,
     40},
    {"EnasarcoDetratto",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // The negative percentage makes this a deduction. The 85 comes off the total, 1220 - 85 =
       // 1135, without touching the taxable amount or the VAT, and is stored as a positive
       // contribution.
       t.TpContributi_123 = 3;
       t.PercContrb3 = -8.5f;
     },
     1000,
     220,
     0,
     1135,
     0,
     0,
     85},
    {"ContributoEsenteCodice300",
     {{"A", 1, 1000, 22}, {"B", 1, 200, 310}},
     [](Rec_TestFatt2v& t) {
       // The row with code 310 is taxed at 10 % but bears no contribution: 4 % is taken on 1000,
       // not on 1200. The VAT is 220 + 20 + 8.80 = 248.80.
       t.PercContrb3 = 4;
       t.IvaContrb3 = 22;
     },
     1240,
     248.80,
     0,
     1488.80,
     0,
     0,
     40},
    {"ContributoSenzaGestioneRitenuta",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // With withholding handling off, both percentages are ignored even though the header holds
       // them.
       GestioneRitenuta = false;
       t.PercContrb3 = 4;
       t.PercRitAcc = 20;
     },
     1000,
     220,
     0,
     1220},
    {"SplitPayment",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) { t.SplitPaymentOk = true; },
     1000,
     220,
     0,
     1000},
    {"ArrotondamentoMezzoCentesimoIva", {{"A", 1, 12.45, 10}}, nulla, 12.45, 1.25, 0, 13.70},
    {"ArrotondamentoMezzoCentesimoRiga", {{"A", 3, 3.35, 0, 10}}, nulla, 0, 0, 9.05, 9.05, 1.01},
    {"AccontoInNegativo", {{"A", 1, 1000, 22}, {"Acconto", -1, 200, 22}}, nulla, 800, 176, 0, 976},
    {"PrezziIvaCompresa",
     {{"A", 1, 122, 22}},
     [](Rec_TestFatt2v&) { PrezziIvaCompresaOk = true; },
     100,
     22,
     0,
     122},
    {"OmaggioPrima2019TolteDallImponibile",
     {{"A", 1, 100, 22}, {"Omaggio campione", 1, 50, 22}},
     [](Rec_TestFatt2v& t) {
       // In 2018 the gift of 50 leaves the taxable total but its VAT is still charged: 100 + 22 +
       // 11 = 133. The next case has the same rows in 2024, where the gift stays in the taxable
       // total.
       OmaggiOk = true;
       t.DAA = 2018;
     },
     100,
     33,
     0,
     133},
    {"OmaggioDal2019",
     {{"A", 1, 100, 22}, {"Omaggio campione", 1, 50, 22}},
     [](Rec_TestFatt2v&) { OmaggiOk = true; },
     150,
     33,
     0,
     183},
    {"ArrotondamentoTotaleDocumento",
     {{"A", 1, 100, 22}},
     [](Rec_TestFatt2v& t) { t.ArrotTotDoc = -0.5f; },
     100,
     22,
     0,
     121.50},
    {"ArrotondamentoImponibileLinea",
     {{"A", 1, 100, 22}},
     [](Rec_TestFatt2v& t) { t.ArrotVentIva[1] = 0.5f; },
     100.5,
     22.11,
     0,
     122.61},
    {"CentesimoTipo3Su12199",
     {{"A", 1, 99.99, 22}},
     [](Rec_TestFatt2v& t) { t.TpBloccaTot = 3; },
     99.99,
     22.01,
     0,
     122.00},
    {"CentesimoTipo3Su12198",
     {{"A", 1, 99.98, 22}},
     [](Rec_TestFatt2v& t) { t.TpBloccaTot = 3; },
     99.98,
     22.00,
     0,
     121.98},
    {"CentesimoTipo2Sempre",
     {{"A", 1, 100, 22}},
     [](Rec_TestFatt2v& t) { t.TpBloccaTot = 2; },
     100,
     22.01,
     0,
     122.01},
    {"TotaliBloccati",
     {{"A", 1, 100, 22}},
     [](Rec_TestFatt2v& t) {
       // These figures deliberately disagree with the row, which would give 100, 22 and 122, so
       // any recalculation would show.
       t.TpBloccaTot = 1;
       t.TOT_IMPONIBILE = 7;
       t.TOT_IMPOSTA = 1;
       t.TOT_FATTURA = 8;
     },
     7,
     1,
     0,
     8},
    {"ScontoForfettario2015",
     {{"A", 1, 1000, 0}},
     [](Rec_TestFatt2v& t) {
       // The flat discount is an amount, 50 off 1000. It applies to this 2015 document, while the
       // last case of the table shows it ignored in 2024.
       t.DAA = 2015;
       t.ScontoForf3 = 50;
     },
     0,
     0,
     950,
     950,
     50},
    {"ScontoForfettario2015ConIva",
     {{"A", 1, 1000, 22}},
     [](Rec_TestFatt2v& t) {
       // Here the 50 includes VAT: 50 / 1.22 = 40.98 comes off the taxable amount, leaving 959.02
       // with 210.98 of VAT, and the total drops by exactly 50, from 1220 to 1170.
       t.DAA = 2015;
       t.ScontoForf3 = 50;
     },
     959.02,
     210.98,
     0,
     1170,
     40.98},
    {"ScontoForfettarioIgnoratoDal2016",
     {{"A", 1, 1000, 0}},
     [](Rec_TestFatt2v& t) { t.ScontoForf3 = 50; },
     0,
     0,
     1000,
     1000},
};

// The steps of the loop have a fixed order: the reset would wipe rows and header fields set before
// it, and the preparation must come before the calculation that reads it.
TEST_F(TotaliDocumento, WorkedExamples) {
  for (const CasoTotali& caso : CasiTotali) {
    SCOPED_TRACE(caso.nome);
    Azzera();
    porta().messaggi.clear();
    Righe(caso.righe);
    caso.prepara(T());
    CalcolaTotali();
    // The tolerance is far below a cent, so it absorbs floating-point noise but still fails on a
    // rounding that is one cent off.
    EXPECT_NEAR(T().TOT_IMPONIBILE, caso.imponibile, 0.0001);
    EXPECT_NEAR(T().TOT_IMPOSTA, caso.imposta, 0.0001);
    EXPECT_NEAR(T().TOT_NON_SOGG, caso.nonSoggetto, 0.0001);
    EXPECT_NEAR(T().TOT_FATTURA, caso.totale, 0.0001);
    // The frozen case states only the four main totals, so the side totals are compared just for
    // the cases that are really calculated.
    if (T().TpBloccaTot != 1) {
      EXPECT_NEAR(T().TOT_SCONTOF, caso.scontiDati, 0.0001);
      EXPECT_NEAR(T().TotaleRitAcc, caso.ritenuta, 0.0001);
      EXPECT_NEAR(T().TotaleContrb, caso.contributo, 0.0001);
    }
    EXPECT_FALSE(doc.RiepilogoIvaIncompleto);
    EXPECT_TRUE(porta().messaggi.empty());
  }
}

TEST_F(TotaliDocumento, SummaryLinesAndSideTotals) {
  Righe({{"A", 2, 50, 22}, {"Gratis", 3, 0, 10}, {"B", 1, 100, 4}});
  // The share is taken on the goods left after the header discount: 200 halved is 100, so the
  // transport is 10, not 20.
  T().TrasportoDoc = 0.1;
  T().IVATRASP = 22;
  ScontiTestataSommatiOk = true;
  T().ScontoPerc1 = 50;
  CalcolaTotali();
  // Lines in the order the codes first occur; the price-0 row holds a line of 0.
  EXPECT_EQ(T().ALQ_IVA[1], 22);
  EXPECT_EQ(T().ALQ_IVA[2], 10);
  EXPECT_EQ(T().ALQ_IVA[3], 4);
  EXPECT_NEAR(T().TOTALI_IMP[1], 50 + 10, 0.0001);  // half of 100, plus 10 % of 100 transport
  EXPECT_EQ(T().TOTALI_IMP[2], 0);
  EXPECT_NEAR(T().TOTALI_IMP[3], 50, 0.0001);
  EXPECT_NEAR(T().TotTrasportoDoc, 10, 0.0001);
  EXPECT_NEAR(T().TotaleMerce, 200, 0.0001);  // goods before the header discount
  // The VAT of a line is worked out from its rate and taxable amount: 22 % of 60 is 13.20. Lines
  // count from 1, and the indexes 0 and 5 below lie outside the four lines and give 0 instead of
  // reading past them.
  EXPECT_NEAR(ImportoIvaLinea(T(), 1), 13.20, 0.0001);
  EXPECT_NEAR(ImportoIvaLinea(T(), 3), 2, 0.0001);
  EXPECT_EQ(ImportoIvaLinea(T(), 0), 0);
  EXPECT_EQ(ImportoIvaLinea(T(), 5), 0);
  EXPECT_NEAR(FattoreScontiTestata(T()), 0.5, 1e-12);
}

TEST_F(TotaliDocumento, CentAdjustmentGoesToTheLargestVatLine) {
  Righe({{"A", 1, 90.99, 22}, {"B", 1, 9, 10}});
  // Type 2 adds a cent to the VAT. The lines come to 20.02 (22 % of 90.99, rounded) and 0.90. The
  // cent goes to the first, so the lines still sum to the VAT total of 20.93.
  T().TpBloccaTot = 2;
  CalcolaTotali();
  EXPECT_NEAR(T().TOT_IMPOSTA, 20.02 + 0.90 + 0.01, 0.0001);
  EXPECT_NEAR(ImportoRiepilogoIva(T(), 1), 20.03, 0.0001);
  EXPECT_NEAR(ImportoRiepilogoIva(T(), 2), 0.90, 0.0001);
}

TEST_F(TotaliDocumento, FullHeaderDiscountLeavesFiniteTotals) {
  Righe({{"A", 1, 1000, 22}});
  ScontiTestataSommatiOk = true;
  T().ScontoPerc1 = 100;
  CalcolaTotali();
  EXPECT_EQ(T().TOT_FATTURA, 0);
  EXPECT_NEAR(T().TOT_SCONTOF, 1000, 0.0001);
  // The header factor is 0 here, so any division by it to get back the undiscounted goods would
  // give infinity or NaN. This check catches that.
  EXPECT_TRUE(std::isfinite(T().TotaleMerce));
}

TEST_F(TotaliDocumento, FrozenTotalsKeepTheWholeHeader) {
  Righe({{"A", 1, 1000, 22}});
  BolliAutomatici = true;
  BolliSpesaAggiuntiva = 2;
  BolliFraseChiave = QStringLiteral("bollo");
  T().RISPOSTE3[1] = QStringLiteral("bollo");
  T().DAA = 2015;
  T().ScontoForf3 = 50;
  T().ScontoPerc1 = 4.1;
  // Everything set above would change a live calculation: the key phrase calls for a stamp charge
  // and the year 2015 enables the flat discount. Once frozen, neither may reach the header.
  T().TpBloccaTot = 1;
  T().TOT_FATTURA = 1170;
  CalcolaTotali();
  EXPECT_EQ(T().SPEBOLLI, 0);
  EXPECT_EQ(T().ScontoPerc1, 4.1);
  EXPECT_EQ(T().TOT_FATTURA, 1170);
}

TEST_F(TotaliDocumento, FifthVatCodeBlocksSavingUntilCorrected) {
  // The summary has four lines, taken by codes 4, 5, 10 and 22 in row order. Code 21 finds no
  // room, so its 100 is left out and the taxable total is 400 instead of 500.
  Righe({{"A", 1, 100, 4},
         {"B", 1, 100, 5},
         {"C", 1, 100, 10},
         {"D", 1, 100, 22},
         {"E", 1, 100, 21}});
  CalcolaTotali();
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.front().testo.contains(QString::fromUtf8(TestoTroppeAliquoteIva)));
  // The fifth amount is missing from the taxable total: the totals are wrong.
  EXPECT_NEAR(T().TOT_IMPONIBILE, 400, 0.0001);
  EXPECT_TRUE(doc.RiepilogoIvaIncompleto);
  // The calculation has already given its own message. Clearing it makes the count below concern
  // only the refusal to save.
  porta().messaggi.clear();
  EXPECT_FALSE(TotaliDocumentoSalvabili(doc));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi.front().testo.contains(QStringLiteral("non può essere salvato")));

  // Once the rows use four codes again the totals are whole and the document may be saved.
  doc.Righe.Coda->REC.IVA3 = 22;
  // Editing a row does not touch the mark. It is the new calculation that clears it, so saving
  // stays blocked until the totals are worked out again.
  CalcolaTotali();
  EXPECT_FALSE(doc.RiepilogoIvaIncompleto);
  EXPECT_NEAR(T().TOT_IMPONIBILE, 500, 0.0001);
  EXPECT_TRUE(TotaliDocumentoSalvabili(doc));
}

TEST_F(TotaliDocumento, FifthCodeFromTransportAlsoBlocksSaving) {
  Righe({{"A", 1, 100, 4}, {"B", 1, 100, 5}, {"C", 1, 100, 10}, {"D", 1, 100, 22}});
  // The rows alone fill the four lines without trouble. It is the transport, with a code that no
  // row uses, that needs a fifth.
  T().TrasportoDoc = 20;
  T().IVATRASP = 21;
  CalcolaTotali();
  EXPECT_TRUE(doc.RiepilogoIvaIncompleto);
  EXPECT_FALSE(TotaliDocumentoSalvabili(doc));
}

// Totals are worked out on the document they are given: two documents computed one after
// the other keep their own totals and their own incomplete-summary mark, and the editor's
// current document is not touched.
TEST_F(TotaliDocumento, DocumentsComputedApartKeepTheirOwnTotals) {
  // Gives the editor's document recognisable contents, one row, a total of 7 and the mark off, so
  // that a calculation writing to the globals by mistake would show below.
  DocumentoAttivo().Righe.Accoda(Rec_DettFatt2v{});
  TestataDocAttiva.REC.TOT_FATTURA = 7;
  RiepilogoIvaIncompletoOk = false;

  Righe({{"A", 1, 100, 4}, {"B", 1, 100, 5}, {"C", 1, 100, 10}, {"D", 1, 100, 22}, {"E", 1, 1, 21}});
  // The copy needs rows of its own, because the next call to Righe frees those of doc.
  Documento cinqueAliquote = doc;
  Righe({{"A", 1, 100, 22}});
  Documento unaAliquota = doc;
  CalcolaTotaliDocumento(cinqueAliquote);
  CalcolaTotaliDocumento(unaAliquota);

  EXPECT_TRUE(cinqueAliquote.RiepilogoIvaIncompleto);
  EXPECT_NEAR(cinqueAliquote.Testata.REC.TOT_IMPONIBILE, 400, 0.0001);
  EXPECT_FALSE(unaAliquota.RiepilogoIvaIncompleto);
  EXPECT_NEAR(unaAliquota.Testata.REC.TOT_FATTURA, 122, 0.0001);
  EXPECT_EQ(TestataDocAttiva.REC.TOT_FATTURA, 7);
  EXPECT_FALSE(RiepilogoIvaIncompletoOk);
  EXPECT_EQ(DocumentoAttivo().Righe.Conta(), 1);
  porta().messaggi.clear();
  // Without an argument the check looks at the editor's document, which can be saved, even though
  // the first of the two calculated documents cannot.
  EXPECT_TRUE(TotaliDocumentoSalvabili());
  EXPECT_FALSE(TotaliDocumentoSalvabili(cinqueAliquote));
}

TEST_F(TotaliDocumento, CreditNoteWithNegativeAmountsIsWarned) {
  struct Caso {
    const char* nome;
    int tipo;
    bool notaCredito;
    double quantita;
    const char* avviso;  // nullptr: no warning
  };
  // The warning needs both the credit-note mark and a negative amount, so the last two rows each
  // lack one of them. The same mark on a delivery note makes it a return, with its own wording.
  const Caso casi[] = {
      {"NotaCreditoNegativa", TipoDocFattura, true, -1, "Nelle Note di Credito"},
      {"NotaCreditoAcquistoNegativa", TipoDocFatturaAcquisto, true, -1, "Nelle Note di Credito"},
      {"ResoNegativo", TipoDocDdt, true, -1, "Nei DdT di Reso"},
      {"NotaCreditoPositiva", TipoDocFattura, true, 1, nullptr},
      {"FatturaNegativa", TipoDocFattura, false, -1, nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    doc.Tipo = c.tipo;
    T().NotaCreditoOk = c.notaCredito;
    Righe({{"A", c.quantita, 10, 22}});
    // The document is not reset between cases, so without this call the header would still hold
    // the totals of the case before.
    CalcolaTotali();
    ControllaImportiNegativi(doc);
    if (c.avviso == nullptr) {
      EXPECT_TRUE(porta().messaggi.empty());
    } else {
      ASSERT_EQ(porta().messaggi.size(), 1u);
      EXPECT_TRUE(porta().messaggi.front().testo.contains(QString::fromUtf8(c.avviso)));
    }
  }
}

TEST(CodiciIva, OrdinaryCodes) {
  struct Caso {
    double codice;
    bool suNegativi;
    bool atteso;
  };
  // Code -1 is tried both ways: it is ordinary only while withholding on negative codes is on.
  // Code 222 is not ordinary, which is why its row bears no withholding in the totals table.
  const Caso casi[] = {{22, true, true},   {0, true, false}, {222, true, false}, {310, true, true},
                       {410, true, false}, {-1, true, true}, {-1, false, false}, {100, true, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    RitenutaSuIvaNegativa = c.suNegativi;
    EXPECT_EQ(CodiceIvaOrdinario(c.codice), c.atteso);
  }
}

// --- Discount chains.

class CateneSconti : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoPerc = 14;
  }
};

TEST_F(CateneSconti, ReadChains) {
  struct Caso {
    const char* testo;
    double primo;
    int secondo;
    int terzo;
  };
  // Up to three pieces are kept apart, the second and third rounded to whole numbers: 5,4 becomes
  // 5 and 2,6 becomes 3. A longer chain is folded into one equivalent discount in the first place,
  // and the other two are set to 0.
  const Caso casi[] = {
      {"", 0, 0, 0},
      {"10", 10, 0, 0},
      {"20%", 20, 0, 0},
      {"10+5", 10, 5, 0},
      {"10+5+2", 10, 5, 2},
      {"12,5+5,4+2,6", 12.5, 5, 3},
      {"10+5+2+3", 100 * (1 - 0.9 * 0.95 * 0.98 * 0.97), 0, 0},
      {"10+5+2+3+10", 100 * (1 - 0.9 * 0.95 * 0.98 * 0.97 * 0.9), 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    // Starting from -1 shows up a result that the function fails to write, which a starting 0
    // would hide in the cases that expect 0.
    double primo = -1;
    int secondo = -1;
    int terzo = -1;
    LeggiScontiComposti(QString::fromUtf8(c.testo), QStringLiteral("Riga 1"), primo, secondo,
                        terzo);
    EXPECT_NEAR(primo, c.primo, 1e-9);
    EXPECT_EQ(secondo, c.secondo);
    EXPECT_EQ(terzo, c.terzo);
  }
  EXPECT_TRUE(porta().messaggi.empty());
  double primo = 0;
  int secondo = 0;
  int terzo = 0;
  LeggiScontiComposti(QStringLiteral("10+5+2+3"), QString(), primo, secondo, terzo);
  // The same folding against a plain figure: 0.9 * 0.95 * 0.98 * 0.97 leaves 0.8128, a discount of
  // about 18.72 %.
  EXPECT_NEAR(primo, 18.72, 0.005);
}

TEST_F(CateneSconti, BadPieceIsReportedAndSkipped) {
  double primo = 0;
  int secondo = 0;
  int terzo = 0;
  LeggiScontiComposti(QStringLiteral("10+xx+3"), QStringLiteral("Articolo A"), primo, secondo,
                      terzo);
  EXPECT_EQ(primo, 10);
  EXPECT_EQ(secondo, 0);
  // The bad piece counts as 0 but keeps its place, so the 3 stays the third discount and does not
  // move up to second.
  EXPECT_EQ(terzo, 3);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi.front().testo.contains(QStringLiteral("Articolo A ha lo sconto errato")));
}

TEST_F(CateneSconti, FactorsAndTexts) {
  // A factor is the part of the price that is left, 0.855 for 10+5, so no discount is 1.0 and not
  // 0.
  EXPECT_DOUBLE_EQ(FattoreSconti(10, 5, 0), 0.9 * 0.95);
  EXPECT_EQ(FattoreScontoTesto(QString()), 1.0);
  EXPECT_DOUBLE_EQ(FattoreScontoTesto(QStringLiteral("10+5")), 0.9 * 0.95);
  EXPECT_EQ(ScontoEquivalente(QStringLiteral(" ")), QStringLiteral("0.0"));
  EXPECT_EQ(ScontoEquivalente(QStringLiteral("10+10")), QStringLiteral("19"));

  struct Testo {
    double primo;
    int secondo;
    int terzo;
    const char* atteso;
  };
  // The text stops at the first zero discount: 10, 0, 2 is written "10" and 0, 5, 2 is empty, so
  // later discounts do not appear after a gap.
  const Testo testi[] = {{0, 5, 2, ""},        {10, 0, 0, "10"},     {10, 5, 0, "10+5"},
                         {10, 5, 2, "10+5+2"}, {12.5, 0, 3, "12,5"}, {10, 0, 2, "10"}};
  for (const Testo& t : testi) {
    SCOPED_TRACE(t.atteso);
    EXPECT_EQ(TestoSconti(t.primo, t.secondo, t.terzo), QString::fromUtf8(t.atteso));
  }
}

TEST_F(CateneSconti, SplitIntoChain) {
  struct Caso {
    const char* nome;
    bool soloInteri;
    double p;
    const char* atteso;
  };
  // The reverse of reading a chain: 14.5 % is 1 - 0.9 * 0.95, so it splits into "10+5". With the
  // flag on, 12.5 stays a single piece, decimals included.
  const Caso casi[] = {
      {"Zero", false, 0, ""},
      {"Intero", false, 10, "10"},
      {"SoloInteri", true, 12.5, "12,5"},
      {"Esatto10Piu5", false, 14.5, "10+5"},
      {"Esatto10Piu5Piu2", false, 100 * (1 - 0.9 * 0.95 * 0.98), "10+5+2"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ScomponiSconto(c.soloInteri, c.p), QString::fromUtf8(c.atteso));
  }
  // Not a chain of whole discounts: the chain found is close to the percentage.
  const QString catena = ScomponiSconto(false, 12.345);
  EXPECT_FALSE(catena.isEmpty());
  // The exact chain is left open. It is turned back into a percentage, which must come within 0.01
  // of the one asked for.
  EXPECT_NEAR((1 - FattoreScontoTesto(catena)) * 100, 12.345, 0.01);
}

// --- VAT table.

TEST(TabellaIva, NatureAndDescriptionFromComment) {
  struct Caso {
    const char* commento;
    bool codiciNatura;
    const char* natura;
    const char* descrizione;
  };
  // A code in brackets is read whatever the setting and is cut from the description, inner spaces
  // included. A bare code at the start counts only with the setting on and stays in the
  // description. "N8" and "Nazionale" show that a leading N is not enough.
  const Caso casi[] = {
      {"Esente art.10 [N4]", true, "N4", "Esente art.10"},
      {"[ N2.2 ] Non soggetta", false, "N2.2", "Non soggetta"},
      {"N3 non imponibile", true, "N3", "N3 non imponibile"},
      {"N3 non imponibile", false, "", "N3 non imponibile"},
      {"N8 altro", true, "", "N8 altro"},
      {"Nazionale", true, "", "Nazionale"},
      {"Aliquota ordinaria", true, "", "Aliquota ordinaria"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.commento);
    CodiciNaturaFeOk = c.codiciNatura;
    QString natura;
    QString descrizione;
    SeparaNaturaIva(QString::fromUtf8(c.commento), natura, descrizione);
    EXPECT_EQ(natura, QString::fromUtf8(c.natura));
    EXPECT_EQ(descrizione, QString::fromUtf8(c.descrizione));
  }
}

TEST(TabellaIva, RateTextsWithoutTable) {
  ArchivioArticoli = nullptr;
  // The cache outlives a single test, so it is emptied to keep rates found earlier from answering
  // in place of the missing table.
  AzzeraCacheAliquotaIva();
  EXPECT_EQ(CodiceNaturaIva(222), QStringLiteral("22"));
  EXPECT_EQ(TestoAliquotaIva(22), QStringLiteral("22%"));
  // Without a table the rate is what remains after the hundreds: 310 gives 10, just as 222 gives
  // "22" above. There is no description to fall back on, so that text is empty.
  EXPECT_EQ(ValoreAliquotaIva(310), 10);
  EXPECT_EQ(DescrizioneAliquotaIva(0), QString());
}

}  // namespace
}  // namespace qo
