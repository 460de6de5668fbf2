// The fiscal receipt as data: receipt prices, departments, department totals, descriptions for
// the register, the summary and totals, the loyalty block, the register log and the dispatch
// by dialect. Every expected value is worked out by hand.

#include "retail/register/receipt.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/system_settings.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_completion.h"
#include "retail/sale/sale_state.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Builds a row that belongs to no list yet; fields that are not parameters keep the defaults of
// ARTC. Only the first discount is a double, so a broken percentage such as 12.5 has to be passed
// in sconto1: in the other two it would lose its decimals.
ARTC Riga(const QString& descrizione, double quantita, double prezzo, double iva,
          double sconto1 = 0, int sconto2 = 0, int sconto3 = 0) {
  ARTC r;
  r.REC.DSCR = descrizione;
  r.REC.QTA1 = quantita;
  r.REC.PRZ = prezzo;
  r.REC.IVA3 = iva;
  r.REC.SC1 = sconto1;
  r.REC.SC2 = sconto2;
  r.REC.SC_3 = sconto3;
  return r;
}

// The receipt functions read their settings from globals, not from parameters, so SetUp gives each
// test the same start: departments 1 to 4 at VAT 22, 10, 4 and 5, and one fixed department for all
// rows. Tests then change only the settings they are about.
class ScontrinoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    PrezziIvaCompresaOk = false;
    TipoRegistratoreCassa = DialettoXonXoff;
    // 0 does not mean unlimited: with it the description test below still expects a text of 29
    // characters shortened to 20.
    CaratteriDescrizioneScontrino = 0;
    StampaScontrinoCodDesc = 0;
    ScontrinoMaiuscoloOk = false;
    // The table is used from slot 1, so that the index is the department number itself.
    IvaReparto[1] = 22;
    IvaReparto[2] = 10;
    IvaReparto[3] = 4;
    IvaReparto[4] = 5;
    // Kept different from department 1: a row with VAT 22 then shows whether its department came
    // from the VAT (1) or from the main department (2).
    RepartoPrincipale = 2;
    TipoReparto = 0;
  }
};

// The discounts are applied one after the other, not added up: 10 % and 5 % on 100 give 85.50,
// where a single 15 % would give 85.00. VAT goes on top only when the caller asks for it and the
// prices do not include it already, which is why the first three cases share one row and differ
// only in the two flags.
TEST_F(ScontrinoTest, ReceiptPriceTakesTheThreeDiscountsAndTheVat) {
  struct Caso {
    const char* nome;
    ARTC riga;
    bool aggiungiIva;
    bool ivaCompresa;
    double prezzo;
  };
  // 100 less 10 % less 5 % = 85.50; with VAT 22 % 104.31. 10 less 12.5 % = 8.75; less 10 %
  // and 20 % = 6.30; with VAT 10 % 6.93.
  const Caso casi[] = {
      {"sconti e IVA", Riga("A", 1, 100, 22, 10, 5), true, false, 104.31},
      {"senza IVA richiesta", Riga("A", 1, 100, 22, 10, 5), false, false, 85.5},
      {"prezzi IVA compresa", Riga("A", 1, 100, 22, 10, 5), true, true, 85.5},
      {"tre sconti", Riga("B", 1, 10, 10, 12.5, 10, 20), true, false, 6.93},
      {"nessuno sconto", Riga("C", 1, 3.5, 0), true, false, 3.5},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // This setting is not part of the row, so it has to be set again for each case, before the
    // price is asked for.
    PrezziIvaCompresaOk = c.ivaCompresa;
    EXPECT_NEAR(PrezzoUnitarioScontrino(c.riga, c.aggiungiIva), c.prezzo, 1e-9);
  }
}

