// The posting frame of documents and the movement-code lists it reads its descriptions from.

#include "cashjournal/posting_frame.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/movement_codes.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "support/file_helpers.h"
#include "support/ui_helpers.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::ScriviFile;

class FramePrimaNota : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    // Accounts 1 to 6: 3 has no description and 5 is deactivated, so neither is offered.
    ScriviFile(PercorsoConti(), "CS001\r\nCassa\r\nBS002\r\nBanca Intesa\r\nCS003\r\n\r\n"
                                "PS004|2\r\nRossi Mario\r\nRN005|3\r\nFornitori vari\r\n"
                                "SS006\r\nCassa unica\r\n");
    ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
               "EIF01\r\nIncasso fattura\r\nUPF01\r\nPagamento fornitore\r\n");
    ScriviFile(DirPrimaNota + QStringLiteral("/CodBanca.cmv"),
               "EIF01\r\nBonifico ricevuto\r\nE0012\r\nInteressi attivi\r\n");
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    frame_ = std::make_unique<TFrameDatPnco>(nullptr);
  }
  void TearDown() override {
    frame_.reset();
    AmbienteTest::TearDown();
  }
  TFrameDatPnco& F() { return *frame_; }
  // A row as the person sees it: ticked, the account number of its combo, its code.
  struct Riga {
    bool spuntata;
    QString conto;
    QString codice;
  };
  Riga R(int i) {
    return {F().CheckBox[i]->isChecked(),
            F().ComboBox[i]->currentIndex() < 0 ? QString()
                                                : F().ComboBox[i]->currentText().left(3).trimmed(),
            F().Edit[i]->text()};
  }
  std::unique_ptr<TFrameDatPnco> frame_;
};

TEST_F(FramePrimaNota, TheCombosOfferTheAccountsInUseNumbered) {
  F().InizioFrameDatPnco(QString(), QString(), false, false);
  QStringList voci;
  for (int i = 0; i < F().ComboBox[2]->count(); ++i) voci << F().ComboBox[2]->itemText(i);
  EXPECT_EQ(voci, (QStringList{"01  Cassa", "02  Banca Intesa", "04  Rossi Mario",
                               "06  Cassa unica"}));
}

// Lists as stored, and what the four rows show.
TEST_F(FramePrimaNota, ListsShowOnTheRows) {
  const struct {
    const char* caso;
    const char* lista;
    Riga righe[4];
  } casi[] = {
      {"earlier layout (code where the account goes)",
       "S|EIF01|04|S|EIF01|02|S|EIF01|06|",
       {{true, "04", "EIF01"}, {true, "02", "EIF01"}, {true, "06", "EIF01"}, {true, "", ""}}},
      {"one group unticked",
       "N|04|EIF01|",
       {{false, "04", "EIF01"}, {true, "", ""}, {true, "", ""}, {true, "", ""}}},
      {"an account not offered leaves the combo empty",
       "S|05|UPF01|S|02|EIF01|N|01||S|06|E0012|",
       {{true, "", "UPF01"}, {true, "02", "EIF01"}, {false, "01", ""}, {true, "06", "E0012"}}},
  };
  F().InizioFrameDatPnco(QString(), QString(), false, false);
  for (const auto& c : casi) {
    F().CaricaParametriFrame(QString::fromUtf8(c.lista));
    for (int i = 0; i < 4; ++i) {
      const Riga r = R(i);
      EXPECT_EQ(r.spuntata, c.righe[i].spuntata) << c.caso << " row " << i;
      EXPECT_EQ(r.conto, c.righe[i].conto) << c.caso << " row " << i;
      EXPECT_EQ(r.codice, c.righe[i].codice) << c.caso << " row " << i;
    }
  }
  // Reading the rows back: an account not offered gives an empty account field.
  F().CaricaParametriFrame(QStringLiteral("S|05|UPF01|S|02|EIF01|N|01||S|06|E0012|"));
  EXPECT_EQ(F().ListaDalleRighe(), QStringLiteral("S||UPF01|S|02|EIF01|N|01||S|06|E0012|"));
}

// An empty list shows the saved default, else the built-in default of the host's kind.
TEST_F(FramePrimaNota, AnEmptyListShowsTheSavedOrTheBuiltInDefault) {
  F().InizioFrameDatPnco(QStringLiteral("|||"), QString(), false, true);
  EXPECT_EQ(F().ListaDalleRighe(), QStringLiteral("S|04|UPF01|S||UPF01|S||UPF01|N|01||"))
      << "the purchase default; accounts 05 and 07 are not offered";
  F().InizioFrameDatPnco(QString(), QString(), false, false);
  EXPECT_EQ(F().ListaDalleRighe(), QStringLiteral("S|04|EIF01|S||EIF01|S|06|EIF01|N|01|EVC01|"));
  F().InizioFrameDatPnco(QString(), QStringLiteral("S|02|EIF01|"), false, false);
  EXPECT_EQ(F().ListaDalleRighe(), QStringLiteral("S|02|EIF01|S|||S|||S|||"));
  QString predefinito, lista;
  F().FineFrameDatPnco(predefinito, lista);
  EXPECT_EQ(predefinito, QStringLiteral("S|02|EIF01|")) << "a saved default goes back to the host";
  EXPECT_EQ(lista, QStringLiteral("S|02|EIF01|S|||S|||S|||"));
}

