// The import of an off-line installation's files: which files are listed per type, the order
// in which document files are handed to the document import (series by series, the year of
// the first listed name first), each file handed over once per run, passes that stop when
// nothing more can be handed over, and the window as a person meets it.

#include "retail/offline_import.h"

#include "einvoice/import/document_import.h"
#include "foundation/settings/system_settings.h"
#include "retail/offline_import_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::AmbienteTest;

struct Consegna {
  int tipo;
  int serie;
  int anno;
  QStringList file;  // names without folder
  bool operator==(const Consegna&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Consegna& c) {
  return os << c.tipo << "/" << c.serie << "/" << c.anno << " [" << c.file.join(',').toStdString()
            << "]";
}

class ImportazioneOffLine : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CartellaOffLine = Percorso(QStringLiteral("OffLine"));
    ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
    ModoOffLine = 2;
    // The document import recorded; it deletes what it is handed when asked to.
    ServiziOffLine.ImportaDocumenti = [this](int tipo) {
      Consegna c{tipo, SerieImport, AnnoImport, {}};
      for (const QString& f : ListaFileFeRicevute.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
        c.file << QFileInfo(f).fileName();
        if (cancellaImportati_) QFile::remove(f);
      }
      consegne_.push_back(c);
    };
    ServiziOffLine.ContabilizzaVendite = [this] { ++contabilizzazioni_; };
  }

  void Crea(const QString& nome) {
    QFile f(CartellaOffLine + QLatin1Char('/') + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }

  std::vector<Consegna> consegne_;
  int contabilizzazioni_ = 0;
  bool cancellaImportati_ = false;
};