TEST_F(ScontrinoTest, DepartmentByTheKindOfDepartment) {
  struct Caso {
    const char* nome;
    int tipo;
    int principale;
    double iva;
    int categoria;  // CodProd0..3 by the kind
    int reparto;
  };
  // Departments' VAT: 1 = 22, 2 = 10, 3 = 4, 4 = 5; the main department 2.
  const Caso casi[] = {
      {"fisso: sempre il principale", 0, 2, 22, 3, 2},
      {"IVA del reparto 1", 1, 2, 22, 0, 1},
      {"IVA del reparto 4", 1, 2, 5, 0, 4},
      {"IVA in nessun reparto", 1, 2, 21, 0, 2},
      {"IVA in nessun reparto, principale oltre 4", 1, 9, 21, 0, 4},
      {"principale sotto 1", 0, 0, 22, 0, 1},
      {"metà al pari: 4,5 -> 4", 1, 2, 4.5, 0, 3},
      {"metà al pari: 5,5 -> 6", 1, 2, 5.5, 0, 2},
      {"categoria merceologica", 2, 2, 22, 3, 3},
      {"categoria oltre 4 non limitata", 2, 2, 22, 7, 7},
      {"categoria zero: principale", 2, 2, 22, 0, 2},
      {"categoria A", 3, 2, 22, 1, 1},
      {"categoria B", 4, 2, 22, 4, 4},
      {"categoria C", 5, 2, 22, 3, 3},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TipoReparto = c.tipo;
    RepartoPrincipale = c.principale;
    ARTC r = Riga("X", 1, 1, c.iva);
    // Only the field that belongs to the kind gets the category and the others stay 0. If the
    // wrong field were read, the row would fall back to the main department 2 and cases such as
    // category A, which expects 1, would fail.
    r.REC.CodProd0 = c.tipo == 2 ? c.categoria : 0;
    r.REC.CodProd1 = c.tipo == 3 ? c.categoria : 0;
    r.REC.CodProd2 = c.tipo == 4 ? c.categoria : 0;
    r.REC.CodProd3 = c.tipo == 5 ? c.categoria : 0;
    EXPECT_EQ(RepartoRigaScontrino(r), c.reparto);
  }
}

// RaggruppaPerReparto works in place: the first rows of the list are overwritten with one total
// per department, in department order, and the rows left over are emptied but not removed. The
// order of the original rows does not matter, as the first and the third are added together here.
TEST_F(ScontrinoTest, DepartmentTotalsRewriteTheRows) {
  TipoReparto = 1;
  IvaPredefinita = 22;
  RigheDocumento righe;
  // Department 1 (VAT 22): 2 x 12.20 + 3 x 1.22 = 28.06; department 2 (VAT 10): 1 x 4.95.
  righe.Accoda(Riga("Vite", 2, 10, 22));
  // 5.00 less 10 % is 4.50, and 4.95 with VAT 10 %: the totals are made of discounted prices with
  // the VAT in them.
  righe.Accoda(Riga("Dado", 1, 5, 10, 10));
  righe.Accoda(Riga("Rondella", 3, 1, 22));
  // The result tells how many additions to the main department were needed because of a department
  // above 4; here both departments have a slot of their own.
  EXPECT_EQ(RaggruppaPerReparto(righe), 0);
  ASSERT_EQ(righe.Conta(), 3);
  const ARTC* r = righe.Testa;
  EXPECT_EQ(r->REC.DSCR, QStringLiteral("Reparto 1"));
  // A total is written as one piece at the full amount, so quantity times price still gives the
  // amount of the row.
  EXPECT_EQ(r->REC.QTA1, 1);
  EXPECT_NEAR(r->REC.PRZ, 28.06, 1e-9);
  EXPECT_NEAR(r->Importo3, 28.06, 1e-9);
  EXPECT_EQ(r->REC.IVA3, 22);
  r = r->Pasucc;
  EXPECT_EQ(r->REC.DSCR, QStringLiteral("Reparto 2"));
  EXPECT_NEAR(r->REC.PRZ, 4.95, 1e-9);
  EXPECT_EQ(r->REC.IVA3, 10);
  r = r->Pasucc;
  // Three rows but only two departments: the third row stays in the list, so code that walks the
  // list after the grouping must expect rows without description, quantity and price.
  EXPECT_TRUE(r->REC.DSCR.isEmpty());
  EXPECT_EQ(r->REC.QTA1, 0);
  EXPECT_EQ(r->REC.PRZ, 0);
  EXPECT_EQ(r->REC.IVA3, 22);
}

