// The instalments of the document: the VAT spread over the instalments worked out by hand,
// the grid of the "Scadenze" page computed, locked, typed by hand, stored as a list text and
// loaded back, moved to the next year, and a plan that no longer adds up.

#include "document_lines/instalments/instalments.h"

#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

class RateDocumento : public test::DettaglioTest {
 protected:
  platform::Griglia& S() { return *FinestraDettaglio().JvSg_scad; }
  QString Cella(int colonna, int riga) { return S().Cella(colonna, riga); }
};

// Code 3: three instalments a month apart from the document date (10/01/2024).
TEST_F(RateDocumento, TheVatSpreadOverTheInstalments) {
  struct Caso {
    const char* nome;
    int codice;
    double totale, iva;
    int ripartizione;
    std::vector<double> importi;
  } casi[] = {
      {"SuTutteLeRate", 3, 1220.0, 220.0, 0, {406.67, 406.67, 406.66}},
      {"SoloSullaPrima", 3, 1220.0, 220.0, 1, {553.33, 333.33, 333.34}},
      {"PrimaRataImposta", 3, 1220.0, 220.0, 2, {220.00, 500.00, 500.00}},
      // With one instalment "prima rata = imposta" works as "solo sulla prima rata".
      {"UnaRataImposta", 1, 1220.0, 220.0, 2, {1220.00}},
      {"SenzaScadenze", 400, 1220.0, 220.0, 0, {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::vector<RataDocumento> rate =
        CalcolaRateDocumento(10, 1, 2024, c.codice, c.totale, c.iva, c.ripartizione);
    ASSERT_EQ(rate.size(), c.importi.size());
    double somma = 0.0;
    for (std::size_t i = 0; i < rate.size(); ++i) {
      EXPECT_NEAR(rate[i].importo, c.importi[i], 1e-9) << i;
      somma += rate[i].importo;
    }
    if (!rate.empty()) {
      EXPECT_NEAR(somma, c.totale, 1e-9);
      EXPECT_EQ(rate[0].data, QStringLiteral("10/02/2024"));
      EXPECT_EQ(rate.back().data, c.importi.size() == 3 ? QStringLiteral("10/04/2024")
                                                        : QStringLiteral("10/02/2024"));
    }
  }
}

// The page's rules on its values, with no window: the code typed, when the instalments are
// computed, the VAT spread taken and when it is offered.
TEST(RegoleScadenze, TheCodeTypedAndWhenTheInstalmentsAreComputed) {
  struct Codice {
    const char* testo;
    int codice;
    bool vuoto;
  } codici[] = {{"", 0, true},
                {"   ", 0, true},
                {" 12 ", 12, false},
                {"400", 400, false},
                // A text that is not a number means no due dates.
                {"3a", 400, false},
                {"abc", 400, false}};
  for (const Codice& c : codici) {
    SCOPED_TRACE(c.testo);
    bool vuoto = !c.vuoto;
    EXPECT_EQ(CodicePagamentoScadenze(QString::fromLatin1(c.testo), vuoto), c.codice);
    EXPECT_EQ(vuoto, c.vuoto);
  }

  // Nothing is computed unless forced, or automatic and not locked.
  struct Calcolo {
    bool automatico, bloccate, forza, calcola;
  } calcoli[] = {{true, false, false, true},   {true, true, false, false},
                 {false, false, false, false}, {false, true, false, false},
                 {true, true, true, true},     {false, true, true, true}};
  for (const Calcolo& c : calcoli) {
    SCOPED_TRACE(testing::Message() << c.automatico << c.bloccate << c.forza);
    PaginaScadenze p;
    p.automatico = c.automatico;
    p.manuale = !c.automatico;
    p.bloccate = c.bloccate;
    EXPECT_EQ(ScadenzeDaCalcolare(p, c.forza), c.calcola);
  }

  // The spread is the choice when it is shown, else on every instalment.
  struct Ripartizione {
    bool visibile;
    int scelta, ripartizione;
  } ripartizioni[] = {{true, 2, 2}, {true, 1, 1}, {false, 2, 0}, {true, -1, 0}};
  for (const Ripartizione& r : ripartizioni) {
    SCOPED_TRACE(testing::Message() << r.visibile << r.scelta);
    PaginaScadenze p;
    p.ivaRateVisibile = r.visibile;
    p.ivaRate = r.scelta;
    EXPECT_EQ(RipartizioneIvaScadenze(p), r.ripartizione);
  }

  // Offered when the code is not empty, the document not under split payment and the code's
  // last digit above 1.
  struct Offerta {
    const char* codice;
    bool split, visibile;
  } offerte[] = {{"3", false, true},   {"12", false, true},  {" 7 ", false, true},
                 {"21", false, false}, {"10", false, false}, {"1", false, false},
                 {"", false, false},   {"3A", false, false}, {"3", true, false}};
  for (const Offerta& o : offerte) {
    SCOPED_TRACE(o.codice);
    EXPECT_EQ(IvaPrimaRataVisibile(QString::fromLatin1(o.codice), o.split), o.visibile);
  }
}

// The due-date book box: hidden on sales documents; on a purchase it keeps the code it holds.
TEST_F(RateDocumento, TheBookBoxShowsOnPurchasesOnly) {
  EXPECT_FALSE(VistaScadenzarioDocumento(true, 5).visibile);
  const VistaScadenzario acquisto = VistaScadenzarioDocumento(false, 5);
  EXPECT_TRUE(acquisto.visibile);
  EXPECT_EQ(acquisto.codice, 5);
}

TEST_F(RateDocumento, TheGridFollowsTheTotalUnlessLockedOrManual) {
  TFormMfat3& f = FinestraDettaglio();
  TestataDocAttiva.REC.DGG = 10;
  TestataDocAttiva.REC.DMM = 1;
  f.Edit_CodPag->setText(QStringLiteral("3"));
  MostraIvaPrimaRata();
  ASSERT_FALSE(f.ComboBox_IvaRate->isHidden());
  f.ComboBox_IvaRate->setCurrentIndex(1);
  TotaliEditor.iva = 220.0;
  ImpostaTotaleScadenze(1220.0);
  test::Clicca(f, QStringLiteral("Button_Calcola"));
  EXPECT_EQ(Cella(0, 1), QStringLiteral("1"));
  EXPECT_EQ(Cella(2, 1), QStringLiteral("10/02/2024"));
  EXPECT_FALSE(Cella(1, 1).isEmpty());
  EXPECT_EQ(Cella(3, 1), QStringLiteral("553,33"));
  EXPECT_EQ(Cella(3, 2), QStringLiteral("333,33"));
  EXPECT_EQ(Cella(3, 3), QStringLiteral("333,34"));
  EXPECT_TRUE(Cella(2, 4).isEmpty());
  EXPECT_EQ(TestoTabellaScadenze(),
            QStringLiteral("3|10/02/2024|553,33|10/03/2024|333,33|10/04/2024|333,34|"));
  EXPECT_FALSE(RicalcoloScadenzeBloccato());

  // A new total recomputes the amounts in the automatic mode...
  ImpostaTotaleScadenze(620.0);
  EXPECT_EQ(Cella(3, 1), QStringLiteral("353,33"));
  // ... but not when locked or manual, unless forced.
  f.CheckBox_BloccaScad->setChecked(true);
  EXPECT_TRUE(RicalcoloScadenzeBloccato());
  ImpostaTotaleScadenze(920.0);
  EXPECT_EQ(Cella(3, 1), QStringLiteral("353,33"));
  f.CheckBox_BloccaScad->setChecked(false);
  f.RadioButton_RateMan->setChecked(true);
  EXPECT_TRUE(RicalcoloScadenzeBloccato());
  ImpostaTotaleScadenze(1220.0);
  EXPECT_EQ(Cella(3, 1), QStringLiteral("353,33"));
  // The hand-typed plan no longer adds up: the person is told.
  porta().messaggi.clear();
  EXPECT_FALSE(ControllaTotaleScadenze());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("(620,00)")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(CalcolaScadenzeDocumento(true, true));
  EXPECT_EQ(Cella(3, 1), QStringLiteral("553,33"));
  EXPECT_TRUE(ControllaTotaleScadenze());

  // Code 400: nothing is computed and the grid keeps what it had.
  f.RadioButton_RateAuto->setChecked(true);
  f.Edit_CodPag->setText(QStringLiteral("400"));
  EXPECT_FALSE(CalcolaScadenzeDocumento(true, true));
  EXPECT_EQ(Cella(3, 1), QStringLiteral("553,33"));
}

TEST_F(RateDocumento, TheListTextLoadsBackAndBadTextsAreRefused) {
  ASSERT_TRUE(CaricaTabellaScadenze(QStringLiteral("2|10/02/2024|100,00|10/03/2024|50,00|")));
  EXPECT_EQ(S().rowCount(), 37);
  EXPECT_EQ(Cella(2, 2), QStringLiteral("10/03/2024"));
  EXPECT_EQ(Cella(3, 2), QStringLiteral("50,00"));
  EXPECT_EQ(Cella(0, 36), QStringLiteral("36"));
  EXPECT_TRUE(Cella(2, 3).isEmpty());
  EXPECT_EQ(TestoTabellaScadenze(), QStringLiteral("2|10/02/2024|100,00|10/03/2024|50,00|"));
  for (const char* testo : {"x|10/02/2024|1,00|", "3|10/02/2024|1,00|", "1|31/02/2024|1,00|",
                            "1|10/02/2024|uno|"}) {
    SCOPED_TRACE(testo);
    porta().messaggi.clear();
    EXPECT_FALSE(CaricaTabellaScadenze(QString::fromLatin1(testo)));
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(
        QStringLiteral("Dati numerici errati nella lettura della tabella scadenze")));
    EXPECT_EQ(Cella(3, 1), QStringLiteral("100,00"));
  }
  EXPECT_TRUE(CaricaTabellaScadenze(QString()));
  EXPECT_TRUE(TestoTabellaScadenze().isEmpty());
}

// The empty rows stay empty: the date reading would complete an empty cell with the working
// date and make each of them an instalment of the stored list.
TEST_F(RateDocumento, NextYearKeepsTheLastDayOfFebruary) {
  GiornoLavoro = 3;
  MeseLavoro = 5;
  AnnoLavoro = 2024;
  ASSERT_TRUE(CaricaTabellaScadenze(QStringLiteral("2|29/02/2024|10,00|31/12/2024|5,00|")));
  test::Clicca(FinestraDettaglio(), QStringLiteral("Button_AnnoSucc"));
  EXPECT_EQ(Cella(2, 1), QStringLiteral("28/02/2025"));
  EXPECT_EQ(Cella(2, 2), QStringLiteral("31/12/2025"));
  EXPECT_EQ(Cella(3, 2), QStringLiteral("5,00"));
  EXPECT_TRUE(Cella(2, 3).isEmpty());
  EXPECT_TRUE(Cella(1, 3).isEmpty());
  EXPECT_EQ(TestoTabellaScadenze(), QStringLiteral("2|28/02/2025|10,00|31/12/2025|5,00|"));
}

// The order reference of a travel contract names the document it is given: its number and date.
TEST(ContrattoDocumento, TheOrderReferenceNamesTheDocument) {
  Documento doc;
  doc.Tipo = TipoDocOrdineCliente;
  doc.Numero = 12;
  doc.Testata.REC.DGG = 3;
  doc.Testata.REC.DMM = 5;
  doc.Testata.REC.DAA = 2024;
  EXPECT_EQ(TestoOrdineAllegato(doc),
            QStringLiteral("|Come da Ordine allegato N. 12 del 03/05/2024|"));
}

TEST_F(RateDocumento, TheVatChoiceShowsForCodesOfSeveralInstalments) {
  TFormMfat3& f = FinestraDettaglio();
  struct Caso {
    const char* codice;
    bool split;
    bool visibile;
  } casi[] = {{"3", false, true}, {"1", false, false}, {"", false, false}, {"3", true, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    TestataDocAttiva.REC.SplitPaymentOk = c.split;
    f.Edit_CodPag->setText(QString::fromLatin1(c.codice));
    MostraIvaPrimaRata();
    EXPECT_EQ(!f.ComboBox_IvaRate->isHidden(), c.visibile);
    EXPECT_EQ(!f.Label_IvaRate->isHidden(), c.visibile);
  }
  TestataDocAttiva.REC.SplitPaymentOk = false;
}

}  // namespace
}  // namespace qo
