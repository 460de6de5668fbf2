/*
 * Checks the helpers that derive company folder names and the dialog that edits a company's data.
 * Each dialog test registers a handler under the window's name, then calls DatiAzienda; the
 * handler receives the open window, clicks its controls and finally closes it. Results come back
 * through the return value and the shared globals NomeAziendaScelta, CartellaAziendaScelta and
 * AziendaAttivaScelta. The handler must therefore be registered before the call.
 */
#include "foundation/windows/dialogs/company_data_window.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <functional>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

TEST(NomeCartellaAziendaTest, NomiPredefiniti) {
  // Numbers below 1 give the plain name. From 1 up the suffix is padded to two digits, but 100
  // keeps all three.
  const struct {
    int n;
    const char* atteso;
  } casi[] = {{-1, ".Archivi"},   {0, ".Archivi"},     {1, ".Archivi_01"},
              {3, ".Archivi_03"}, {12, ".Archivi_12"}, {100, ".Archivi_100"}};
  for (const auto& c : casi) EXPECT_EQ(NomeCartellaAzienda(c.n), QLatin1String(c.atteso)) << c.n;
}

TEST(NomeCartellaAziendaTest, NomeDalleParteFinaleDellaCartella) {
  // Trailing separators and blank parts are skipped and the name is trimmed: in the third case the
  // last part is only spaces, so " Beta " is taken and becomes "Beta". A path of separators alone
  // gives an empty name.
  const struct {
    const char* cartella;
    const char* atteso;
  } casi[] = {{"C:\\Studi\\Alfa\\", "Alfa"},
              {"C:\\Studi\\Alfa", "Alfa"},
              {"C:\\Studi\\ Beta \\  \\", "Beta"},
              {"/home/studio/Gamma/", "Gamma"},
              {"\\\\\\", ""},
              {"", ""}};
  for (const auto& c : casi)
    EXPECT_EQ(NomeDaCartella(QString::fromUtf8(c.cartella)), QString::fromUtf8(c.atteso))
        << c.cartella;
}

TEST(NomeCartellaAziendaTest, CartellaPersonalizzata) {
  // Blank folders and those starting with ".archivi" in any letter case count as default, hence
  // ".ARCHIVIO" too. The leading space is not trimmed before that comparison, so " .Archivi_02" is
  // custom.
  const struct {
    const char* cartella;
    bool personalizzata;
  } casi[] = {{"", false},          {"   ", false},        {".Archivi_02", false},
              {".archivi", false},  {".ARCHIVIO", false},  {"C:\\Studi\\Alfa", true},
              {".Dati_Alfa", true}, {" .Archivi_02", true}};
  for (const auto& c : casi)
    EXPECT_EQ(CartellaAziendaPersonalizzata(QString::fromUtf8(c.cartella)), c.personalizzata)
        << c.cartella;
}

class DatiAziendaTest : public test::AmbienteTest {
 protected:
  // The placeholder texts let a test tell a result left untouched from one written as empty.
  void SetUp() override {
    AmbienteTest::SetUp();
    PrefissoFinestre = QStringLiteral("Q - ");
    NomeAziendaScelta = QStringLiteral("invariato");
    CartellaAziendaScelta = QStringLiteral("invariata");
    AziendaAttivaScelta = false;
  }
  void Gestisci(std::function<void(QDialog&)> gestore) {
    porta().gestori[QStringLiteral("TFormDatiAz")] = std::move(gestore);
  }
  // isHidden looks at the widget's own state, whereas isVisible would also be false whenever a
  // parent is not shown.
  static bool Visibile(QDialog& d, const char* nome) {
    return !Controllo<QWidget>(d, QLatin1String(nome))->isHidden();
  }
};