// A row without quantity and a row without price both come to 0, in departments 1 and 2. A
// department with a total of 0 gets no "Reparto" row, so here every row ends up empty.
TEST_F(ScontrinoTest, DepartmentTotalsAllZeroLeaveOnlyEmptyRows) {
  TipoReparto = 1;
  RigheDocumento righe;
  righe.Accoda(Riga("Nota", 0, 10, 22));
  righe.Accoda(Riga("Omaggio", 2, 0, 10));
  EXPECT_EQ(RaggruppaPerReparto(righe), 0);
  for (const ARTC& r : righe) {
    EXPECT_TRUE(r.REC.DSCR.isEmpty());
    EXPECT_EQ(r.REC.QTA1, 0);
    EXPECT_EQ(r.REC.PRZ, 0);
  }
}

// RepartoRigaScontrino lets a category above 4 through, so the grouping has to deal with it: the
// amount is added to the main department, itself held to 4 at most, and is not lost. The rows
// therefore still add up to 20.00.
TEST_F(ScontrinoTest, DepartmentAboveFourIsAddedToTheMainOne) {
  TipoReparto = 2;
  struct Caso {
    const char* nome;
    int principale;
    int repartoAtteso;
  };
  // Category 2: 10.00; category 6 has no slot: its 2 x 5.00 go to the main department.
  const Caso casi[] = {{"principale 3", 3, 3}, {"principale 9 conta come 4", 9, 4}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RepartoPrincipale = c.principale;
    RigheDocumento righe;
    // The category is set on the row that Accoda hands back, the one now in the list, because Riga
    // has no parameter for it.
    righe.Accoda(Riga("Pane", 1, 10, 0)).REC.CodProd0 = 2;
    righe.Accoda(Riga("Latte", 2, 5, 0)).REC.CodProd0 = 6;
    // The 1 comes from "Latte", category 6; "Pane" has its own slot and does not count.
    EXPECT_EQ(RaggruppaPerReparto(righe), 1);
    const ARTC* r = righe.Testa;
    EXPECT_EQ(r->REC.DSCR, QStringLiteral("Reparto 2"));
    EXPECT_NEAR(r->REC.PRZ, 10, 1e-9);
    r = r->Pasucc;
    EXPECT_EQ(r->REC.DSCR, QStringLiteral("Reparto ") + QString::number(c.repartoAtteso));
    EXPECT_NEAR(r->REC.PRZ, 10, 1e-9);
    // The row takes the VAT of the department that received the amount: 4 for department 3, 5 for
    // department 4, although the row came with VAT 0.
    EXPECT_EQ(r->REC.IVA3, IvaReparto[c.repartoAtteso]);
  }
  // RepartoPrincipale is still 9 from the last case, so the message must name the department
  // really used, 4, and not the setting.
  EXPECT_TRUE(MessaggioRepartiSommati(1).contains(QStringLiteral("reparto principale (4)")));
}

// Characters are replaced or dropped first: double quotes become single ones, a semicolon becomes
// a comma, accented letters disappear without a plain letter in their place, and runs of spaces
// shrink to one. A text still too long has its words shortened from the left, only until it fits:
// REGGIANO stays whole because the text has reached 20 by then. Below a width of 15, or when there
// is no vowel to shorten at, the text is simply cut.
TEST_F(ScontrinoTest, DescriptionCleanedForTheRegister) {
  struct Caso {
    const char* nome;
    int caratteri;
    bool maiuscolo;
    QString testo;
    QString atteso;
  };
  const Caso casi[] = {
      {"virgolette e punto e virgola", 0, false, QStringLiteral("Vite \"inox\"; 6mm"),
       QStringLiteral("Vite 'inox', 6mm")},
      {"lettere accentate tolte", 0, false, QStringLiteral("Caffè perché"),
       QStringLiteral("Caff perch")},
      {"maiuscolo", 0, true, QStringLiteral("vite inox"), QStringLiteral("VITE INOX")},
      // 29 characters into 20: FORMAGGIO -> FORM. (25), PARMIGIANO -> PARM. (20).
      {"parole abbreviate", 0, false, QStringLiteral("FORMAGGIO PARMIGIANO REGGIANO"),
       QStringLiteral("FORM. PARM. REGGIANO")},
      {"sotto 15 caratteri solo tagliata", 10, false, QStringLiteral("FORMAGGIONE GRANA"),
       QStringLiteral("FORMAGGION")},
      {"nessuna vocale: tagliata", 15, false, QStringLiteral("XYZKWRTPLMNBVCXZQ"),
       QStringLiteral("XYZKWRTPLMNBVCX")},
      {"spazi doppi", 0, false, QStringLiteral("Vite  da   legno"),
       QStringLiteral("Vite da legno")},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CaratteriDescrizioneScontrino = c.caratteri;
    ScontrinoMaiuscoloOk = c.maiuscolo;
    EXPECT_EQ(PulisciDescrizioneScontrino(c.testo), c.atteso);
  }
}

