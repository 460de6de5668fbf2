#include "cashjournal/accounts_window.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::LeggiFile;
using test::ScriviFile;

class ListaContiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    ScriviFile(
        PercorsoConti(),
        test::LeggiFile(test::PercorsoFixture(QStringLiteral("cashjournal/conti_golden.dat"))));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
  }
};

// The lines written for the rows, worked out from the layout of "Conti.Dat": an empty kind is
// a cash account, a blank state or one starting with "s" is active, rows after the last
// description are left out, an empty row in between keeps its number, the shared account is
// written only for personal kinds when it is another account from 1 to 999.
TEST(RigheFileConti, ScriveLeRigheComeIlFileLeVuole) {
  const QList<RigaListaConti> righe = {
      {"01", "Cassa", "", "", ""},     {"02", " Banca ", "5", "B", "s"},
      {"03", "", "", "", ""},          {"04", "Rossi", "4", "P", "N"},
      {"05", "Verdi", "2", "R", "Si"}, {"06", "Bianchi", "abc", "P", ""},
      {"07", "Neri", "1000", "P", ""}, {"08", "", "", "B", ""},
  };
  EXPECT_EQ(RigheFileConti(righe),
            QStringList({"CS001", "Cassa", "BS002", "Banca", "CS003", "", "PN004", "Rossi",
                         "RS005|2", "Verdi", "PS006", "Bianchi", "PS007", "Neri"}));
  EXPECT_TRUE(RigheFileConti({}).isEmpty());
}

TEST(LetteraTipoConto, SegueLaTabellaDeiTipi) {
  const struct {
    int tipo;
    bool unica;
    char lettera;
  } casi[] = {{0, false, 'C'}, {0, true, 'S'},  {1, false, 'B'},
              {1, true, 'N'},  {2, false, 'P'}, {2, true, 'R'}};
  for (const auto& c : casi) EXPECT_EQ(LetteraTipoConto(c.tipo, c.unica), QLatin1Char(c.lettera));
}

TEST(FiltraVociConti, CercaSenzaMaiuscole) {
  const QStringList voci = {"Cassa", "Banca Intesa", "Cassa unica"};
  EXPECT_EQ(FiltraVociConti(voci, QString()), voci);
  EXPECT_EQ(FiltraVociConti(voci, QStringLiteral("cass")), QStringList({"Cassa", "Cassa unica"}));
  EXPECT_TRUE(FiltraVociConti(voci, QStringLiteral("zz")).isEmpty());
}

