// Articles under their minimum stock entering a supplier order: which articles are under it,
// the window that asks how much to order, and the quantity each article gets.

#include "document_lines/editor/under_stock_window.h"

#include "documents/test_registries.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/radio_group.h"
#include "printing/registry_printing.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::RegistroProva;

class SottoscortaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoQuantita = 12;
    CodFormatoPerc = 12;
    QtaImpegnataOk = false;
    SottoscortaParametri.clear();
    AzzeraStatoQtaSottoscorta();
    // Minimum stock 10, current quantity 4, available 2, pieces per box 6.
    a_ = art_.Aggiungi({{1, "VITE"}, {12, "10"}, {22, "4"}, {42, "6"}, {68, "2"}});
    b_ = art_.Aggiungi({{1, "DADO"}, {12, "3"}, {22, "8"}, {42, "12"}, {68, "1"}});
    c_ = art_.Aggiungi({{1, "BULLONE"}, {12, "5"}, {22, "x"}, {68, "7"}});
    ArchivioArticoli = &art_.a;
  }
  void TearDown() override {
    ArchivioArticoli = nullptr;
    QtaImpegnataOk = false;
    AmbienteTest::TearDown();
  }
  RegistroProva art_{AArticoli78, {{1, 10}, {12, 8, 1, 12}, {22, 8, 1, 12}, {42, 8, 1, 12},
                                   {68, 8, 1, 12}}};
  ELEM* a_ = nullptr;
  ELEM* b_ = nullptr;
  ELEM* c_ = nullptr;
};

// Quantities worked out by hand: the row's 3,00, a fixed 7, the minimum stock 10, field 42
// (position 4) 6; times 2,5; less the current quantity 4 or, with committed quantities, the
// available 2.
TEST_F(SottoscortaTest, OrderQuantityByRule) {
  const struct {
    int regola, campo;
    double valore, fattore;
    bool moltiplica, sottrai, impegnata;
    const char* attesa;
  } casi[] = {
      {0, 0, 0, 0, false, false, false, "3,00"},  {1, 0, 7, 0, false, false, false, "7,00"},
      {2, 0, 0, 0, false, false, false, "10,00"}, {3, 4, 0, 0, false, false, false, "6,00"},
      {2, 0, 0, 2.5, true, false, false, "25,00"}, {2, 0, 0, 0, false, true, false, "6,00"},
      {2, 0, 0, 0, false, true, true, "8,00"},    {1, 0, 7, 2.5, true, true, false, "13,50"},
      {3, 9, 0, 0, false, false, false, ""},  // a field the archive no longer has
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.regola << " " << c.attesa);
    RegolaQtaSottoscorta = c.regola;
    CampoQtaSottoscorta = c.campo;
    ValoreQtaSottoscorta = c.valore;
    FattoreQtaSottoscorta = c.fattore;
    MoltiplicaQtaSottoscortaOk = c.moltiplica;
    SottraiQtaSottoscortaOk = c.sottrai;
    QtaImpegnataOk = c.impegnata;
    EXPECT_EQ(QuantitaRiordinoArticolo(a_, QStringLiteral("3,00")), QString::fromLatin1(c.attesa));
  }
}