// Appends the rows in the order given, so Testa is the first and Coda the last. The expected total
// is in whole cents, 430 for 4.30, which keeps the comparison with the subtotal free of floating
// point error.
ValoriScontrino ValoriConRighe(std::initializer_list<ARTC> righe, qint64 attesoCentesimi) {
  ValoriScontrino v;
  for (const ARTC& r : righe) v.Righe.Accoda(r);
  v.TotaleAttesoCentesimi = attesoCentesimi;
  return v;
}

// Each price is rounded to cents before it is multiplied: 3 x 0.333 would be 1.00 if rounded only
// at the end, but a price of 0.33 gives 0.99. The function returns true when the subtotal differs
// from the sale's total, as 4.29 does from 4.30.
TEST_F(ScontrinoTest, SummaryRoundsAndWarnsOfAOneCentDifference) {
  // 3 x 0.333 -> price 0.33, subtotal 0.99; 1.5 x 2.00 (VAT 10 %: 2.20) = 3.30. Total 4.29.
  auto valori = [] {
    return ValoriConRighe({Riga("Gomma", 3, 0.333, 0), Riga("Matita", 1.5, 2, 10)}, 0);
  };
  // Fresh values for each call, because the preparation writes its results, Importo3 among them,
  // into the values it is given.
  ValoriScontrino v = valori();
  v.TotaleAttesoCentesimi = 430;
  EXPECT_TRUE(PreparaRiepilogoScontrino(v));
  EXPECT_EQ(v.Subtotale, QStringLiteral("4,29"));
  EXPECT_EQ(v.Totale, QStringLiteral("4,29"));
  EXPECT_NEAR(v.Righe.Testa->Importo3, 0.33, 1e-9);
  EXPECT_NEAR(v.Righe.Coda->Importo3, 2.2, 1e-9);
  EXPECT_NEAR(v.QuantitaTotale, 4.5, 1e-9);
  EXPECT_EQ(v.DidascaliaRiepilogo, QStringLiteral(" Quantità totale 4,50 "));

  v = valori();
  v.TotaleAttesoCentesimi = 429;
  EXPECT_FALSE(PreparaRiepilogoScontrino(v));

  v = valori();
  v.TotaleAttesoCentesimi = 430;
  // Department rows already carry the VAT in their price, so adding it again would count it twice.
  // Without it the same rows give 0.99 + 1.5 x 2.00 = 3.99.
  v.SoloTotaleReparto = true;  // no comparison, no VAT added, the plain caption
  EXPECT_FALSE(PreparaRiepilogoScontrino(v));
  EXPECT_EQ(v.Subtotale, QStringLiteral("3,99"));
  EXPECT_EQ(v.DidascaliaRiepilogo, QStringLiteral(" Riepilogo "));

  v = valori();
  // The expected total is 0 here against a subtotal of 4.29, and still no difference is reported
  // for this kind of call.
  v.Chiamata = ChiamataChiusura;
  EXPECT_FALSE(PreparaRiepilogoScontrino(v));
}

// The rows of a return keep positive quantities; the sign is turned in the totals. The sale's
// total must be negative as well, -1000 cents, or the comparison with -10.00 would report a
// difference.
TEST_F(ScontrinoTest, ReturnTurnsTheTotalsNegative) {
  ValoriScontrino v = ValoriConRighe({Riga("Vite", 2, 5, 0)}, -1000);
  v.Reso = true;
  EXPECT_FALSE(PreparaRiepilogoScontrino(v));
  EXPECT_EQ(v.Subtotale, QStringLiteral("-10,00"));
  EXPECT_NEAR(v.QuantitaTotale, -2, 1e-9);
}

