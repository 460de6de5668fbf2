// Prices and discounts of the rows: the quantity-discount groups and thresholds, a typed amount
// turned into a discount or a price, the discount an article brings (header discounts, the
// article's field, discount bands), the quantity discounts on the quantity commit, the price
// list chosen and the rows priced again, VAT removed and added, and the totals that follow.
// Expected values are worked out by hand from the rules.

#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/prices/row_prices.h"
#include "documents/lines/rows_editor_fixture.h"
#include "document_lines/totals/totals_panel.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qo {
namespace {

// The group number counts from 1 and every bound is inclusive: a quantity equal to a bound stays
// in the lower group. With a reference of 12 and setting 1, the bound is 6, so 6 gives group 1 and
// 7 gives group 2; 12 is still group 2 and 13 is group 3. Setting 2 cuts at 4, 8 and 12. Settings
// 0 and 3 both compare with the reference alone.
TEST(RegolePrezziRighe, FixedQuantityGroups) {
  struct Caso {
    int gruppi;
    double q, b;
    int gruppo;
  } casi[] = {
      // three groups: up to half, up to the reference, beyond
      {1, 6, 12, 1}, {1, 7, 12, 2}, {1, 12, 12, 2}, {1, 13, 12, 3},
      // four groups: thirds of the reference, then beyond
      {2, 4, 12, 1}, {2, 5, 12, 2}, {2, 8, 12, 2}, {2, 9, 12, 3}, {2, 12, 12, 3}, {2, 13, 12, 4},
      // two groups
      {0, 12, 12, 1}, {0, 13, 12, 2}, {3, 1, 12, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.gruppi << " q=" << c.q);
    EXPECT_EQ(GruppoScontoQuantita(c.q, c.b, c.gruppi), c.gruppo);
  }
}

// Thresholds and discounts are paired by position. 30 passes 10 and stops at 50, the second
// threshold, so it takes the second discount, 5; 50 itself still takes 5, while 51 moves on to 100
// and takes 10. A quantity past the last threshold, such as 500, keeps the last discount. The
// extra blanks in the threshold list must not shift the pairing.
TEST(RegolePrezziRighe, QuantityThresholdsPickTheFirstNotBelow) {
  struct Caso {
    double q;
    const char* sconto;
  } casi[] = {{30, "5"}, {10, "0"}, {500, "10"}, {5, "0"}, {50, "5"}, {51, "10"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.q);
    bool errore = false;
    EXPECT_EQ(ScontoSoglieQuantita(c.q, QStringLiteral(" 10 50  100 "), QStringLiteral("0 5 10"),
                                   errore),
              QLatin1String(c.sconto));
    EXPECT_FALSE(errore);
  }
  bool errore = false;
  // An empty list on either side, or one holding only blanks, gives an empty text, which differs
  // from the "0" that a real pairing can return.
  EXPECT_TRUE(ScontoSoglieQuantita(30, QString(), QStringLiteral("5"), errore).isEmpty());
  EXPECT_TRUE(ScontoSoglieQuantita(30, QStringLiteral("10"), QStringLiteral("  "), errore).isEmpty());
  // Fewer discounts than thresholds: past the last discount nothing is paired.
  EXPECT_TRUE(ScontoSoglieQuantita(30, QStringLiteral("10 50"), QStringLiteral("3"), errore).isEmpty());
}

TEST(RegolePrezziRighe, AmountIntoDiscountOrPrice) {
  // 90 on 10 x 10,00 is a 10% discount, or a price of 9.
  EXPECT_EQ(ScontoDaImporto(90, 10, 10, false), QStringLiteral("10"));
  EXPECT_EQ(ScontoDaImporto(90, 10, 10, true), QStringLiteral("10"));
  // 85,50 is 14,5% as one number, 10+5 as a chain of whole discounts (0,90 x 0,95 = 0,855).
  EXPECT_EQ(ScontoDaImporto(85.5, 10, 10, true), QStringLiteral("10+5"));
  // Parsed back to a number, so the check is on the value and not on how many decimals the text
  // shows.
  EXPECT_EQ(ConvertiReale(ScontoDaImporto(85.5, 10, 10, false), CodFormatoPerc), 14.5);
  // Nothing to compare with, or an amount of 0: no discount.
  EXPECT_TRUE(ScontoDaImporto(0, 10, 10, false).isEmpty());
  // One factor is 0, so the full amount is 0 and there is nothing to take a percentage of.
  EXPECT_TRUE(ScontoDaImporto(90, 0, 10, false).isEmpty());
  EXPECT_DOUBLE_EQ(PrezzoDaImporto(90, 10, 1.0), 9.0);
  // The third argument is the share left after the discount: 90 / 10 / 0,9 gives 10, the price
  // before a 10% discount. A quantity of 0 gives a price of 0 instead of a division by zero.
  EXPECT_DOUBLE_EQ(PrezzoDaImporto(90, 10, 0.9), 10.0);
  EXPECT_DOUBLE_EQ(PrezzoDaImporto(90, 0, 1.0), 0.0);
}

// Opens an invoice in the rows editor with articles made for the different discount rules. The
// discount mode is a global that decides what a commit of the code or the quantity does, so it is
// put to 0 on both sides of each test.
class PrezziRighe : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // Fields 6, 7 and 8 are the prices of lists 1, 2 and 3. Fields 11 and 42 are read according to
    // the discount mode: 11 holds a chain, one word per price list, or the discounts paired with
    // thresholds; 42 holds a single reference quantity or the thresholds themselves.
    CreaArticoli({
        {{1, "P010"}, {3, "Prodotto dieci"}, {4, "PZ"}, {5, "22"}, {6, "10,00"}, {7, "8,00"},
         {8, "7,00"}, {11, "10+5"}},
        {{1, "B001"}, {3, "Fasce"}, {4, "PZ"}, {5, "22"}, {6, "20,00"}, {7, "18,00"},
         {8, "16,00"}, {11, "5 -3 20"}},
        {{1, "Q012"}, {3, "Confezione da 12"}, {4, "PZ"}, {5, "22"}, {6, "10,00"}, {42, "12"}},
        {{1, "Q001"}, {3, "Confezione da 1"}, {4, "PZ"}, {5, "22"}, {6, "10,00"}, {42, "1"}},
        {{1, "S100"}, {3, "A soglie"}, {4, "PZ"}, {5, "22"}, {6, "10,00"}, {42, "2 5 9"},
         {11, "0 5 10"}},
    });
    TipoScontoDettaglio = 0;
    ApriDettaglio(TipoDocFattura);
  }
  void TearDown() override {
    TipoScontoDettaglio = 0;
    DettaglioTest::TearDown();
  }
  // A row of the article with the quantity typed.
  void RigaArticolo(int riga, const char* codice, const char* quantita) {
    // The code is committed first because that brings in the article's price; the quantity commit
    // then has a price to work out the amount from.
    DigitaEInvio(ColCodice(), riga, QLatin1String(codice));
    DigitaEInvio(ColQuantita(), riga, QLatin1String(quantita));
  }
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    // A failed ASSERT leaves only this helper, so the missing action is not triggered, but the
    // calling test carries on.
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
};