// Only the chosen articles under their minimum keep their choice; an unreadable quantity is
// told once; none left is told too.
TEST_F(SottoscortaTest, FilterKeepsTheChosenArticlesUnderTheirMinimum) {
  for (ELEM* e : {a_, b_, c_}) e->ValidoSel = true;
  EXPECT_TRUE(FiltraSottoscorta(&art_.a, true));
  EXPECT_TRUE(a_->ValidoSel);   // 10 > 4
  EXPECT_FALSE(b_->ValidoSel);  // 3 < 8
  EXPECT_TRUE(c_->ValidoSel);   // 5 > "x" read as 0
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Dati numerici errati -> Quantità [x]")});
  porta().messaggi.clear();

  QtaImpegnataOk = true;  // against the available quantity: DADO 3 > 1, BULLONE 5 < 7
  for (ELEM* e : {a_, b_, c_}) e->ValidoSel = true;
  EXPECT_TRUE(FiltraSottoscorta(&art_.a, true));
  EXPECT_TRUE(b_->ValidoSel);
  EXPECT_FALSE(c_->ValidoSel);

  for (ELEM* e : {a_, b_, c_}) e->ValidoSel = false;
  b_->ValidoSel = true;
  QtaImpegnataOk = false;
  EXPECT_FALSE(FiltraSottoscorta(&art_.a, true));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Gli articoli selezionati non sono in \"sottoscorta\".")});
  EXPECT_TRUE(FiltraSottoscorta(&art_.a, false));

  RegistroProva senza(AArticoli78, {{1, 10}, {22, 8, 1, 12}});
  porta().messaggi.clear();
  EXPECT_FALSE(FiltraSottoscorta(&senza.a, true));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral(
                "Errore: Campi \"scorta minima\" e/o \"Quantità Attuale\" non definiti")});
}

TEST_F(SottoscortaTest, WindowReturnsTheRuleAndKeepsItsSettings) {
  // Nothing selected: no window.
  EXPECT_FALSE(ApriQtaSottoscorta());

  a_->ValidoSel = true;
  b_->ValidoSel = true;
  porta().gestori["TFormQtaSsc"] = [](QDialog& d) {
    auto& f = static_cast<TFormQtaSsc&>(d);
    EXPECT_EQ(f.Label4->text(), QStringLiteral("2 Articoli risultano sottoscorta"));
    EXPECT_EQ(f.CheckBox2->text(),
              QStringLiteral("Sottrarre dal risultato la Quantità Attuale in magazzino"));
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f.ComboBox1->itemText(3), QStringLiteral("04  Campo 42"));
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
    f.RadioGroup1->ImpostaItemIndex(3);
    f.AggiornaVisibilita();
    EXPECT_FALSE(f.ComboBox1->isHidden());
    EXPECT_TRUE(f.Edit1->isHidden());
    f.ComboBox1->setCurrentIndex(3);
    f.CheckBox1->setChecked(true);
    f.Edit2->setText(QStringLiteral("0"));  // a factor of 0 does not multiply
    f.CheckBox2->setChecked(true);
    test::Clicca(f, QStringLiteral("Button_Ok"));
  };
  EXPECT_TRUE(ApriQtaSottoscorta());
  EXPECT_EQ(RegolaQtaSottoscorta, 3);
  EXPECT_EQ(CampoQtaSottoscorta, 4);
  EXPECT_FALSE(MoltiplicaQtaSottoscortaOk);
  EXPECT_TRUE(SottraiQtaSottoscortaOk);
  EXPECT_EQ(SottoscortaParametri, QStringLiteral("4|3||0|S|S|"));

  // The next opening shows the saved settings; "Annulla" leaves the rule as it was. A saved
  // field the archive no longer has leaves the list without a choice.
  SottoscortaParametri = QStringLiteral("9|1|7,00|2,50|S|N|");
  QtaImpegnataOk = true;
  b_->ValidoSel = false;
  porta().gestori["TFormQtaSsc"] = [](QDialog& d) {
    auto& f = static_cast<TFormQtaSsc&>(d);
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Un solo Articolo risulta sottoscorta"));
    EXPECT_EQ(f.CheckBox2->text(), QStringLiteral("Sottrarre dal risultato la Quantità Disponibile"));
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("7,00"));
    EXPECT_FALSE(f.Edit1->isHidden());
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_FALSE(f.CheckBox2->isChecked());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_FALSE(ApriQtaSottoscorta());
  EXPECT_EQ(RegolaQtaSottoscorta, 3);
  EXPECT_EQ(SottoscortaParametri, QStringLiteral("0|1|7,00|2,50|S|N|"));
}

}  // namespace
}  // namespace qo