// Totale is 100 - 10 = 90, and Resto is the payments in use less Totale: 50 + 50 - 90 = 10. The
// 7.00 in the third payment does not count, since only two are in use. FattoreBuono, a global, is
// the share of the subtotal left to pay, 90 / 100.
TEST_F(ScontrinoTest, TotalsChangeAndVoucherFactor) {
  ValoriScontrino v;
  v.Subtotale = QStringLiteral("100,00");
  v.Abbuono = QStringLiteral("10,00");
  v.Pagamento = {QStringLiteral("50,00"), QStringLiteral("50,00"), QStringLiteral("7,00")};
  v.NumeroPagamenti = 2;
  CalcolaTotaliScontrino(v);
  EXPECT_EQ(v.Totale, QStringLiteral("90,00"));
  EXPECT_NEAR(v.TotalePagamenti, 100, 1e-9);
  EXPECT_NEAR(v.ValoreAbbuono, 10, 1e-9);
  EXPECT_EQ(v.Resto, QStringLiteral("10,00"));
  EXPECT_NEAR(FattoreBuono, 0.9, 1e-12);

  v.NumeroPagamenti = 1;  // payment 2 no longer counts
  CalcolaTotaliScontrino(v);
  // 50 - 90: a negative Resto is the amount still to be paid.
  EXPECT_EQ(v.Resto, QStringLiteral("-40,00"));

  // With nothing paid Resto is blank and not -90,00, and it is blank again when the payment is
  // exact. An empty Resto therefore does not tell whether the receipt has been paid.
  v.Pagamento = {};
  CalcolaTotaliScontrino(v);
  EXPECT_TRUE(v.Resto.isEmpty());

  v.Pagamento[0] = QStringLiteral("90,00");  // exact: Resto blank
  CalcolaTotaliScontrino(v);
  EXPECT_TRUE(v.Resto.isEmpty());

  // Without a subtotal there is nothing to divide by, so the factor must fall back to 1.
  v.Subtotale.clear();
  v.Abbuono.clear();
  CalcolaTotaliScontrino(v);
  EXPECT_EQ(FattoreBuono, 1.0);
}

// The second argument tells where the last click was: true for a payment, false for anything else,
// such as Abbuono. It decides whether the last payment in use is filled with what is missing or
// the rebate is first set again from the voucher.
TEST_F(ScontrinoTest, EqualsFillsTheCurrentPayment) {
  ValoriScontrino v;
  v.Subtotale = QStringLiteral("90,00");
  CalcolaTotaliScontrino(v);
  SaldaPagamentoScontrino(v, false);  // one payment, no Resto: the Totale
  EXPECT_EQ(v.Pagamento[0], QStringLiteral("90,00"));
  EXPECT_TRUE(v.Resto.isEmpty());

  v.Pagamento[0] = QStringLiteral("50,00");
  v.Pagamento[1] = QStringLiteral("5,00");
  v.NumeroPagamenti = 2;
  SaldaPagamentoScontrino(v, true);  // payment 2 cleared, then |50 - 90| = 40
  EXPECT_EQ(v.Pagamento[1], QStringLiteral("40,00"));
  EXPECT_TRUE(v.Resto.isEmpty());
  EXPECT_EQ(v.Pagamento[0], QStringLiteral("50,00"));

  // The last click in Abbuono: it goes back to the chosen voucher's 5.00, and the one payment
  // takes the Totale, 85.00.
  PuntiFedeltaOk = true;
  BuonoValore1 = 5;
  // Starts again from empty values, so the two payments above do not take part in the new total.
  v = ValoriScontrino();
  v.BuonoScelto = 1;
  v.Subtotale = QStringLiteral("90,00");
  v.Abbuono = QStringLiteral("7,00");
  SaldaPagamentoScontrino(v, false);
  EXPECT_EQ(v.Abbuono, QStringLiteral("5,00"));
  EXPECT_EQ(v.Totale, QStringLiteral("85,00"));
  EXPECT_EQ(v.Pagamento[0], QStringLiteral("85,00"));
  // The factor follows the 5.00 of the voucher and not the 7.00 typed before it: 85 / 90, about
  // 0.944.
  EXPECT_NEAR(FattoreBuono, 1 - 5.0 / 90.0, 1e-12);
}

