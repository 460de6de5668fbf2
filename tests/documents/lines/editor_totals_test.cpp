// The running totals of the rows editor: taxable, VAT, exempt, discounts and withholding from
// the grid with the header's costs and contributions, the partial-total rows, the two row
// commands that change the totals, the roundings, and the row that brings a fifth VAT rate.

#include "document_lines/prices/total_adjustment_window.h"
#include "document_lines/prices/total_assignment.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <vector>

namespace qo {
namespace {

class TotaliEditorTest : public test::DettaglioTest {
 protected:
  void Riga(int r, const char* quantita, const char* prezzo, const char* iva,
            const char* sconto = "") {
    G().ImpostaCella(ColDescrizione(), r, QStringLiteral("riga %1").arg(r));
    G().ImpostaCella(ColQuantita(), r, QString::fromLatin1(quantita));
    G().ImpostaCella(ColPrezzo(), r, QString::fromLatin1(prezzo));
    G().ImpostaCella(ColIva(), r, QString::fromLatin1(iva));
    G().ImpostaCella(ColSconto(), r, QString::fromLatin1(sconto));
  }
};

TEST_F(TotaliEditorTest, RowsCostsWithholdingAndContributions) {
  struct Caso {
    const char* nome;
    double trasporto;
    double percRitenuta;
    double imponibile, iva, esente, ritenuta;
  } casi[] = {
      {"trasporto in frazione", 0.05, 0, 1000 + 50, 220 + 11, 0, 0},
      {"trasporto di 0,50", 0.5, 0, 1000.5, 220.11, 0, 0},
      {"ritenuta a importo fisso", 0, -150, 1000, 220, 0, 150},
      {"ritenuta in percentuale", 0, 20, 1000, 220, 0, 200},
  };
  Riga(1, "10", "100", "22");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.TrasportoDoc = c.trasporto;
    t.IVATRASP = 22;
    t.PercRitAcc = static_cast<float>(c.percRitenuta);
    CalcolaTotaliDettaglio();
    EXPECT_NEAR(TotaliEditor.imponibile, c.imponibile, 1e-6);
    EXPECT_NEAR(TotaliEditor.iva, c.iva, 1e-6);
    EXPECT_NEAR(TotaliEditor.esente, c.esente, 1e-6);
    EXPECT_NEAR(TotaliEditor.ritenuta, c.ritenuta, 1e-6);
  }
}

TEST_F(TotaliEditorTest, VatCodesAndPricesIncludingVat) {
  Riga(1, "1", "100", "122");  // 122 taxes at 22%
  Riga(2, "1", "50", "0");     // exempt
  Riga(3, "1", "30", "-5");    // taxable without VAT
  Riga(4, "2", "10", "22", "50");
  CalcolaTotaliDettaglio();
  EXPECT_NEAR(TotaliEditor.imponibile, 100 + 30 + 10, 1e-9);
  EXPECT_NEAR(TotaliEditor.iva, 22 + 2.2, 1e-9);
  EXPECT_NEAR(TotaliEditor.esente, 50, 1e-9);
  EXPECT_NEAR(TotaliEditor.sconti, 10, 1e-9);

  PrezziIvaCompresaOk = true;
  G().Modello().Svuota(1, 1);
  Riga(1, "1", "122", "22");
  CalcolaTotaliDettaglio();
  EXPECT_NEAR(TotaliEditor.imponibile, 100, 1e-9);
  EXPECT_NEAR(TotaliEditor.iva, 22, 1e-9);
}

TEST_F(TotaliEditorTest, ContributionsTakeTheTypesRateWhenTheHeaderHasNone) {
  IvaContributi = 10;
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.PercContrb3 = 4;
  t.IvaContrb3 = 0;
  Riga(1, "1", "1000", "22");
  CalcolaTotaliDettaglio();
  EXPECT_DOUBLE_EQ(t.TotaleContrb, 40);
  EXPECT_FLOAT_EQ(t.IvaContrb3, 10);
  EXPECT_NEAR(TotaliEditor.imponibile, 1040, 1e-9);
  EXPECT_NEAR(TotaliEditor.iva, 220 + 4, 1e-9);
}

TEST_F(TotaliEditorTest, PartialRowsTakeTheRunningValues) {
  StampaParziali = true;
  CodiceParziale = QStringLiteral("PARZ");
  Riga(1, "2", "10", "22");
  Riga(2, "3", "5", "22");
  G().ImpostaCella(ColCodice(), 3, QStringLiteral("PARZQTA"));
  G().ImpostaCella(ColDescrizione(), 3, QStringLiteral("subtotale"));
  G().ImpostaCella(ColPrezzo(), 3, QStringLiteral("99"));
  Riga(4, "1", "7", "22");
  G().ImpostaCella(ColCodice(), 5, QStringLiteral("PARZ"));
  G().ImpostaCella(ColDescrizione(), 5, QStringLiteral("parziale"));
  CalcolaTotaliDettaglio();
  EXPECT_EQ(C(ColQuantita(), 3), QStringLiteral("5"));
  EXPECT_TRUE(C(ColImporto(), 3).isEmpty());
  EXPECT_TRUE(C(ColPrezzo(), 3).isEmpty());
  EXPECT_EQ(C(ColDescrizione(), 3), QStringLiteral("subtotale"));
  // The running values started again after the quantity subtotal.
  EXPECT_EQ(C(ColQuantita(), 5), QStringLiteral("1"));
  EXPECT_EQ(C(ColImporto(), 5), QStringLiteral("7,00"));

  // An empty row resets them when the type asks.
  RigaVuotaAzzeraParziale = true;
  G().Modello().Svuota(1, 1);
  Riga(1, "2", "10", "22");
  Riga(3, "1", "4", "22");
  G().ImpostaCella(ColCodice(), 4, QStringLiteral("PARZ"));
  CalcolaTotaliDettaglio();
  EXPECT_EQ(C(ColQuantita(), 4), QStringLiteral("1"));
  EXPECT_EQ(C(ColImporto(), 4), QStringLiteral("4,00"));
}

TEST_F(TotaliEditorTest, DiscountsTurnedIntoPrices) {
  AzzeraScontiRighe();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Non vi sono sconti")));
  porta().messaggi.clear();
  Riga(1, "2", "10", "22", "10");
  Riga(2, "4", "5", "22", "50");
  Riga(3, "1", "3", "22");
  RicalcolaImportiRighe();
  AzzeraScontiRighe();
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("9,00"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("2,50"));
  EXPECT_TRUE(C(ColSconto(), 1).isEmpty());
  EXPECT_EQ(C(ColPrezzo(), 3), QStringLiteral("3"));
  EXPECT_TRUE(DettaglioModificato);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("2 sconti azzerati")));
}