// The list opened as a person would: the accounts of the file in the grid, a description
// typed, a row made a bank account with a single card through the buttons, another emptied,
// "OK": the file read back holds exactly those changes.
TEST_F(ListaContiTest, LaListaMostraModificaESalvaIConti) {
  porta().gestori[QStringLiteral("TFormpConti")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpConti&>(f);
    EXPECT_EQ(w.StringGrid1->Cella(1, 2), QStringLiteral("Banca Intesa c/c 1234"));
    EXPECT_EQ(w.StringGrid1->Cella(3, 4), QStringLiteral("P"));
    EXPECT_EQ(w.StringGrid1->Cella(2, 4), QStringLiteral("2"));
    EXPECT_EQ(w.StringGrid1->Cella(4, 5), QStringLiteral("N"));
    w.StringGrid1->setCurrentCell(4, 1);
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_FALSE(w.Label_Condiv->isHidden());
    EXPECT_EQ(w.Label_Condiv->text(), QStringLiteral("uguali a quelli del conto N. 2"));
    w.StringGrid1->setCurrentCell(5, 1);
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_FALSE(w.Label2->isHidden());
    w.StringGrid1->setCurrentCell(3, 1);
    w.StringGrid1->ImpostaCella(1, 3, QStringLiteral("Posta"));
    test::Clicca(f, QStringLiteral("RadioButton2"));
    test::Clicca(f, QStringLiteral("CheckBox1"));
    EXPECT_EQ(w.StringGrid1->Cella(3, 3), QStringLiteral("N"));
    w.StringGrid1->setCurrentCell(6, 1);
    test::Clicca(f, QStringLiteral("SpeedButton1"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriListaConti());
  EXPECT_EQ(LeggiFile(PercorsoConti()),
            Crlf({"CS001", "Cassa", "BS002", "Banca Intesa c/c 1234", "NS003", "Posta", "PS004|2",
                  "Rossi Mario", "RN005|3", "Fornitori \x80 vari"}));
  QList<RecContoPn> conti;
  ASSERT_TRUE(CaricaConti(conti));
  ASSERT_EQ(conti.size(), 5);
  EXPECT_EQ(conti.at(2).Codice, QStringLiteral("NS003"));
  EXPECT_EQ(conti.at(4).Descrizione, QStringLiteral("Fornitori € vari"));
}

// A file that cannot be written: "OK" shows the error and keeps the window open with the
// edits; the file stays as it was. Closing then asks to save, and "No" leaves it.
TEST_F(ListaContiTest, UnaScritturaFallitaTieneApertaLaLista) {
  const QByteArray prima = LeggiFile(PercorsoConti());
  porta().gestori[QStringLiteral("TFormpConti")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpConti&>(f);
    w.StringGrid1->ImpostaCella(1, 7, QStringLiteral("Nuovo conto"));
    {
      test::DiscoPieno pieno(8);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }
    EXPECT_TRUE(w.isVisible() || w.result() == 0);
    EXPECT_FALSE(w.Salvato);
    EXPECT_EQ(w.StringGrid1->Cella(1, 7), QStringLiteral("Nuovo conto"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  porta().Rispondi(2);
  EXPECT_FALSE(ApriListaConti());
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Nel salvataggio dei conti")));
  EXPECT_EQ(LeggiFile(PercorsoConti()), prima);
}

// Closing with unsaved edits: "Annulla" keeps the window, "Si" saves.
TEST_F(ListaContiTest, UscireConModificheChiedeDiSalvare) {
  porta().gestori[QStringLiteral("TFormpConti")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpConti&>(f);
    w.StringGrid1->ImpostaCella(1, 1, QStringLiteral("Cassa sede"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
    EXPECT_TRUE(w.Modificato);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  porta().Rispondi(0);
  porta().Rispondi(1);
  EXPECT_TRUE(ApriListaConti());
  QList<RecContoPn> conti;
  ASSERT_TRUE(CaricaConti(conti));
  EXPECT_EQ(conti.at(0).Descrizione, QStringLiteral("Cassa sede"));
}

// The chooser: the accounts in use by description, the search narrowing them with the count,
// "OK" making the shown account active; the caption follows the title flag.
TEST_F(ListaContiTest, LaSceltaFiltraERendeAttivoIlConto) {
  porta().gestori[QStringLiteral("TFormpScCont")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScCont&>(f);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Conto da movimentare")));
    // Account 3 has no description and account 5 is not in use.
    EXPECT_EQ(w.ComboBox1_Let->count(), 4);
    EXPECT_EQ(w.ComboBox2_Vis->currentText(), QStringLiteral("Cassa"));
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("ross"));
    EXPECT_EQ(w.ComboBox2_Vis->count(), 1);
    EXPECT_EQ(w.Label2_Vis->text(), QStringLiteral("1/4"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ScegliContoAttivo(false));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("004"));
  EXPECT_EQ(DesContoAttivo, QStringLiteral("Rossi Mario"));
  EXPECT_EQ(TipContoAttivo, QLatin1Char('P'));
}

// Quick buttons: accounts 1 and 2 by default; a number naming no account shows the number and
// is disabled; a button updated from the list is kept in the last-used values by "OK".
TEST_F(ListaContiTest, ITastiRapidiScelgonoEAggiornano) {
  ContoCassaRapido = 2;
  ContoBancaRapido = 9;
  porta().gestori[QStringLiteral("TFormpScCont")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScCont&>(f);
    EXPECT_EQ(w.JvXPButton_t1->text(), QStringLiteral("Banca Intesa..."));
    EXPECT_TRUE(w.JvXPButton_t1->isEnabled());
    EXPECT_EQ(w.JvXPButton_t2->text(), QStringLiteral("9"));
    EXPECT_FALSE(w.JvXPButton_t2->isEnabled());
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("unica"));
    test::Clicca(f, QStringLiteral("JvXPButton_a2"));
    EXPECT_EQ(w.JvXPButton_t2->text(), QStringLiteral("Cassa unica"));
    EXPECT_TRUE(w.JvXPButton_t2->isEnabled());
    test::Clicca(f, QStringLiteral("JvXPButton_t1"));
  };
  EXPECT_TRUE(ScegliContoAttivo(true));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("002"));
  EXPECT_EQ(ContoCassaRapido, 2);
  EXPECT_EQ(ContoBancaRapido, 6);
}

TEST_F(ListaContiTest, SenzaContiOkLasciaIlContoAttivo) {
  QFile::remove(PercorsoConti());
  porta().gestori[QStringLiteral("TFormpScCont")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScCont&>(f);
    EXPECT_EQ(w.ComboBox2_Vis->count(), 0);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_FALSE(ScegliContoAttivo(true));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  EXPECT_EQ(DesContoAttivo, QStringLiteral("Cassa"));
}

}  // namespace
}  // namespace qo