// Mode 3 writes one discount, mode 1 a chain of whole discounts, mode 2 a new price. Mode 0
// converts nothing, so the typed 90 gives way to 10 x 10,00 = 100,00. A typed 0 does the same even
// in mode 3, rather than becoming a 100% discount.
TEST_F(PrezziRighe, ATypedAmountBecomesADiscountOrAPriceAsTheModeSays) {
  struct Caso {
    const char* nome;
    int modo;
    const char* importo;
    const char* sconto;
    const char* prezzo;
    const char* importoFinale;
    double imponibile;
  } casi[] = {
      {"sconto con decimali", 3, "90", "10", "10,00", "90,00", 90},
      {"sconto a catena", 1, "85,50", "10+5", "10,00", "85,50", 85.5},
      {"prezzo", 2, "90", "", "9,00", "90,00", 90},
      {"nessuna conversione", 0, "90", "", "10,00", "100,00", 100},
      {"importo zero: nessuno sconto", 3, "0", "", "10,00", "100,00", 100},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ImpostaModoImporto(c.modo);
    Digita(ColDescrizione(), 1, QStringLiteral("Servizio"));
    // All cases share row 1. The discount left by the case before has to go, and the price is
    // typed again because mode 2 changes it to 9,00; otherwise the starting amount would not be
    // 100,00.
    G().ImpostaCella(ColSconto(), 1, QString());
    DigitaEInvio(ColQuantita(), 1, QStringLiteral("10"));
    DigitaEInvio(ColPrezzo(), 1, QStringLiteral("10"));
    ASSERT_EQ(C(ColImporto(), 1), QStringLiteral("100,00"));
    DigitaEInvio(ColImporto(), 1, QLatin1String(c.importo));
    EXPECT_EQ(C(ColSconto(), 1), QLatin1String(c.sconto));
    EXPECT_EQ(C(ColPrezzo(), 1), QLatin1String(c.prezzo));
    EXPECT_EQ(C(ColImporto(), 1), QLatin1String(c.importoFinale));
    AggiornaPannelloDettaglio(true);
    EXPECT_NEAR(TotaliEditor.imponibile, c.imponibile, 1e-9);
  }
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// Mode 1 takes the header discounts, 2 the article's field, 3 the word of that field at the
// position of the price list. With "5 -3 20", list 1 gives 5 and list 3 gives 20, both on the list
// 1 price of 20,00. Header discounts already flagged as summed are not repeated on the row.
TEST_F(PrezziRighe, TheArticleDiscountFollowsTheTypesDiscountMode) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.ScontoPerc1 = 20;
  t.SCONTO2PERC = 10;
  struct Caso {
    const char* nome;
    int modo;
    int listino;
    bool sommati;
    const char* codice;
    const char* sconto;
    const char* prezzo;
  } casi[] = {
      {"sconti di testata", 1, 1, false, "P010", "20+10", "10,00"},
      {"sconti di testata sommati comunque", 1, 1, true, "P010", "", "10,00"},
      {"sconto dell'articolo", 2, 1, false, "P010", "10+5", "10,00"},
      {"listino 2 con lo sconto dell'articolo", 2, 2, false, "P010", "10+5", "8,00"},
      {"fascia 1", 3, 1, false, "B001", "5", "20,00"},
      {"fascia 3", 3, 3, false, "B001", "20", "20,00"},
      // The band word -3 names price list 3: no discount, the price of list 3.
      {"fascia che rimanda al listino 3", 3, 2, false, "B001", "", "16,00"},
      {"fascia -1: sconti di testata", 3, -1, false, "B001", "20+10", "20,00"},
      {"nessuno sconto", 0, 1, false, "P010", "", "10,00"},
  };
  // Each case gets a fresh row, so a discount or price left by another case cannot make it pass.
  int riga = 1;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    TipoScontoDettaglio = c.modo;
    ScontiTestataSommatiOk = c.sommati;
    t.Listino = c.listino;
    DigitaEInvio(ColCodice(), riga, QLatin1String(c.codice));
    EXPECT_EQ(C(ColSconto(), riga), QLatin1String(c.sconto));
    EXPECT_EQ(C(ColPrezzo(), riga), QLatin1String(c.prezzo));
    ++riga;
  }
  // TearDown resets only the discount mode, so this global is put back here.
  ScontiTestataSommatiOk = false;
}