// The code is sent only if its field is shown, it is not blank and an electronic payment lies
// within NumeroPagamenti. TipoPagamento counts from 0, so the 2 at index 1 belongs to payment 2
// and has no effect until two payments are in use.
TEST_F(ScontrinoTest, LotteryNeedsAnElectronicPaymentInUse) {
  ValoriScontrino v;
  v.LotteriaVisibile = true;
  v.CodiceLotteria = QStringLiteral("ABCD1234");
  v.TipoPagamento = {0, 2, 0};
  EXPECT_FALSE(LotteriaDaInviare(v));  // "Bancomat" is payment 2, not in use
  v.NumeroPagamenti = 2;
  EXPECT_TRUE(LotteriaDaInviare(v));
  v.LotteriaVisibile = false;
  EXPECT_FALSE(LotteriaDaInviare(v));
  v.LotteriaVisibile = true;
  v.CodiceLotteria = QStringLiteral("   ");
  EXPECT_FALSE(LotteriaDaInviare(v));
}

TEST_F(ScontrinoTest, TaxCodeBlock) {
  ValoriScontrino v;
  v.CodiceFiscale = QStringLiteral("RSSMRA80A01H501U");
  EXPECT_EQ(RigheCodiceFiscaleScontrino(v, 3),
            (QStringList{"***", "  Codice Fiscale Cliente", "    RSSMRA80A01H501U", "***"}));
  // When the printing is off, or the code is only spaces, the whole block disappears, frame lines
  // included.
  v.StampaCodiceFiscale = false;
  EXPECT_TRUE(RigheCodiceFiscaleScontrino(v, 3).isEmpty());
  v.StampaCodiceFiscale = true;
  v.CodiceFiscale = QStringLiteral(" ");
  EXPECT_TRUE(RigheCodiceFiscaleScontrino(v, 3).isEmpty());
}

// Pads the value alone to 32 characters, with the label not counted, so the expected lines are
// longer than 32. A value that is already longer would come back uncut.
QString V(const char* testo) {
  return QString::fromUtf8(testo).rightJustified(32, u' ');
}

