/*
 * Drives the window that chooses or edits a document type's numbering series, and checks the
 * globals it leaves behind. Each test sets the series count of a type, registers a handler that
 * acts as the user inside the dialog, then calls the choosing or managing function. The handler
 * must be registered before that call, because the dialog is handled while the call runs. Results
 * are then read from the shared state: the current series, the counts, the defaults and the
 * succession flag.
 */
#include "document_header/series_choice.h"

#include "documents/store/document_records.h"
#include "document_header/series_choice_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace qo {
namespace {

class SceltaBollettarioTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    // Every type starts with one series, its default and current series both 0, so a test changes
    // only the slots it needs.
    for (int& n : NumBollettari) n = 1;
    for (int& n : BollettariPredefiniti) n = 0;
    BollettariCorrenti.fill(0);
  }
  // The type must be made active first: SlotTipoBollettario() takes no argument and gives the slot
  // of the active type. The type stays active afterwards, and later lines of the tests rely on
  // that.
  static void Serie(int tipo, int numero) {
    TipoDocAttivo = tipo;
    NumBollettari[SlotTipoBollettario()] = numero;
  }
  // The handler is copied into the stored lambda, so it outlives this call. A second call replaces
  // the first handler, which lets one test open the window twice with different actions.
  void Gestisci(std::function<void(TFormBolFat&)> gestore) {
    porta().gestori[QStringLiteral("TFormBolFat")] = [gestore](QDialog& d) {
      gestore(static_cast<TFormBolFat&>(d));
    };
  }
};

// One series and no forcing: series 0 at once, no window.
TEST_F(SceltaBollettarioTest, BollettarioUnicoSenzaFinestra) {
  // Filling with 5 proves that the call itself writes 0, since SetUp already leaves 0 there.
  BollettariCorrenti.fill(5);
  EXPECT_TRUE(ScegliBollettario(TipoDocDdt, false, false, false));
  EXPECT_EQ(BollettarioCorrente(), 0);
}

// Three series: three buttons and no OK; the third button chooses series C and closes.
TEST_F(SceltaBollettarioTest, TreBollettariSceltaConPulsante) {
  Serie(TipoDocOrdineCliente, 3);
  Gestisci([](TFormBolFat& f) {
    int visibili = 0;
    for (QPushButton* b : f.Button) visibili += b->isHidden() ? 0 : 1;
    EXPECT_EQ(visibili, 3);
    EXPECT_EQ(f.Button[2]->text(), QStringLiteral("Bollettario C"));
    EXPECT_TRUE(f.BitBtn1->isHidden());
    EXPECT_TRUE(f.Button1_Mod->isHidden());
    EXPECT_TRUE(f.RadioGroup2_Sel->isHidden());
    // Widget names count from 1 and series from 0: Button3 is Button[2], series C, stored as 2.
    test::Clicca(f, QStringLiteral("Button3"));
  });
  EXPECT_TRUE(ScegliBollettario(TipoDocOrdineCliente, false, false, false));
  EXPECT_EQ(TipoDocAttivo, TipoDocOrdineCliente);
  EXPECT_EQ(BollettarioCorrente(), 2);
}

// The succession box is kept only when ticked at a confirmation; a cancel clears it.
TEST_F(SceltaBollettarioTest, SuccessioneParametri) {
  Serie(TipoDocPreventivo, 2);
  Gestisci([](TFormBolFat& f) {
    EXPECT_FALSE(f.CheckBox1->isHidden());
    f.CheckBox1->setChecked(true);
    test::Clicca(f, QStringLiteral("Button2"));
  });
  EXPECT_TRUE(ScegliBollettario(TipoDocPreventivo, false, false, true));
  EXPECT_TRUE(SuccessioneBollettarioOk);
  Gestisci([](TFormBolFat& f) {
    EXPECT_TRUE(f.CheckBox1->isChecked());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  });
  EXPECT_FALSE(ScegliBollettario(TipoDocPreventivo, false, false, true));
  EXPECT_FALSE(SuccessioneBollettarioOk);
}