// Setting 1 makes three groups, and the article's reference is 12. For 6 pieces the group is 1:
// 60,00 less 5% is 57,00. For 13 the group is 3: 130,00 less 15% is 110,50. The same row is used
// throughout, so each quantity commit must replace the discount written by the one before.
TEST_F(PrezziRighe, FixedQuantityDiscountOnTheQuantityCommit) {
  TipoScontoDettaglio = 5;
  GruppiScontoQuantita = 1;
  ScontoGruppo1 = 5;
  ScontoGruppo2 = 10;
  ScontoGruppo3 = 15;
  struct Caso {
    const char* quantita;
    const char* sconto;
    const char* importo;
  } casi[] = {{"6", "5", "57,00"}, {"7", "10", "63,00"}, {"12", "10", "108,00"},
              {"13", "15", "110,50"}};
  DigitaEInvio(ColCodice(), 1, QStringLiteral("Q012"));
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.quantita);
    DigitaEInvio(ColQuantita(), 1, QLatin1String(c.quantita));
    EXPECT_EQ(C(ColSconto(), 1), QLatin1String(c.sconto));
    EXPECT_EQ(C(ColImporto(), 1), QLatin1String(c.importo));
  }
  // A reference quantity of 1 leaves the discount as it was.
  DigitaEInvio(ColCodice(), 2, QStringLiteral("Q001"));
  // A discount typed by hand shows whether the quantity commit touches the cell: 3 must survive
  // even a quantity of 50.
  Digita(ColSconto(), 2, QStringLiteral("3"));
  DigitaEInvio(ColQuantita(), 2, QStringLiteral("50"));
  EXPECT_EQ(C(ColSconto(), 2), QStringLiteral("3"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
  GruppiScontoQuantita = 0;
  ScontoGruppo1 = ScontoGruppo2 = ScontoGruppo3 = 0;
}

// Thresholds 2, 5 and 9 pair with discounts 0, 5 and 10. 3 stops at 5 and gets 5%; 6 stops at 9
// and gets 10%; 50 is past the end and keeps 10%. The quantities go up and down on purpose: going
// from 3 to 2 must clear the 5, since a discount of 0 leaves the cell blank.
TEST_F(PrezziRighe, ArticleQuantityDiscountOnTheQuantityCommit) {
  TipoScontoDettaglio = 4;
  struct Caso {
    const char* quantita;
    const char* sconto;
  } casi[] = {{"3", "5"}, {"2", ""}, {"1", ""}, {"50", "10"}, {"6", "10"}, {"5", "5"}};
  DigitaEInvio(ColCodice(), 1, QStringLiteral("S100"));
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.quantita);
    DigitaEInvio(ColQuantita(), 1, QLatin1String(c.quantita));
    EXPECT_EQ(C(ColSconto(), 1), QLatin1String(c.sconto));
  }
  // 150 x 10,00 less 10%.
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("150"));
  // The cell text groups thousands with a space.
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("1 350,00"));
}

