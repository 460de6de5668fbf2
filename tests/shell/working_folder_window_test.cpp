#include "shell/working_folder_window.h"

#include "foundation/files/data_folders.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "shell/program_data_fixture.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <functional>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

class CartellaLavoroTest : public test::DatiProgrammaTest {
 protected:
  void SetUp() override {
    DatiProgrammaTest::SetUp();
    PrefissoFinestre = QStringLiteral("Q - ");
    ImpostaCartelleBase(QStringLiteral(".Archivi"));
  }
  // The window shows with what the person does in it.
  void Gestisci(std::function<void(QDialog&)> gestore) {
    porta().gestori[QStringLiteral("TFormDirLav")] = std::move(gestore);
  }
  static QLineEdit* Edit1(QDialog& d) { return Controllo<QLineEdit>(d, QStringLiteral("Edit1")); }
  static bool Visibile(QDialog& d, const char* nome) {
    return !Controllo<QWidget>(d, QLatin1String(nome))->isHidden();
  }
};

TEST_F(CartellaLavoroTest, SenzaModificaSiPuoSoloAnnullare) {
  Gestisci([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Cartella di Lavoro"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label1"))->text(),
              QStringLiteral("Cartella corrente: ") + DirDati);
    EXPECT_EQ(Edit1(d)->text(), QStringLiteral(".Altrove"));
    EXPECT_TRUE(Controllo<QLabel>(d, QStringLiteral("Label2"))->isHidden());
    for (const char* nome : {"Button_Def", "Button_Sel", "Button1_si"})
      EXPECT_FALSE(Visibile(d, nome)) << nome;
    EXPECT_TRUE(Visibile(d, "Button4_annulla"));
    EXPECT_TRUE(Visibile(d, "Button_Es"));
    Clicca(d, QStringLiteral("CheckBox1"));
    for (const char* nome : {"Button_Def", "Button_Sel", "Button1_si"})
      EXPECT_TRUE(Visibile(d, nome)) << nome;
    Clicca(d, QStringLiteral("CheckBox1"));
    EXPECT_FALSE(Visibile(d, "Button1_si"));
    Clicca(d, QStringLiteral("Button4_annulla"));
  });
  EXPECT_FALSE(SceltaCartellaLavoro(QStringLiteral(".Altrove")));
  EXPECT_EQ(DirArchivi, QStringLiteral(".Archivi/"));
  EXPECT_FALSE(QFileInfo::exists(DirSys + QStringLiteral("/3Dir_Sys.dat")));
  // Ticking and unticking showed the warning once.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione: La modifica della cartella di lavoro può comportare la "
                           "perdita di dati se non viene fatta correttamente"));
}

TEST_F(CartellaLavoroTest, AvvisoUnaVoltaPerOgniApertura) {
  Gestisci([](QDialog& d) {
    Clicca(d, QStringLiteral("CheckBox1"));
    Clicca(d, QStringLiteral("Button4_annulla"));
  });
  SceltaCartellaLavoro(QStringLiteral(".Archivi"));
  SceltaCartellaLavoro(QStringLiteral(".Archivi"));
  EXPECT_EQ(porta().messaggi.size(), 2u);
}

TEST_F(CartellaLavoroTest, CartellaConfermataSalvataRelativaAllaCartellaDati) {
  const struct {
    const char* nome;
    QString scelta;    // folder picked, empty: cancelled
    bool predefinita;  // "Default" pressed after the choice
    QString attesa;    // DirArchivi afterwards
  } casi[] = {
      {"DentroDati", DirDati + QStringLiteral("/Studio/Alfa"), false,
       QStringLiteral(".Studio/Alfa/")},
      {"FuoriDati", cartella_->path() + QStringLiteral("/Esterna"), false,
       cartella_->path() + QStringLiteral("/Esterna/")},
      {"SceltaAnnullata", QString(), false, QStringLiteral(".Precedente/")},
      {"Predefinita", DirDati + QStringLiteral("/Altra"), true, QStringLiteral(".Archivi/")},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().cartelleScelte.clear();
    if (!c.scelta.isEmpty()) porta().cartelleScelte.push_back(c.scelta);
    const bool predefinita = c.predefinita;
    Gestisci([predefinita](QDialog& d) {
      Clicca(d, QStringLiteral("CheckBox1"));
      Clicca(d, QStringLiteral("Button_Sel"));
      if (predefinita) Clicca(d, QStringLiteral("Button_Def"));
      Clicca(d, QStringLiteral("Button1_si"));
    });
    EXPECT_TRUE(SceltaCartellaLavoro(QStringLiteral(".Precedente")));
    EXPECT_EQ(DirArchivi, c.attesa);
    // The folder settings were saved: a new load finds the same folder.
    ImpostaCartelleBase(QStringLiteral(".Nulla"));
    LoadDatiSistema();
    EXPECT_EQ(DirArchivi, c.attesa);
  }
}

// At its first showing the window takes the colour and the zoom of the settings, once: a second
// showing of the same window does not scale it again. OK and Annulla never take Enter by
// themselves.
TEST_F(CartellaLavoroTest, ShownWithTheSettingsColourAndZoomOnce) {
  ColoreFinestre = 0x336699;  // stored as 0xBBGGRR
  ZoomFinestreOk = true;
  PercZoomFinestre = 150;
  const double base = QApplication::font().pointSizeF();
  QColor sfondo;
  double carattere = 0.0, dopo = 0.0;
  bool predefinito = true;
  Gestisci([&](QDialog& d) {
    sfondo = d.palette().color(QPalette::Window);
    carattere = d.font().pointSizeF();
    predefinito = Controllo<QPushButton>(d, QStringLiteral("Button1_si"))->autoDefault() ||
                  Controllo<QPushButton>(d, QStringLiteral("Button4_annulla"))->autoDefault();
    d.hide();
    d.show();
    dopo = d.font().pointSizeF();
    Clicca(d, QStringLiteral("Button4_annulla"));
  });
  SceltaCartellaLavoro(QStringLiteral(".Archivi"));
  EXPECT_EQ(sfondo, QColor(0x99, 0x66, 0x33));
  EXPECT_DOUBLE_EQ(carattere, base * 1.5);
  EXPECT_DOUBLE_EQ(dopo, base * 1.5);
  EXPECT_FALSE(predefinito);
}

}  // namespace
}  // namespace qo