// Edit mode: down to one series, saved, with the default series back to the first; the result
// is false even after "Salva"; the names reach the multi-user settings file.
TEST_F(SceltaBollettarioTest, ModificaANumeroUnoSalvaPredefinito0) {
  Serie(TipoDocDdt, 3);
  // The default is the third series, which no longer exists once the count drops to 1, hence the 0
  // expected below.
  BollettariPredefiniti[SlotTipoBollettario()] = 2;
  Gestisci([](TFormBolFat& f) {
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Salva"));
    EXPECT_TRUE(f.Combo_FattPA->isHidden());
    f.Edit[0]->setText(QStringLiteral("DdT Sede"));
    // The page follows the number at once, before any save: the second name field is already
    // hidden when the next checks run.
    f.NumberBox1->setValue(1);
    EXPECT_FALSE(f.Label2_BolUnMod->isHidden());
    EXPECT_TRUE(f.Edit[1]->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  EXPECT_FALSE(GestisciBollettari(TipoDocDdt, true, true, false, true));
  EXPECT_EQ(NumBollettari[1], 1);
  EXPECT_EQ(BollettariPredefiniti[1], 0);
  EXPECT_EQ(BollettarioCorrente(), 0);
  // Emptied in memory so that the name checked below can only come from what LoadMulti() reads
  // back.
  NomiBollettari[1][0].clear();
  LoadMulti();
  EXPECT_EQ(NomiBollettari[1][0], QStringLiteral("DdT Sede"));
}

// "Default": the program's series of the type; supplier orders have none.
TEST_F(SceltaBollettarioTest, PredefinitiDelProgramma) {
  Serie(TipoDocFattura, 1);
  Gestisci([](TFormBolFat& f) {
    test::Clicca(f, QStringLiteral("Button1_Mod"));
    ASSERT_FALSE(f.Button_def->isHidden());
    EXPECT_FALSE(f.Combo_FattPA->isHidden());
    test::Clicca(f, QStringLiteral("Button_def"));
    EXPECT_EQ(f.NumberBox1->value(), 2);
    EXPECT_EQ(f.Edit[0]->text(), QStringLiteral("Fatture"));
    EXPECT_EQ(f.Edit[1]->text(), QStringLiteral("Note di Credito"));
    EXPECT_EQ(f.Combo_FattPA->currentText(), QStringLiteral("A"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  EXPECT_FALSE(GestisciBollettari(TipoDocFattura, true, true, false, false));
  EXPECT_EQ(NumBollettari[2], 2);
  // The electronic invoice series counts from 1, so "A" is stored as 1, whereas
  // BollettarioCorrente() gives 0 for the same series.
  EXPECT_EQ(BollettarioElettronici, 1);

  Serie(TipoDocOrdineFornitore, 2);
  Gestisci([](TFormBolFat& f) {
    test::Clicca(f, QStringLiteral("Button1_Mod"));
    EXPECT_TRUE(f.Button_def->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  });
  EXPECT_FALSE(GestisciBollettari(TipoDocOrdineFornitore, false, true, false, false));
}

// A save on another series takes the type's automatic series without a window.
TEST_F(SceltaBollettarioTest, BollettarioAutomaticoDelSalvataggio) {
  Serie(TipoDocFattura, 3);
  DuplicaSuBollettario = true;
  // With three series the valid indexes are 0 to 2, so 2 is taken directly; no handler is
  // registered yet.
  BollettarioDuplica = 2;
  EXPECT_TRUE(ScegliBollettarioDoc());
  EXPECT_EQ(BollettarioCorrente(), 2);
  // 12 is outside 0 to 2, so the window is needed again, and Button2 chooses series 1.
  BollettarioDuplica = 12;
  Gestisci([](TFormBolFat& f) { test::Clicca(f, QStringLiteral("Button2")); });
  EXPECT_TRUE(ScegliBollettarioDoc());
  EXPECT_EQ(BollettarioCorrente(), 1);
}

}  // namespace
}  // namespace qo