TEST_F(PrezziRighe, TheListChosenPricesTheRowsAgain) {
  RigaArticolo(1, "P010", "2");
  RigaArticolo(2, "B001", "1");
  Digita(ColDescrizione(), 3, QStringLiteral("Riga libera"));
  DigitaEInvio(ColPrezzo(), 3, QStringLiteral("5"));
  ASSERT_EQ(C(ColPrezzo(), 1), QStringLiteral("10,00"));
  // The handler is looked up by the dialog's name when the dialog opens, so it must be registered
  // before the click. List 1, the one in force, is expected to be already selected.
  porta().gestori[QStringLiteral("TFormListSc")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormListSc&>(f);
    EXPECT_TRUE(finestra.CheckBox_Aggiorna->isVisible());
    EXPECT_TRUE(finestra.RadioButton[1]->isChecked());
    finestra.RadioButton[2]->setChecked(true);
    finestra.CheckBox_Aggiorna->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  FinestraDettaglio().Button_Listino->click();
  EXPECT_EQ(TestataDocAttiva.REC.Listino, 2);
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("8,00"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("16,00"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("18,00"));
  EXPECT_EQ(C(ColPrezzo(), 3), QStringLiteral("5,00"));  // no article: left alone
  EXPECT_EQ(FinestraDettaglio().Label_Listino->text(), QStringLiteral("2"));
  EXPECT_TRUE(DettaglioModificato);
  AggiornaPannelloDettaglio(true);
  EXPECT_NEAR(TotaliEditor.imponibile, 16 + 18, 1e-9);  // the free row has no quantity

  // Without the box ticked only the list changes.
  porta().gestori[QStringLiteral("TFormListSc")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormListSc&>(f);
    finestra.RadioButton[3]->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  // The second handler has replaced the first under the same name and leaves the box alone. The
  // header moves to list 3 while row 1 still shows the list 2 price, 8,00.
  FinestraDettaglio().Button_Listino->click();
  EXPECT_EQ(TestataDocAttiva.REC.Listino, 3);
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("8,00"));
  // "Prezzi x Quantità" prices them by the list now applied.
  Esegui("MenuPrezziQuantita");
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("7,00"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("16,00"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("14,00"));
}

TEST_F(PrezziRighe, VatRemovedFromAndAddedToThePrices) {
  Digita(ColDescrizione(), 1, QStringLiteral("Ivata"));
  Digita(ColIva(), 1, QStringLiteral("22"));
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("2"));
  DigitaEInvio(ColPrezzo(), 1, QStringLiteral("12,20"));
  Digita(ColDescrizione(), 2, QStringLiteral("Ridotta"));
  Digita(ColIva(), 2, QStringLiteral("10"));
  DigitaEInvio(ColQuantita(), 2, QStringLiteral("1"));
  DigitaEInvio(ColPrezzo(), 2, QStringLiteral("11"));
  // The single-row command works on the row of the current cell. The row comes first here, whereas
  // C() and the typing helpers take the column first.
  G().setCurrentCell(1, ColPrezzo());
  Esegui("MenuScorporaRiga");
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("10,00"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("20,00"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("11,00"));
  // Each row uses its own rate: 10,00 x 1,22 = 12,20 and 11,00 x 1,10 = 12,10. Removing VAT from
  // all rows afterwards must lead back to 10,00 and 11,00.
  Esegui("MenuAggiungiIvaTutte");
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("12,20"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("12,10"));
  Esegui("MenuScorporaTutte");
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("10,00"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("11,00"));
  // With VAT-inclusive prices the row's net amount is the amount without its VAT.
  PrezziIvaCompresaOk = true;
  bool errore = false;
  // Row 1 holds 2 x 10,00 at 22%. With the flag on, its 20,00 counts as VAT-inclusive and the net
  // is about 16,39; with it off, the net is the full 20,00. The cells do not change, only how they
  // are read.
  EXPECT_NEAR(ImportoNettoRiga(1, errore), 20.0 / 1.22, 1e-9);
  PrezziIvaCompresaOk = false;
  EXPECT_NEAR(ImportoNettoRiga(1, errore), 20.0, 1e-9);
  EXPECT_FALSE(errore);
}

}  // namespace
}  // namespace qo
