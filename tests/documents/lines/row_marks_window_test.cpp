// The not-to-print and not-to-transfer marks of a row: their code, their text, and the window
// that edits them.

#include "document_lines/editor/row_marks_window.h"

#include "documents/store/document_records.h"
#include "foundation/settings/document_type_names.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ContrassegniRiga : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The type names in a mark's text depend on this global, which one of the tests changes, so it
    // is set again before each test.
    TipoDocAttivo = TipoDocFattura;
  }
};

// The first two choices are not to print and not to transfer: "//" is the first alone, "--" the
// second alone, "/-" both. The third limits the mark to chosen types and adds their letters: P for
// the fourth argument, D for the sixth, F for the seventh. With the third false the types are
// ignored, as in the first case, where all four are true.
TEST_F(ContrassegniRiga, TheCodeOfTheChoices) {
  EXPECT_EQ(CodiceContrassegno(true, true, false, true, true, true, true), QStringLiteral("/-"));
  EXPECT_EQ(CodiceContrassegno(true, false, false, false, false, false, false), QStringLiteral("//"));
  EXPECT_EQ(CodiceContrassegno(false, true, true, true, false, true, false), QStringLiteral("--PD"));
  EXPECT_EQ(CodiceContrassegno(true, true, true, false, false, false, true), QStringLiteral("/-F"));
  // "selezionati" with no type: the row is no longer marked.
  EXPECT_TRUE(CodiceContrassegno(true, true, true, false, false, false, false).isEmpty());
  EXPECT_TRUE(CodiceContrassegno(false, false, false, true, true, true, true).isEmpty());
}

TEST_F(ContrassegniRiga, TheTextOfAMark) {
  // The type names of the document's side.
  EXPECT_EQ(TestoContrassegnoRiga(QStringLiteral("//PD")),
            QStringLiteral("NON Stampare: ") + NomePreventivi() + QStringLiteral(", ") +
                NomeDdt(true) + QLatin1Char(','));
  TipoDocAttivo = TipoDocFatturaAcquisto;
  EXPECT_EQ(TestoContrassegnoRiga(QStringLiteral("//D")),
            QStringLiteral("NON Stampare: ") + NomeDdt(false) + QLatin1Char(','));
  TipoDocAttivo = TipoDocFattura;
  // "-/" is read as both marks although CodiceContrassegno writes "/-", so either order must stay
  // readable.
  EXPECT_EQ(TestoContrassegnoRiga(QStringLiteral("-/")), QStringLiteral("NON Stampare e NON Trasferire"));
  // A small type letter is read like the capital one.
  EXPECT_EQ(TestoContrassegnoRiga(QStringLiteral("--f")), QStringLiteral("NON Trasferire: Fatture,"));
  EXPECT_TRUE(TestoContrassegnoRiga(QStringLiteral("XYZ")).isEmpty());
  EXPECT_TRUE(TestoContrassegnoRiga(QString()).isEmpty());
}

TEST_F(ContrassegniRiga, TheWindowOpensOnTheCodeAndGivesTheNewOne) {
  test::Porta().gestori[QStringLiteral("FormStTrasf")] = [](QDialog& d) {
    auto& f = static_cast<TFormStTrasf&>(d);
    EXPECT_TRUE(f.CheckBox_NonStampare->isChecked());
    EXPECT_TRUE(f.CheckBox_NonTrasferire->isChecked());
    EXPECT_TRUE(f.RadioButton_Selezionati->isChecked());
    EXPECT_TRUE(f.CheckBox_Ddt->isChecked());
    EXPECT_FALSE(f.CheckBox_Fatture->isChecked());
    EXPECT_EQ(f.GroupBox_Tipi->title(),
              QStringLiteral(" Indicare quale tipologie di doc. non stampare e non trasferire "));
    // A click toggles the box, so the transfer mark goes off and the code's first two characters
    // become "//". Ticking the invoices then adds F after the D already chosen.
    test::Clicca(f, QStringLiteral("CheckBox_NonTrasferire"));
    EXPECT_EQ(f.GroupBox_Tipi->title(), QStringLiteral(" Indicare quale tipologie di doc. non stampare "));
    test::Clicca(f, QStringLiteral("CheckBox_Fatture"));
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  EXPECT_EQ(ContrassegnaRigaAttiva(QStringLiteral("-/D")), QStringLiteral("//DF"));

  test::Porta().gestori[QStringLiteral("FormStTrasf")] = [](QDialog& d) {
    auto& f = static_cast<TFormStTrasf&>(d);
    EXPECT_FALSE(f.CheckBox_NonStampare->isChecked());
    EXPECT_FALSE(f.CheckBox_NonTrasferire->isChecked());
    EXPECT_TRUE(f.GroupBox_Tipi->isHidden());
    test::Clicca(f, QStringLiteral("CheckBox_NonStampare"));
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
  };
  // Cancelling gives back the code passed in, even one that ticked no box when the window opened,
  // and the box clicked before it has no effect.
  EXPECT_EQ(ContrassegnaRigaAttiva(QStringLiteral("XYZ")), QStringLiteral("XYZ"));
}

}  // namespace
}  // namespace qo