// 35.00 earns 1 point for the first 10 euro and 2 for the other 25 (2.5 steps, whole points only),
// so 120 becomes 123. The customer's name is cut at 32 characters.
TEST_F(ScontrinoTest, LoyaltyBlockLines) {
  // 1 point at 10 euro, then 1 every 10 euro, whole points: 35.00 earns 3.
  PuntiFedeltaOk = true;
  PuntiInteriOk = true;
  CodFormatoPunti = 0;
  SogliaImportoPunti = 10;
  SogliaPunti = 1;
  PassoImportoPunti = 10;
  PassoPunti = 1;
  BuonoPunti1 = 100;
  BuonoValore1 = 5;
  PuntiCliente = 120;
  NomeClientePunti = QStringLiteral("ROSSI MARIO DI GIOVANNI BATTISTA DA ROMA");
  ValoriScontrino v;
  v.ClienteTessera = true;
  v.CodiceFiscale = QStringLiteral("RSSMRA80A01H501U");
  v.Totale = QStringLiteral("35,00");
  const QString stelle = QStringLiteral("* * * * * * * * * * * * * *");
  EXPECT_EQ(RigheBloccoPuntiScontrino(v),
            (QStringList{"*", stelle, "ROSSI MARIO DI GIOVANNI BATTISTA", "    RSSMRA80A01H501U",
                         "SALDO PRECEDENTE " + V("120"), "PUNTI SCONTRINO " + V("3"),
                         "PUNTI TOTALI " + V("123"), stelle, "*"}));

  // Using the voucher adds a line with its 100 points taken off and turns the closing line from
  // total into remaining points: 120 + 3 - 100 = 23. The customer field goes between the tax code
  // and the points.
  v.BuonoScelto = 1;
  CampoClienteScontrinoOk = true;
  v.TestoCampoCliente = QStringLiteral("Tessera 42");
  EXPECT_EQ(
      RigheBloccoPuntiScontrino(v),
      (QStringList{"*", stelle, "ROSSI MARIO DI GIOVANNI BATTISTA", "    RSSMRA80A01H501U",
                   "Tessera 42", "SALDO PRECEDENTE " + V("120"), "PUNTI SCONTRINO " + V("3"),
                   "PUNTI UTILIZZATI " + V("-100"), "PUNTI RIMANENTI " + V("23"), stelle, "*"}));

  struct Caso {
    const char* nome;
    bool tessera;
    double punti;
    QString codice;
    QString totale;
  };
  // Each case breaks one condition and sets all four values, so nothing is left over from the case
  // before. In the last one 5.00 stays below the 10 euro threshold and earns nothing, and with no
  // earlier points there is nothing to print.
  const Caso nessuno[] = {
      {"nessun cliente con tessera", false, 120, "RSSMRA80A01H501U", "35,00"},
      {"punti negativi", true, -1, "RSSMRA80A01H501U", "35,00"},
      {"codice vuoto", true, 120, " ", "35,00"},
      {"nessun punto prima ne' ora", true, 0, "RSSMRA80A01H501U", "5,00"},
  };
  for (const Caso& c : nessuno) {
    SCOPED_TRACE(c.nome);
    v.ClienteTessera = c.tessera;
    PuntiCliente = c.punti;
    v.CodiceFiscale = c.codice;
    v.Totale = c.totale;
    EXPECT_TRUE(RigheBloccoPuntiScontrino(v).isEmpty());
  }
  PuntiFedeltaOk = false;
  v.ClienteTessera = true;
  PuntiCliente = 120;
  v.CodiceFiscale = QStringLiteral("X");
  EXPECT_TRUE(RigheBloccoPuntiScontrino(v).isEmpty());
}

// There is one log for each month, with the month not padded to two digits. A block is a heading
// line, the commands and three empty lines, so two commands give 6 lines and one gives 5; the
// second call must add to the file and not replace it.
TEST_F(ScontrinoTest, RegisterLogBlocksAreAppended) {
  AnnoLavoro = 2024;
  MeseLavoro = 3;
  const QString nome = NomeFileLogRegCassa();
  EXPECT_TRUE(nome.endsWith(QStringLiteral("/LogRegCassa_2024_3.dat")));
  EXPECT_EQ(QFileInfo(nome).absolutePath(),
            QFileInfo(PercorsoFileSys(QStringLiteral("x"))).absolutePath());
  AccodaLogRegistratore({QStringLiteral("1000H1R"), QStringLiteral("\"Caffè\"")});
  AccodaLogRegistratore({QStringLiteral("1T")});
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Splitting at the line feed alone leaves the carriage return on each line, so the comparisons
  // below check the line ends too.
  const QList<QByteArray> righe = f.readAll().split('\n');
  ASSERT_EQ(righe.size(), 12);  // 6 + 5 lines, then the end of the last one
  EXPECT_TRUE(righe[0].contains(" -> "));
  EXPECT_EQ(righe[1], "1000H1R\r");
  EXPECT_EQ(righe[2], "\"Caff\xE8\"\r");  // Windows-1252
  EXPECT_EQ(righe[3], "\r");
  EXPECT_EQ(righe[4], "\r");
  EXPECT_EQ(righe[5], "\r");
  EXPECT_TRUE(righe[6].contains(" -> "));
  EXPECT_EQ(righe[7], "1T\r");
  EXPECT_EQ(righe[10], "\r");
  EXPECT_EQ(righe[11], "");
}

// The log is a side product of the printing: when it cannot be opened, the call must come back
// without a message to the cashier. Each message that was shown is turned into a failure with its
// text.
TEST_F(ScontrinoTest, RegisterLogThatCannotBeWrittenIsSkipped) {
  AnnoLavoro = 2024;
  MeseLavoro = 11;
  ASSERT_TRUE(QDir().mkpath(NomeFileLogRegCassa()));  // a folder where the log should be
  AccodaLogRegistratore({QStringLiteral("1T")});
  EXPECT_TRUE(QFileInfo(NomeFileLogRegCassa()).isDir());
  for (const auto& m : porta().messaggi) ADD_FAILURE() << m.testo.toStdString();
}