TEST_F(TotaliEditorTest, DescriptiveRowsLoseTheirValues) {
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("nota"));
  G().ImpostaCella(ColIva(), 1, QStringLiteral("22"));
  G().ImpostaCella(ColUnita(), 1, QStringLiteral("PZ"));
  Riga(2, "1", "5", "22");
  RicalcolaImportiRighe();
  AzzeraRigheDescrittive();
  EXPECT_TRUE(C(ColIva(), 1).isEmpty());
  EXPECT_TRUE(C(ColUnita(), 1).isEmpty());
  EXPECT_EQ(C(ColIva(), 2), QStringLiteral("22"));
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Una sola riga descrittiva")));
}

TEST_F(TotaliEditorTest, RoundingsGoBackAndForthAndBadOnesAreTold) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.ALQ_IVA[1] = 22;
  t.TOTALI_IMP[1] = 100;
  t.ArrotVentIva[1] = 0.01f;
  t.ArrotTotDoc = -0.02f;
  MostraArrotondamentiIva();
  TFormMfat3& f = FinestraDettaglio();
  EXPECT_EQ(f.JvSg_Arrot->Cella(1, 1), QStringLiteral("100,00"));
  t.ArrotVentIva[1] = 0;
  t.ArrotTotDoc = 0;
  LeggiArrotondamentiIva();
  EXPECT_FLOAT_EQ(t.ArrotVentIva[1], 0.01f);
  EXPECT_FLOAT_EQ(t.ArrotTotDoc, -0.02f);
  f.JvSg_Arrot->ImpostaCella(2, 2, QStringLiteral("uno"));
  LeggiArrotondamentiIva();
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Arrotondamenti")));
}

