// The options search of the system settings window: the index lines, the search by any part
// of a line, the jump to a result's page, and the help search's memo file.

#include "admin/settings_search.h"
#include "admin/system_settings_window.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "platform/file_io.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace qo {
namespace {

TEST(IndiceCercaTest, RigheCodiciERicerca) {
  EXPECT_EQ(RigaIndiceCerca(QStringLiteral(" \tCartella 1 "), 51),
            QStringLiteral("Cartella 1  |  51"));
  EXPECT_EQ(RigaIndiceCerca(QStringLiteral("a|b"), 7), QStringLiteral("a b  |  7"));
  EXPECT_EQ(CodiceRigaIndiceCerca(QStringLiteral("Cartella 1  |  51")), 51);
  EXPECT_EQ(RigaMemoCerca(QStringLiteral("Cartella 1  |  51")),
            QStringLiteral("Cartella 1   |   Salvataggio -> Cartelle di salvataggio   |   1"));

  const QStringList indice = {RigaIndiceCerca(QStringLiteral("Fatture"), 10),
                              RigaIndiceCerca(QStringLiteral("Attivare le promozioni"), 83),
                              RigaIndiceCerca(QStringLiteral("alla Firma Digitale"), 93)};
  QStringList trovate{QStringLiteral("prima")}, interne{QStringLiteral("prima")};
  EXPECT_FALSE(CercaNellIndice(indice, QStringLiteral("  "), trovate, interne));
  EXPECT_EQ(trovate, QStringList{QStringLiteral("prima")});  // a blank phrase keeps the lists
  ASSERT_TRUE(CercaNellIndice(indice, QStringLiteral(" firma "), trovate, interne));
  EXPECT_EQ(trovate, QStringList{QStringLiteral("alla Firma Digitale")});
  EXPECT_EQ(interne, QStringList{indice[2]});
  ASSERT_TRUE(CercaNellIndice(indice, QStringLiteral("83"), trovate, interne));
  EXPECT_EQ(trovate, QStringList{QStringLiteral("Attivare le promozioni")});
}

class CercaOpzioniTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = QStringLiteral(".Archivi");
    ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/Archivi")));
    ImpostaDefaultSistema();
    ComandiRiservatiOk = false;
    InvioSdiPortaleOk = true;
    ASSERT_TRUE(SaveDatiSistema());
  }
};

// Typing finds the entries of every page that hold the phrase; a click opens the page with
// its path name over it and leaves the tree as it was; the fiscal printer's entries come only
// with the reserved commands on, and the entry of a hidden control is not found.
TEST_F(CercaOpzioniTest, CercaEApreLaPaginaDellOpzione) {
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    auto& finestra = static_cast<TFormDatSys&>(f);
    QTreeWidgetItem* albero = finestra.TreeView1->currentItem();
    finestra.Edit_Cerca->setText(QStringLiteral("fatture"));
    const int risultati = finestra.ListBox_Cerca->count();
    ASSERT_GT(risultati, 2);
    ASSERT_EQ(finestra.ListBox_CercaInt->count(), risultati);
    int riga93 = -1;
    bool titolo = false;
    for (int i = 0; i < risultati; ++i) {
      const QString interna = finestra.ListBox_CercaInt->item(i)->text();
      if (interna.endsWith(QLatin1String("|  93")) && riga93 < 0) riga93 = i;
      if (interna.endsWith(QLatin1String("|  10"))) titolo = true;
    }
    EXPECT_TRUE(titolo);
    ASSERT_GE(riga93, 0);
    finestra.ListBox_Cerca->setCurrentRow(riga93);
    finestra.VaiAOpzioneTrovata();
    EXPECT_EQ(finestra.PaginaAttiva(), 93);
    EXPECT_EQ(finestra.Label_cf->text(), QStringLiteral("Personalizza -> Fatture Elettroniche"));
    EXPECT_EQ(finestra.TreeView1->currentItem(), albero);

    // Clearing the phrase keeps the results.
    finestra.Edit_Cerca->clear();
    EXPECT_EQ(finestra.ListBox_Cerca->count(), risultati);

    finestra.Edit_Cerca->setText(QStringLiteral("scontrino"));
    EXPECT_EQ(finestra.ListBox_Cerca->count(), 0);
    test::Clicca(f, QStringLiteral("CheckBox10"));
    finestra.Edit_Cerca->setText(QStringLiteral("scontrino "));
    ASSERT_GT(finestra.ListBox_Cerca->count(), 0);
    EXPECT_TRUE(finestra.ListBox_CercaInt->item(0)->text().endsWith(QLatin1String("|  20")));

    // Sending through the portal hides the archiving of certified-mail notices.
    finestra.Edit_Cerca->setText(QStringLiteral("notifiche scaricate"));
    EXPECT_EQ(finestra.ListBox_Cerca->count(), 0);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ApriDatiSistema(0));
}

// The help search's memo file is rewritten from the full index when it is older than the
// program, once per run; a missing one is never made.
TEST_F(CercaOpzioniTest, FileMemoRiscrittoUnaVoltaPerEsecuzione) {
  porta().gestori[QStringLiteral("TFormDatSys")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  const QString memo = PercorsoMemoCercaSys(3);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(memo).path()));
  auto vecchio = [&](const QByteArray& dati) {
    test::ScriviFile(memo, dati);
    QFile f(memo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)),
                              QFileDevice::FileModificationTime));
  };
  vecchio("vecchio\r\n");
  EXPECT_FALSE(ApriDatiSistema(0));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(memo, righe));
  EXPECT_GT(righe.size(), 100);
  EXPECT_TRUE(righe.contains(QStringLiteral(
      "Arrotondamento, cifre decimali, precisione   |   Arrotondamenti -> Cifre decimali   |   1")));
  // Hidden controls included (the notices' archiving, hidden while sending through the portal).
  EXPECT_TRUE(righe.contains(QStringLiteral(
      "Archiviare in modo automatico le notifiche scaricate dalla pec   |   "
      "Personalizza -> Fatture Elettroniche   |   1")));

  vecchio("ancora vecchio\r\n");
  EXPECT_FALSE(ApriDatiSistema(0));
  EXPECT_EQ(test::LeggiFile(memo), "ancora vecchio\r\n");

  AzzeraStatoCercaOpzioni();
  ASSERT_TRUE(QFile::remove(memo));
  EXPECT_FALSE(ApriDatiSistema(0));
  EXPECT_FALSE(QFileInfo::exists(memo));
}

}  // namespace
}  // namespace qo