TEST_F(ScontrinoTest, SendingDefaultsPaymentOneAndDispatchesByDialect) {
  struct Caso {
    int dialetto;
    QString codici;  // the dialect's payment codes put in place of a short list
  };
  const Caso casi[] = {{DialettoWinEcrCom, "1|5|6|3|2|4|"},
                       {DialettoElaExecute, "1|3|3|2|4|5|"},
                       {DialettoRch, "1|4|6|3|2|5|"},
                       {DialettoMicrelec, "1|5|5|0|2|3|"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.dialetto);
    TipoRegistratoreCassa = c.dialetto;
    // Sending overwrites this global, so the short list has to be put back for each dialect.
    CodiciPagamentoCassa = QStringLiteral("1|2|");
    ValoriScontrino v;
    v.Totale = QStringLiteral("12,50");
    InviaScontrino(v);
    // No payment was filled in, so the whole Totale is taken as payment 1 before the dispatch.
    EXPECT_EQ(v.Pagamento[0], QStringLiteral("12,50"));
    EXPECT_EQ(CodiciPagamentoCassa, c.codici);
  }
  // A list of the person's own is kept; a dialect the program does not know sends nothing.
  TipoRegistratoreCassa = 0;
  // Six codes, as many as the lists of the dialects above have, so this one is not replaced. The
  // 20.00 already in payment 1 is kept as well, although it differs from Totale.
  CodiciPagamentoCassa = QStringLiteral("2|3|4|5|6|1|");
  ValoriScontrino v;
  v.Totale = QStringLiteral("12,50");
  v.Pagamento[0] = QStringLiteral("20,00");
  EXPECT_FALSE(InviaScontrino(v));
  EXPECT_EQ(v.Pagamento[0], QStringLiteral("20,00"));
  EXPECT_EQ(CodiciPagamentoCassa, QStringLiteral("2|3|4|5|6|1|"));
}

// The values come from two sources: the Cassa settings, which are globals, and the state of the
// sale. The settings are not all alike, so a flag read from the wrong one is likely to show.
TEST_F(ScontrinoTest, ValuesFromTheSale) {
  CassaStampaCodFiscOk = false;
  CassaScaricaMagazzinoOk = true;
  CassaSoloTotaleRepartoOk = true;
  CassaTouchScreenOk = false;
  PuntiFedeltaOk = true;
  StatoVendita s;
  s.ResoOk = true;
  s.BuonoScelto = 3;
  s.AggiornaPunti = true;
  s.CodiceFiscale = QStringLiteral("TESSERA1");
  s.TestoClienteScontrino = QStringLiteral("Cliente: Rossi");
  RigheDocumento righe;
  righe.Accoda(Riga("Vite", 1, 1, 22));
  ValoriScontrino v = ValoriDaVendita(s, righe, ChiamataTouch);
  EXPECT_EQ(v.Righe, righe);
  EXPECT_EQ(v.Chiamata, ChiamataTouch);
  EXPECT_FALSE(v.StampaCodiceFiscale);
  EXPECT_TRUE(v.ScaricaMagazzino);
  EXPECT_TRUE(v.SoloTotaleReparto);
  EXPECT_FALSE(v.VisualizzaTouch);
  EXPECT_TRUE(v.Reso);
  // Needs "Agg.Punti" in the sale as well as the loyalty points switched on; the end of the test
  // takes the first away.
  EXPECT_TRUE(v.ClienteTessera);
  EXPECT_EQ(v.BuonoScelto, 3);
  EXPECT_EQ(v.TestoCampoCliente, QStringLiteral("Cliente: Rossi"));
  s.AggiornaPunti = false;  // "Agg.Punti" not ticked: no card customer
  EXPECT_FALSE(ValoriDaVendita(s, righe, ChiamataMenu).ClienteTessera);
}

}  // namespace
}  // namespace qo