TEST_F(TotaliEditorTest, ManualTotalsThatDoNotAddUpTurnRed) {
  TFormMfat3& f = FinestraDettaglio();
  f.Edit_TotImp->setText(QStringLiteral("100,00"));
  f.Edit_TotIva->setText(QStringLiteral("22,00"));
  f.Edit_TotDoc->setText(QStringLiteral("122,00"));
  ControllaTotaliManuali();
  EXPECT_TRUE(f.Edit_TotDoc->styleSheet().isEmpty());
  f.Edit_TotDoc->setText(QStringLiteral("122,02"));
  ControllaTotaliManuali();
  EXPECT_TRUE(f.Edit_TotDoc->styleSheet().contains(QStringLiteral("255, 210, 210")));
  // Red only for more than one cent of difference, whatever the binary fractions.
  const struct {
    const char* imponibile;
    const char* iva;
    const char* totale;
    bool rosso;
  } casi[] = {
      {"100,00", "0,00", "100,01", false},     {"100,00", "0,00", "99,99", false},
      {"0,10", "0,20", "0,31", false},         {"0,10", "0,20", "0,29", false},
      {"80,00", "20,00", "100,02", true},      {"0,10", "0,20", "0,28", true},
      {"1000,00", "220,00", "1220,01", false}, {"-50,00", "-11,00", "-61,01", false},
      {"-50,00", "-11,00", "-61,02", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.imponibile) + " + " + c.iva + " = " + c.totale);
    f.Edit_TotImp->setText(QString::fromLatin1(c.imponibile));
    f.Edit_TotIva->setText(QString::fromLatin1(c.iva));
    f.Edit_TotDoc->setText(QString::fromLatin1(c.totale));
    ControllaTotaliManuali();
    EXPECT_EQ(!f.Edit_TotDoc->styleSheet().isEmpty(), c.rosso);
  }
  EXPECT_EQ(TestoConSegno(true, 5), QStringLiteral("+5,00"));
  EXPECT_EQ(TestoConSegno(true, -5), QStringLiteral("-5,00"));
  EXPECT_TRUE(TestoConSegno(true, 0).isEmpty());
}

TEST_F(TotaliEditorTest, ThePanelShowsTheTotalsAsRowsChange) {
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_TotStampa->setChecked(false);
  Riga(1, "2", "10", "22");
  Riga(2, "1", "5", "4");
  G().setCurrentCell(1, ColQuantita());
  AggiornaPannelloDettaglio(true);
  EXPECT_EQ(f.Label_Imponibile->text(), QStringLiteral("25,00"));
  EXPECT_EQ(f.Label_Imposta->text(), QStringLiteral("4,60"));
  EXPECT_EQ(f.Label_TotaleDoc->text(), QStringLiteral("29,60"));
  // Through the store's computation (the total of the print), with the VAT summary lines.
  f.CheckBox_TotStampa->setChecked(true);
  AggiornaPannelloDettaglio(true);
  EXPECT_EQ(f.Label_TotaleDoc->text(), QStringLiteral("29,60"));
  EXPECT_EQ(f.Edit_ImpIva[1]->text(), QStringLiteral("20,00"));
  EXPECT_EQ(f.Edit_ImpIva[2]->text(), QStringLiteral("5,00"));
  EXPECT_TRUE(f.Edit_Aliq[3]->isHidden());
  // Typing a quantity refreshes them.
  DigitaEInvio(ColQuantita(), 2, QStringLiteral("3"));
  EXPECT_EQ(f.Label_TotaleDoc->text(), QStringLiteral("40,00"));
}