TEST(FileOffLine, ValidNamesByType) {
  struct Caso {
    const char* nome;
    int tipo;
    bool valido;
  };
  const Caso casi[] = {
      {"VD_2026-12-15 101530.VD3", 30, true}, {"FT_A_2026_1.ED1", 1, true},
      {"FT_A_2026_1.ED1", 2, false},          {"DT_A_2026_1.ED2", 2, true},
      {"OC_B_2025_7.ED3", 3, true},           {"PR_A_2026_1.ED4", 4, true},
      {"FF_A_2026_1.ED5", 5, true},           {"DF_A_2026_1.ED6", 6, true},
      {"OF_A_2026_1.ED7", 7, true},           {"VD_ALTRO.ED1", 1, true},
      {"XX_A_2026_1.ED1", 1, false},          {"FTA2026_1.ED1", 1, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(FileOffLineValido(QString::fromLatin1(c.nome), c.tipo), c.valido);
  }
  EXPECT_EQ(AnnoFileOffLine(QStringLiteral("FT_A_2026_0001.ED1")), 2026);
  EXPECT_EQ(AnnoFileOffLine(QStringLiteral("FT_A_20x6_0001.ED1")), 0);
}

TEST_F(ImportazioneOffLine, ListsPerTypeUpperCasedAndFiltered) {
  for (const char* n : {"VD_2026-12-15 101530.Vd3", "VD_2026-12-15 101530.Vd2", "vd_b.vd3",
                        "FT_A_2026_0001.ED1", "ft_b_2026_0002.ed1", "DT_A_2026_0001.ED1",
                        "DT_A_2026_0001.ED2", "OF_C_2025_0004.ED7", "note.txt"})
    Crea(QString::fromLatin1(n));
  const ElenchiOffLine e = CaricaElenchiOffLine();
  EXPECT_EQ(e.vendite, (QStringList{"VD_2026-12-15 101530.VD3", "VD_B.VD3"}));
  EXPECT_TRUE(e.venditeScelte);
  EXPECT_EQ(e.documenti[1], (QStringList{"FT_A_2026_0001.ED1", "FT_B_2026_0002.ED1"}));
  EXPECT_EQ(e.documenti[2], QStringList{QStringLiteral("DT_A_2026_0001.ED2")});
  EXPECT_TRUE(e.documenti[3].isEmpty());
  EXPECT_FALSE(e.documentiScelti[3]);
  EXPECT_EQ(e.documenti[7], QStringList{QStringLiteral("OF_C_2025_0004.ED7")});
  EXPECT_TRUE(e.documentiScelti[7]);
  EXPECT_TRUE(e.Trovato());
}

// Two years in one list, files kept in the folder by the import: the first pass hands over,
// series by series, the files of the first listed name's year; the second pass the others;
// no file twice, and the sales are concluded once.
TEST_F(ImportazioneOffLine, HandOverBySeriesAndYearEachFileOnce) {
  for (const char* n :
       {"FT_B_2025_0001.ED1", "FT_A_2026_0001.ED1", "FT_A_2025_0002.ED1", "FT_B_2026_0003.ED1",
        "FT_A_2025_0003.ED1", "FT_L_2026_0009.ED1", "OC_A_2026_0005.ED3", "VD_1.Vd3"})
    Crea(QString::fromLatin1(n));
  ImportaDatiOffLine(CaricaElenchiOffLine());
  const std::vector<Consegna> attese = {
      {1, 0, 2025, {"FT_A_2025_0002.ED1", "FT_A_2025_0003.ED1"}},
      {1, 1, 2025, {"FT_B_2025_0001.ED1"}},
      {3, 0, 2026, {"OC_A_2026_0005.ED3"}},
      {1, 0, 2026, {"FT_A_2026_0001.ED1"}},
      {1, 1, 2026, {"FT_B_2026_0003.ED1"}},
      {1, 11, 2026, {"FT_L_2026_0009.ED1"}},
  };
  EXPECT_EQ(consegne_, attese);
  EXPECT_EQ(contabilizzazioni_, 1);
  EXPECT_TRUE(ListaFileFeRicevute.isEmpty());
}

// The same when the import deletes each file it takes: the same order.
TEST_F(ImportazioneOffLine, HandOverWhenTheImportTakesTheFilesAway) {
  cancellaImportati_ = true;
  for (const char* n : {"FT_A_2026_0001.ED1", "FT_A_2025_0002.ED1", "DT_C_2025_0001.ED2"})
    Crea(QString::fromLatin1(n));
  ImportaDatiOffLine(CaricaElenchiOffLine());
  const std::vector<Consegna> attese = {
      {1, 0, 2025, {"FT_A_2025_0002.ED1"}},
      {2, 2, 2025, {"DT_C_2025_0001.ED2"}},
      {1, 0, 2026, {"FT_A_2026_0001.ED1"}},
  };
  EXPECT_EQ(consegne_, attese);
  EXPECT_EQ(contabilizzazioni_, 0);
  EXPECT_TRUE(QDir(CartellaOffLine).entryList(QDir::Files).isEmpty());
}

// Names that no pass can take (no series letter in fourth place, no year) stay in the folder
// and do not keep the passes going; a type the person unticked is left out of every pass.
TEST_F(ImportazioneOffLine, PassesStopWithoutProgressAndKeepUntickedTypesOut) {
  for (const char* n : {"FT_A_2026_0001.ED1", "FT_.ED1", "FT_Z_2026_0001.ED1", "DT_A_2026_0001.ED2",
                        "DT_A_2025_0001.ED2"})
    Crea(QString::fromLatin1(n));
  ElenchiOffLine scelta = CaricaElenchiOffLine();
  scelta.documentiScelti[2] = false;
  ImportaDatiOffLine(scelta);
  const std::vector<Consegna> attese = {{1, 0, 2026, {"FT_A_2026_0001.ED1"}}};
  EXPECT_EQ(consegne_, attese);
  EXPECT_EQ(QDir(CartellaOffLine).entryList(QDir::Files).size(), 5);
}

// From an empty data folder: nothing at start-up; from the menu the window with empty, hidden
// lists, and "Importa" hands nothing over.
TEST_F(ImportazioneOffLine, EmptyFolderWindowFromTheMenuOnly) {
  ImportaDatiOffLine(0);
  EXPECT_TRUE(porta().gestoriChiamati.empty());

  bool vista = false;
  porta().gestori[QStringLiteral("FormOffLine")] = [&vista](QDialog& d) {
    vista = true;
    EXPECT_TRUE(d.windowTitle().contains(
        QStringLiteral("Dati da importare creati con il funzionamento in off-line")));
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join('\n').toStdString();
    auto* pagine = test::Controllo<QTabWidget>(d, QStringLiteral("PageControl2"));
    EXPECT_EQ(pagine->currentWidget()->objectName(), QStringLiteral("TabSheet8"));
    EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox0"))->isHidden());
    for (int t = 1; t <= 7; ++t)
      EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox%1").arg(t))->isHidden());
    EXPECT_EQ(test::Controllo<QListWidget>(d, QStringLiteral("ListBox_VD"))->count(), 0);
    EXPECT_TRUE(test::Controllo<QPushButton>(d, QStringLiteral("Button_Ricarica"))->isHidden());
    test::Clicca(d, QStringLiteral("Button_Apri"));
    EXPECT_FALSE(test::Controllo<QPushButton>(d, QStringLiteral("Button_Ricarica"))->isHidden());
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriImportazioneOffLine(true));
  EXPECT_TRUE(vista);
  EXPECT_TRUE(consegne_.empty());
  EXPECT_EQ(contabilizzazioni_, 0);
}

// An off-line folder that is not there: nothing found, the window from the menu closed with
// "Chiudi" imports nothing.
TEST_F(ImportazioneOffLine, MissingFolderAndCloseImportNothing) {
  CartellaOffLine = Percorso(QStringLiteral("NonEsiste"));
  EXPECT_FALSE(CaricaElenchiOffLine().Trovato());
  porta().gestori[QStringLiteral("FormOffLine")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ApriImportazioneOffLine(true));
  EXPECT_TRUE(consegne_.empty());
  EXPECT_EQ(contabilizzazioni_, 0);
}

TEST_F(ImportazioneOffLine, NothingUnlessOnLine) {
  Crea(QStringLiteral("FT_A_2026_0001.ED1"));
  for (int modo : {0, 1, 3}) {
    ModoOffLine = modo;
    ImportaDatiOffLine(0);
    ImportaDatiOffLine(1);
  }
  EXPECT_TRUE(porta().gestoriChiamati.empty());
  EXPECT_TRUE(consegne_.empty());
}

// At start-up with files: the window shows what was found, the options go into the settings
// as the person left them, and "Importa" hands the files over.
TEST_F(ImportazioneOffLine, StartUpShowsWhatWasFoundAndImports) {
  Crea(QStringLiteral("VD_2026-12-15 101530 2 2.Vd3"));
  Crea(QStringLiteral("FT_A_2026_0001.ED1"));
  Crea(QStringLiteral("PR_B_2026_0002.ED4"));
  porta().gestori[QStringLiteral("FormOffLine")] = [](QDialog& d) {
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join('\n').toStdString();
    auto* vendite = test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox0"));
    EXPECT_FALSE(vendite->isHidden());
    EXPECT_TRUE(vendite->isChecked());
    EXPECT_EQ(vendite->text(), QStringLiteral("Movimenti della \"Vendita al dettaglio\""));
    auto* fatture = test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox1"));
    EXPECT_FALSE(fatture->isHidden());
    EXPECT_EQ(fatture->text(), QStringLiteral("Fatture Emesse"));
    EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox2"))->isHidden());
    EXPECT_EQ(test::Controllo<QListWidget>(d, QStringLiteral("ListBox_Doc4"))->item(0)->text(),
              QStringLiteral("PR_B_2026_0002.ED4"));
    EXPECT_EQ(test::Controllo<QListWidget>(d, QStringLiteral("ListBox_VD"))->count(), 1);
    // The person leaves the quotes out and asks to skip duplicates without asking.
    test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox4"))->setChecked(false);
    test::Clicca(d, QStringLiteral("RadioGroup4_1"));
    test::Clicca(d, QStringLiteral("CheckBox9"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ImportaDatiOffLine(0);
  EXPECT_EQ(contabilizzazioni_, 1);
  const std::vector<Consegna> attese = {{1, 0, 2026, {"FT_A_2026_0001.ED1"}}};
  EXPECT_EQ(consegne_, attese);
  EXPECT_EQ(OpzioneDuplicatiImport, 1);
  EXPECT_TRUE(NuoviClientiImportOk);
}

}  // namespace
}  // namespace qo