TEST_F(DatiAziendaTest, CartellaPredefinitaApreSenzaCartellaPersonalizzata) {
  Gestisci([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Dati Azienda"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Nome"))->text(), QStringLiteral("Beta"));
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox_AttAz"))->isChecked());
    EXPECT_FALSE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox2"))->isChecked());
    for (const char* nome : {"Edit_Cart", "BitBtn_Sel", "BitBtn3"})
      EXPECT_FALSE(Visibile(d, nome)) << nome;
    Clicca(d, QStringLiteral("CheckBox2"));
    for (const char* nome : {"Edit_Cart", "BitBtn_Sel", "BitBtn3"})
      EXPECT_TRUE(Visibile(d, nome)) << nome;
    // Switched off again so that OK is pressed with the default folder in use.
    Clicca(d, QStringLiteral("CheckBox2"));
    Clicca(d, QStringLiteral("CheckBox_AttAz"));
    Clicca(d, QStringLiteral("BitBtn1"));
  });
  EXPECT_TRUE(DatiAzienda(QStringLiteral("Beta"), QStringLiteral(".Archivi_02"), true));
  EXPECT_EQ(NomeAziendaScelta, QStringLiteral("Beta"));
  // A default folder is reported as empty, even though ".Archivi_02" was passed in.
  EXPECT_TRUE(CartellaAziendaScelta.isEmpty());
  EXPECT_FALSE(AziendaAttivaScelta);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(DatiAziendaTest, NuovaAziendaRichiedeNomeECartella) {
  // Queued in advance as the answer to the folder choice that BitBtn_Sel opens.
  porta().cartelleScelte.push_back(QStringLiteral("C:\\Studi\\Alfa\\"));
  Gestisci([this](QDialog& d) {
    auto* nome = Controllo<QLineEdit>(d, QStringLiteral("Edit_Nome"));
    Clicca(d, QStringLiteral("CheckBox2"));
    Clicca(d, QStringLiteral("BitBtn1"));  // custom folder on, but none given
    Clicca(d, QStringLiteral("BitBtn_Sel"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Cart"))->text(),
              QStringLiteral("C:\\Studi\\Alfa\\"));
    EXPECT_EQ(nome->text(), QStringLiteral("Alfa"));  // taken from the folder
    nome->setText(QStringLiteral("  "));
    Clicca(d, QStringLiteral("BitBtn1"));  // no name: the window stays
    // BitBtn3 derives the name from the folder again, replacing the blanks.
    Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(nome->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(porta().messaggi.size(), 2u);
    Clicca(d, QStringLiteral("BitBtn1"));
  });
  EXPECT_TRUE(DatiAzienda(QString(), QString(), true));
  const QStringList testi = porta().testiMostrati();
  // Stops the test here if the count differs, since the entries are indexed below.
  ASSERT_EQ(testi.size(), 2);
  EXPECT_EQ(testi[0],
            QStringLiteral("Errore: Selezionare prima la Cartella di Lavoro o utilizzare quella di "
                           "default creata dal programma"));
  EXPECT_EQ(testi[1], QStringLiteral("Errore: Inserire il Nome dell’Azienda"));
  EXPECT_EQ(NomeAziendaScelta, QStringLiteral("Alfa"));
  EXPECT_EQ(CartellaAziendaScelta, QStringLiteral("C:\\Studi\\Alfa\\"));
  EXPECT_TRUE(AziendaAttivaScelta);
}

TEST_F(DatiAziendaTest, AnnullaNonCambiaIRisultati) {
  Gestisci([](QDialog& d) { Clicca(d, QStringLiteral("BitBtn2")); });
  EXPECT_FALSE(DatiAzienda(QStringLiteral("Beta"), QStringLiteral("D:\\Beta"), true));
  EXPECT_EQ(NomeAziendaScelta, QStringLiteral("invariato"));
  EXPECT_EQ(CartellaAziendaScelta, QStringLiteral("invariata"));
}

// At its first showing the window takes the colour and the zoom of the settings, once: a second
// showing of the same window does not scale it again. The OK and Annulla buttons never take
// Enter by themselves.
TEST_F(DatiAziendaTest, ShownWithTheSettingsColourAndZoomOnce) {
  ColoreFinestre = 0x336699;  // stored as 0xBBGGRR
  ZoomFinestreOk = true;
  PercZoomFinestre = 150;
  const double base = QApplication::font().pointSizeF();
  QColor sfondo;
  double carattere = 0.0, dopo = 0.0;
  // Starts true, so the final check fails if the handler never runs.
  bool predefinito = true;
  Gestisci([&](QDialog& d) {
    sfondo = d.palette().color(QPalette::Window);
    carattere = d.font().pointSizeF();
    // Qt turns autoDefault on for push buttons inside a dialog, so false here means it was
    // switched off explicitly.
    predefinito = Controllo<QPushButton>(d, QStringLiteral("BitBtn1"))->autoDefault() ||
                  Controllo<QPushButton>(d, QStringLiteral("BitBtn2"))->autoDefault();
    // Forces a second showing; scaling again would give 2.25 times the base size instead of 1.5.
    d.hide();
    d.show();
    dopo = d.font().pointSizeF();
    Clicca(d, QStringLiteral("BitBtn2"));
  });
  DatiAzienda(QStringLiteral("Alfa"), QString(), true);
  // 0x336699 holds blue 0x33, green 0x66 and red 0x99, while QColor takes red first.
  EXPECT_EQ(sfondo, QColor(0x99, 0x66, 0x33));
  EXPECT_DOUBLE_EQ(carattere, base * 1.5);
  EXPECT_DOUBLE_EQ(dopo, base * 1.5);
  EXPECT_FALSE(predefinito);
}

}  // namespace
}  // namespace qo