// With "Calcola il totale complessivo ..." unticked the total is the grid's own: its rows at
// rate 0 are added once, an advance (a negative row) is deducted once, and what the store's last
// computation left in the header counts for nothing. Worked out by hand:
//   100,00 at 22% + 50,00 not subject: 100 + 22 + 50 = 172,00;
//   100,00 at 22% less an advance of 20,00 at 22%: 80 + 17,60 = 97,60.
TEST_F(TotaliEditorTest, TheGridTotalCountsNotSubjectRowsAndAdvancesOnce) {
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_TotStampa->setChecked(false);
  struct Caso {
    const char* nome;
    std::vector<std::array<const char*, 3>> righe;  // quantity, price, VAT
    double nonSoggettoPrima, accontiPrima;          // left by the store's last computation
    const char* imponibile;
    const char* iva;
    const char* totale;
  } casi[] = {
      {"riga non soggetta",
       {{"1", "100", "22"}, {"1", "50", "0"}},
       0,
       0,
       "100,00",
       "22,00",
       "172,00"},
      {"non soggetto vecchio in testata",
       {{"1", "100", "22"}, {"1", "50", "0"}},
       30,
       0,
       "100,00",
       "22,00",
       "172,00"},
      {"riga di acconto",
       {{"1", "100", "22"}, {"1", "-20", "22"}},
       0,
       20,
       "80,00",
       "17,60",
       "97,60"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    G().Modello().Svuota(1, 1);
    int r = 1;
    for (const auto& riga : c.righe) {
      Riga(r, riga[0], riga[1], riga[2]);
      ++r;
    }
    TestataDocAttiva.REC.TOT_NON_SOGG = c.nonSoggettoPrima;
    TestataDocAttiva.REC.TotaleAcconti = c.accontiPrima;
    G().setCurrentCell(1, ColQuantita());
    AggiornaPannelloDettaglio(true);
    EXPECT_EQ(f.Label_Imponibile->text(), QString::fromLatin1(c.imponibile));
    EXPECT_EQ(f.Label_Imposta->text(), QString::fromLatin1(c.iva));
    EXPECT_EQ(f.Label_TotaleDoc->text(), QString::fromLatin1(c.totale));
    EXPECT_EQ(f.Edit_TotDoc->text(), QString::fromLatin1(c.totale));
  }
}

TEST_F(TotaliEditorTest, AFifthVatRateNamesItsRowAndIsNotSaved) {
  const char* aliquote[] = {"4", "5", "10", "22", "21"};
  for (int r = 1; r <= 5; ++r) Riga(r, "1", "10", aliquote[r - 1]);
  G().ImpostaCella(ColCodice(), 3, QStringLiteral("C3"));
  SalvaGrigliaInRighe(false);
  CalcolaTotaliDocumento();
  EXPECT_TRUE(RiepilogoIvaIncompletoOk);
  EXPECT_EQ(RigaAliquotaIvaEccedente(), 5);
  porta().messaggi.clear();
  EXPECT_FALSE(ControllaAliquoteIvaDettaglio());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Riga 5")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("21")));
  EXPECT_EQ(G().currentRow(), 5);
  EXPECT_EQ(G().currentColumn(), ColIva());
  // The store refuses to save such a document.
  EXPECT_FALSE(TotaliDocumentoSalvabili());
  // Put right, the check passes.
  G().ImpostaCella(ColIva(), 5, QStringLiteral("22"));
  SalvaGrigliaInRighe(false);
  CalcolaTotaliDocumento();
  EXPECT_TRUE(ControllaAliquoteIvaDettaglio());
}

// The party's credit line, worked out by hand from its rule: with a limit, balance x sign +
// limit - document; without, balance - document x sign; "=" and the amount available once two
// of the three are not zero. Each amount stands apart from the one before it; a signed amount
// that is zero is left out.
TEST_F(TotaliEditorTest, CreditLineOfTheParty) {
  struct Caso {
    const char* nome;
    double fido, saldo, documento;
    int segno;
    const char* testo;
    double disponibile;
  } casi[] = {
      {"limite saldo e documento", 500, 300, 250, 1, "Fido: 500,00 +300,00 -250,00 = +550,00", 550},
      {"saldo del lato opposto", 500, 300, 250, -1, "Fido: 500,00 -300,00 -250,00 = -50,00", -50},
      {"limite e documento", 900, 0, 300, 1, "Fido: 900,00 -300,00 = +600,00", 600},
      {"senza limite", 0, 500, 200, 1, "Saldo: 500,00 -200,00 = +300,00", 300},
      {"senza limite, segno opposto", 0, 500, 200, -1, "Saldo: 500,00 +200,00 = +700,00", 700},
      // A document that does not count adds nothing, and no "=".
      {"solo il saldo", 0, 500, 0, 1, "Saldo: 500,00", 500},
      {"fattura vuota", 0, 0, 0, 1, "Saldo: 0,00", 0},
      {"fattura di una riga", 0, 0, 197.64, 1, "Saldo: 0,00 -197,64", -197.64},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const LineaFido linea = CalcolaLineaFido(c.fido, c.saldo, c.documento, c.segno);
    EXPECT_EQ(linea.testo, QString::fromUtf8(c.testo));
    EXPECT_DOUBLE_EQ(linea.disponibile, c.disponibile);
  }
}

// What remains after a row: 10 pieces of an article with 4 in stock leave -6 (a purchase or a
// credit note adds them; a document that already moved the stock counts nothing), and a
// minimum of 15 lies above the 10 that 20 leave.
TEST_F(TotaliEditorTest, StockLeftAfterTheRow) {
  struct Caso {
    const char* nome;
    double disponibile, quantita, minima;
    bool negativa, movimentato;
    double restano;
    bool sottoZero, sottoScorta;
  } casi[] = {
      // Below zero the minimum (0 here) lies above what remains too.
      {"vendita oltre la giacenza", 4, 10, 0, false, false, -6, true, true},
      {"acquisto o nota di credito", 4, 10, 0, true, false, 14, false, false},
      {"gia' movimentato", 4, 10, 0, false, true, 4, false, false},
      {"sotto la scorta minima", 20, 10, 15, false, false, 10, false, true},
      {"esattamente zero", 10, 10, 0, false, false, 0, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const GiacenzaRiga g =
        CalcolaGiacenzaRiga(c.disponibile, c.quantita, c.minima, c.negativa, c.movimentato);
    EXPECT_DOUBLE_EQ(g.restano, c.restano);
    EXPECT_EQ(g.negativa, c.sottoZero);
    EXPECT_EQ(g.sottoScorta, c.sottoScorta);
  }
}

// A purchase cost of 12 against a last cost of 10 rose by 20 %: beyond a threshold of 10 %
// (factor 1.10), not beyond one of 25 %; a last cost of 0 is never compared.
TEST_F(TotaliEditorTest, PurchaseCostRiseBeyondTheThreshold) {
  double aumento = -1;
  EXPECT_TRUE(AumentoCostoOltreSoglia(12, 10, 1.10, aumento));
  EXPECT_DOUBLE_EQ(aumento, 20);
  EXPECT_FALSE(AumentoCostoOltreSoglia(12, 10, 1.25, aumento));
  EXPECT_FALSE(AumentoCostoOltreSoglia(11, 10, 1.10, aumento));
  EXPECT_FALSE(AumentoCostoOltreSoglia(12, 0, 1.10, aumento));
  EXPECT_DOUBLE_EQ(aumento, 0);
}

// "Assegna Totale" over rows whose VAT cannot be read: every step of the assignment meets the
// unreadable text; after the person confirms the total it is told once, when the assignment
// ends, naming the text.
TEST_F(TotaliEditorTest, TheTotalAssignmentTellsAnUnreadableNumberOnceAtTheEnd) {
  Riga(1, "2", "50", "2z");
  Riga(2, "3", "33,33", "2z");
  qsizetype prima = 0;
  porta().gestori[QStringLiteral("TFormLegTot")] = [&prima, this](QDialog& d) {
    prima = porta().testiMostrati().size();
    auto& f = static_cast<TFormLegTot&>(d);
    f.Edit_Totale->setText(QStringLiteral("171,17"));
    f.RadioGroup_Ambito->ImpostaItemIndex(1);  // every row
    f.RadioGroup_Modo->ImpostaItemIndex(0);    // the price
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  AssegnaTotaleDocumento();
  ASSERT_TRUE(porta().gestoriChiamati.count(QStringLiteral("TFormLegTot")));
  const QStringList dopo = porta().testiMostrati().mid(prima);
  QStringList errori;
  for (const QString& t : dopo)
    if (t.contains(QStringLiteral("Dati numerici errati"))) errori << t;
  ASSERT_EQ(errori.size(), 1) << errori.join('\n').toStdString();
  EXPECT_TRUE(errori[0].contains(QStringLiteral("2z"))) << errori[0].toStdString();
}

}  // namespace
}  // namespace qo
