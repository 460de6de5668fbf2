#include "documents/store/due_date_code_builder.h"

#include "documents/store/due_date_code_window.h"
#include "foundation/dates/dates.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {
namespace {

struct CasoCodice {
  const char* nome;
  SceltaCodiceScadenze scelta;
  int codice;
};

class CodiceScadenze : public ::testing::TestWithParam<CasoCodice> {};

TEST_P(CodiceScadenze, CifreDelCodice) {
  EXPECT_EQ(ComponiCodiceScadenze(GetParam().scelta), GetParam().codice);
}

// Items: start 0 document date, 1 end of month; interval 0 = 30 days, 1 = 45, 2 = 60; skip 1 =
// the first instalment.
INSTANTIATE_TEST_SUITE_P(
    Casi, CodiceScadenze,
    ::testing::Values(CasoCodice{"tre_rate_30gg_fine_mese", {false, 3, 1, 0, 0, 0, false}, 103},
                      CasoCodice{"60gg_prima_saltata", {false, 3, 1, 2, 1, 0, false}, 12103},
                      CasoCodice{"anticipate", {false, 3, 1, 2, 1, 0, true}, -12103},
                      CasoCodice{"cinque_giorni_aggiunti", {false, 2, 0, 1, 0, 5, false}, 501002},
                      CasoCodice{"nessuna_scadenza", {true, 7, 2, 8, 7, 15, true}, 300},
                      CasoCodice{"rimessa_diretta", {false, 1, 0, 0, 0, 0, false}, 1}),
    [](const auto& info) { return std::string(info.param.nome); });

class FinestraCodiceScadenze : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2024, 5, 3));
  }
};

// "Calcola" writes the code into the box, "Riporta" brings the box's text back; a code typed by
// hand comes back unchanged, and the trial keeps the code built last.
TEST_F(FinestraCodiceScadenze, CalcolaERiporta) {
  int mostre = 0;
  porta().gestori[QStringLiteral("TFormCreaSc")] = [&mostre](QDialog& d) {
    auto& f = static_cast<TFormCreaSc&>(d);
    ++mostre;
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 5, 3));
    EXPECT_TRUE(f.Edit_Codice->text().isEmpty());
    EXPECT_TRUE(f.BitBtn_Riporta->isHidden());
    f.SpinEdit_Rate->setValue(3);
    f.RadioGroup_Inizio->Pulsante(1)->click();
    f.ComboBox_Giorni->setCurrentIndex(2);
    f.ComboBox_Salta->setCurrentIndex(1);
    test::Clicca(f, QStringLiteral("Button_Calcola"));
    EXPECT_EQ(f.Edit_Codice->text(), QStringLiteral("12103"));
    EXPECT_EQ(f.CodiceProva, 12103);
    EXPECT_FALSE(f.BitBtn_Riporta->isHidden());
    if (mostre == 2) {
      f.Edit_Codice->setText(QStringLiteral("  205 "));
      EXPECT_EQ(f.CodiceProva, 12103);  // the trial runs on the code built
    }
    test::Clicca(f, QStringLiteral("BitBtn_Riporta"));
  };
  QString codice;
  CreaCodiceScadenze(QStringLiteral("1"), true, codice);
  EXPECT_EQ(codice, QStringLiteral("12103"));
  CreaCodiceScadenze(QStringLiteral("1"), true, codice);
  EXPECT_EQ(codice, QStringLiteral("  205 "));
}

// Without the bring-back flag nothing comes back; "Nessuna scadenza" hides the parameters and
// builds 300 whatever they hold.
TEST_F(FinestraCodiceScadenze, SenzaRiportoENessunaScadenza) {
  porta().gestori[QStringLiteral("TFormCreaSc")] = [](QDialog& d) {
    auto& f = static_cast<TFormCreaSc&>(d);
    f.SpinEdit_Rate->setValue(12);
    f.CheckBox_Anticipate->setChecked(true);
    f.RadioGroup_Scadenza->Pulsante(1)->click();
    EXPECT_TRUE(f.GroupBox_Parametri->isHidden());
    test::Clicca(f, QStringLiteral("Button_Calcola"));
    EXPECT_EQ(f.Edit_Codice->text(), QStringLiteral("300"));
    EXPECT_TRUE(f.BitBtn_Riporta->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn_Fine"));
  };
  QString codice;
  CreaCodiceScadenze(QStringLiteral("103"), false, codice);
  EXPECT_EQ(codice, QStringLiteral("103"));
}

}  // namespace
}  // namespace qo