// Each description comes from the codes file of its row's account; the active account is
// left as it was.
TEST_F(FramePrimaNota, DescriptionsComeFromEachAccountsCodes) {
  F().InizioFrameDatPnco(QStringLiteral("S|01|EIF01|S|02|EIF01|S|02|E12|N|||"), QString(), false,
                         false);
  EXPECT_EQ(F().Label[0]->text(), QStringLiteral("Incasso fattura"));
  EXPECT_EQ(F().Label[1]->text(), QStringLiteral("Bonifico ricevuto"));
  EXPECT_EQ(F().Label[2]->text(), QStringLiteral("Interessi attivi")) << "E12 read as E0012";
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  EXPECT_EQ(TipContoAttivo, QLatin1Char('C'));
}

TEST_F(FramePrimaNota, ModificaOpensTheRowsAndShowsTheButtons) {
  F().InizioFrameDatPnco(QStringLiteral("S|01|EIF01|N|||"), QString(), false, false);
  F().SetModifica(false);
  EXPECT_FALSE(F().Edit[0]->isEnabled());
  EXPECT_FALSE(F().ComboBox[0]->isEnabled());
  for (QWidget* b : std::initializer_list<QWidget*>{F().Button1, F().Button2, F().Button3,
                                                    F().Button_Iniz})
    EXPECT_TRUE(b->isHidden());
  F().SetModifica(true);
  EXPECT_TRUE(F().Edit[0]->isEnabled());
  EXPECT_FALSE(F().Button2->isHidden());
  // Only a ticked row shows its account and code.
  EXPECT_FALSE(F().Edit[0]->isHidden());
  EXPECT_TRUE(F().Edit[1]->isHidden());
  F().CheckBox[1]->setChecked(true);
  EXPECT_FALSE(F().Edit[1]->isHidden());
  // "Azzera" asks first; "Inizializza" shows the built-in default.
  porta().Rispondi(1);
  F().Button2->click();
  EXPECT_EQ(F().ListaDalleRighe(), QStringLiteral("S|||S|||S|||S|||"));
  F().Button_Iniz->click();
  EXPECT_EQ(R(0).conto, QStringLiteral("04"));
  EXPECT_EQ(R(3).spuntata, false);
}

// "Salva in default" keeps the rows as a named one-line configuration; "Leggi da default"
// shows the one the person picks, also in another frame.
TEST_F(FramePrimaNota, DefaultsAreSavedAndReadAsNamedConfigurations) {
  F().InizioFrameDatPnco(QStringLiteral("S|02|EIF01|N|||N|||N|||"), QString(), false, false);
  F().SetModifica(true);
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("banca"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  F().Button3->click();
  QString predefinito, lista;
  F().FineFrameDatPnco(predefinito, lista);
  EXPECT_EQ(predefinito, QStringLiteral("S|02|EIF01|N|||N|||N|||"));

  AzzeraStatoFramePnota();
  TFrameDatPnco altro(nullptr, "Altro");
  altro.InizioFrameDatPnco(QString(), QString(), false, true);
  altro.SetModifica(true);
  altro.Button1->click();
  EXPECT_EQ(altro.ListaDalleRighe(), QStringLiteral("S|02|EIF01|N|||N|||N|||"));
}

// A codes file sorts by letter and description; descriptions are found by code in the list
// or in the file of the active account's kind.
TEST_F(FramePrimaNota, CodeListsSortAndFindDescriptions) {
  ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
             "UPF01\r\nZeta spese\r\nEIF02\r\nVendite\r\nX0001\r\nNota\r\nEIF01\r\nAcconti\r\n"
             "UPF02\r\nAffitto\r\n");
  EXPECT_EQ(CaricaCodiciMov(DirPrimaNota + QStringLiteral("/CodCassa.cmv"), true), 5);
  QStringList ordine;
  for (const RecCodMov& c : std::as_const(ListaCodiciMov)) ordine << c.Codice;
  EXPECT_EQ(ordine, (QStringList{"EIF01", "EIF02", "UPF02", "UPF01", "X0001"}));
  EXPECT_EQ(DescrizioneCodMovLista(QStringLiteral("UPF02")), QStringLiteral("Affitto"));
  EXPECT_EQ(CercaCodMovDaDescr(QStringLiteral("Vendite"), true), QStringLiteral("EIF02"));
  EXPECT_TRUE(CercaCodMovDaDescr(QStringLiteral("Vendite"), false).isEmpty());
  EXPECT_EQ(DescrizioneCodMov(QStringLiteral("-f01")), QString());
  EXPECT_EQ(DescrizioneCodMov(QStringLiteral(" upf01")), QStringLiteral("Zeta spese"));
  EXPECT_EQ(CaricaCodiciMov(DirPrimaNota + QStringLiteral("/manca.cmv"), true), 0);
  EXPECT_TRUE(ListaCodiciMov.isEmpty());
}

}  // namespace
}  // namespace qo
