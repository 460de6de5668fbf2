// The print parameters of a table's text print: the column choice from the selection text and
// the caller's range, the corrections of the stored sizes, the print kind that closes the
// window at once, and the additional lines stored as 0 when long data are not divided.

#include "printing/text/table_print_parameters.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

using ParametriTabellaTest = test::AmbienteTest;

// Four columns headed "Data", a blank, "Importo" and "Note", and one empty data row.
TabellaTesto Tabella() {
  TabellaTesto t;
  t.colonne = 4;
  t.righe = {{QStringLiteral("Data"), QStringLiteral(" "), QStringLiteral("Importo"),
              QStringLiteral("Note")},
             {}};
  return t;
}

TEST_F(ParametriTabellaTest, ColonneDallaSelezioneEDalCampoDelChiamante) {
  AnteprimaLarghezzaVerticale = 0;
  AnteprimaLarghezzaFoglio = 0;
  AnteprimaRigheAggiuntive = 2;
  QStringList voci;
  QList<bool> spunte;
  int verticale = 0, orizzontale = 0;
  test::Porta().gestori["TFormAnStParametri"] = [&](QDialog& d) {
    auto* l = Controllo<QListWidget>(d, "CheckListBox1");
    for (int i = 0; i < l->count(); ++i) {
      voci << l->item(i)->text();
      spunte << (l->item(i)->checkState() == Qt::Checked);
    }
    verticale = Controllo<QSpinBox>(d, "SpinEdit1")->value();
    orizzontale = Controllo<QSpinBox>(d, "SpinEdit4")->value();
    EXPECT_TRUE(Controllo<QCheckBox>(d, "CheckBox2")->isChecked());
    // Long data no longer divided: the additional lines are stored as 0.
    Controllo<QCheckBox>(d, "CheckBox2")->setChecked(false);
    Clicca(d, "BitBtn_OK");
  };
  QString selezione = QStringLiteral("SN");
  ASSERT_TRUE(ParametriStampaTabella(Tabella(), 2, 3, false, selezione));
  EXPECT_EQ(voci, (QStringList{"Data", "Colonna 1", "Importo", "Note"}));
  EXPECT_EQ(spunte, (QList<bool>{true, false, true, true}));
  EXPECT_EQ(verticale, 210);
  EXPECT_EQ(orizzontale, 297);
  EXPECT_EQ(selezione, QStringLiteral("SNSS"));
  EXPECT_EQ(AnteprimaRigheAggiuntive, 0);
}

TEST_F(ParametriTabellaTest, TabellareChiudeSubitoESenzaSalvare) {
  DimensioneCarattereTab = 11;
  StampaTabellareOk = false;
  test::Porta().gestori["TFormAnStParametri"] = [&](QDialog& d) {
    Controllo<QSpinBox>(d, "SpinEdit2")->setValue(14);
    // The person clicks "Tabellare": the window closes as a cancel.
    auto* gruppo = Controllo<platform::GruppoRadio>(d, "RadioGroup_TpSt");
    const auto bottoni = gruppo->findChildren<QRadioButton*>();
    for (QRadioButton* b : bottoni)
      if (b->text() == QStringLiteral("Tabellare")) b->click();
  };
  QString selezione = QStringLiteral("SSSS");
  EXPECT_FALSE(ParametriStampaTabella(Tabella(), 0, 3, true, selezione));
  EXPECT_TRUE(StampaTabellareOk);
  EXPECT_EQ(DimensioneCarattereTab, 11);
  EXPECT_EQ(selezione, QStringLiteral("SSSS"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The layout rules: in landscape the landscape width alone shows and the sheet button says so;
// dividing long data turns 0 additional lines into 1 and shows its options; printing over
// several lines hides the dividing group; "Seleziona tutti" and "Deseleziona tutti".
TEST_F(ParametriTabellaTest, LayoutRulesFollowTheSheetAndTheSwitches) {
  FoglioOrizzontaleTab = true;
  AnteprimaRigheAggiuntive = 0;
  AnteprimaPiuRigheOk = false;
  QString selezione = QStringLiteral("SNNN");
  test::Porta().gestori["TFormAnStParametri"] = [&](QDialog& d) {
    auto& f = static_cast<TFormAnStParametri&>(d);
    EXPECT_FALSE(f.SpinEdit1->isVisibleTo(&f));
    EXPECT_TRUE(f.SpinEdit4->isVisibleTo(&f));
    EXPECT_EQ(f.Button_Foglio->text(), QStringLiteral("Foglio Orizzontale"));
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_FALSE(f.SpinEdit5->isVisibleTo(&f));
    EXPECT_FALSE(f.CheckBox3->isVisibleTo(&f));
    f.CheckBox2->click();
    EXPECT_EQ(f.SpinEdit5->value(), 1);
    EXPECT_TRUE(f.SpinEdit5->isVisibleTo(&f));
    EXPECT_TRUE(f.CheckBox3->isVisibleTo(&f));
    EXPECT_TRUE(f.GroupBox_Dividi->isVisibleTo(&f));
    f.CheckBox5->click();
    EXPECT_FALSE(f.GroupBox_Dividi->isVisibleTo(&f));
    Clicca(d, "Button_SelTutti");
    Clicca(d, "BitBtn_OK");
  };
  ASSERT_TRUE(ParametriStampaTabella(Tabella(), 0, 3, false, selezione));
  EXPECT_EQ(selezione, QStringLiteral("SSSS"));
  EXPECT_EQ(AnteprimaRigheAggiuntive, 1);
  EXPECT_TRUE(AnteprimaPiuRigheOk);
  test::Porta().gestori["TFormAnStParametri"] = [&](QDialog& d) {
    Clicca(d, "Button_DeselTutti");
    Clicca(d, "BitBtn_OK");
  };
  ASSERT_TRUE(ParametriStampaTabella(Tabella(), 0, 3, false, selezione));
  EXPECT_EQ(selezione, QStringLiteral("NNNN"));
}

}  // namespace
}  // namespace qo
