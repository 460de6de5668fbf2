#include "shell/working_folder_window.h"

#include "foundation/files/data_folders.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "shell/program_data_fixture.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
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

}  // namespace
}  // namespace qo
