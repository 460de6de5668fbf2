// The row import from the rows editor: "Parametri Importa Dati" edits the parameters (field
// map, coding, preview of the file), "Importa Dati" asks the file and appends its rows to the
// grid, a refused file leaves the grid as it was; the choice of the file and the saved
// configurations of the parameters.

#include "document_lines/import/row_import_parameters.h"
#include "document_lines/import/row_import_parameters_window.h"

#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

class ImportDettaglio : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    ImportaDettFile.clear();
    ImportaDettTipo = 1;
    ImportaDettSeparatore = QStringLiteral(";");
    ImportaDettQualificatore = QStringLiteral("\"");
    ImportaDettPosizioni = QStringLiteral("1|2|3|4|");
    ImportaDettRigheSalta = 0;
    ImportaDettChiediNomeOk = true;
    ImportaDettChiediTipoOk = false;
    ImportaDettDefaultOk = true;
    ImportaDettDopo = 0;
  }
  QString File(const QByteArray& byte, const QString& nome = QStringLiteral("righe.csv")) {
    const QString percorso = Percorso(nome);
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    return percorso;
  }
  // The messages shown, without the notice of the routines of other parts not built yet that
  // showing the rows reaches.
  QStringList Errori() {
    QStringList testi;
    for (const auto& m : porta().messaggi)
      if (!m.testo.contains(QStringLiteral("funzione non disponibile"))) testi << m.testo;
    return testi;
  }
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
};

TEST_F(ImportDettaglio, TheParametersWindowEditsTheMapAndPreviewsTheFile) {
  ImportaDettFile = File("A1;Vite;\"3;5\";0,50\r\nA2;Dado;1;0,20\r\n");
  porta().gestori[QStringLiteral("TFormpImpDat")] = [](QDialog& d) {
    auto& f = static_cast<TFormpImpDat&>(d);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(
        "Parametri per l'importazione del dettaglio documento da file di testo")));
    EXPECT_EQ(f.ComboBox_Codifica->currentIndex(), 1);
    EXPECT_FALSE(f.Edit_Separatore->isHidden());
    EXPECT_FALSE(f.GroupBox_Anteprima->isHidden());
    EXPECT_EQ(f.Griglia_Mappa->Cella(2, 0), QStringLiteral("Quantità"));
    EXPECT_EQ(f.Griglia_Mappa->Cella(3, 1), QStringLiteral("4"));
    // Line 1 split with the qualifier: the enclosed separator stays in its field.
    EXPECT_EQ(f.Griglia_Anteprima->Cella(2, 1), QStringLiteral("3;5"));
    EXPECT_EQ(f.Griglia_Anteprima->Cella(0, 0), QStringLiteral("1 (Codice)"));
    EXPECT_EQ(f.Griglia_Anteprima->Cella(3, 0), QStringLiteral("4 (Prezzo)"));
    // Line 2, the price moved to column 2 and the quantity left out.
    f.SpinEdit_Riga->setValue(2);
    EXPECT_EQ(f.Griglia_Anteprima->Cella(1, 1), QStringLiteral("Dado"));
    f.Griglia_Mappa->ImpostaCella(2, 1, QStringLiteral("0"));
    f.Griglia_Mappa->ImpostaCella(3, 1, QStringLiteral("2"));
    f.EtichettaAnteprima();
    EXPECT_EQ(f.Griglia_Anteprima->Cella(1, 0), QStringLiteral("2 (Prezzo)"));
    EXPECT_EQ(f.Griglia_Anteprima->Cella(2, 0), QStringLiteral("3"));
    f.SpinEdit_RigheSalta->setValue(1);
    f.ComboBox_Dopo->setCurrentIndex(2);
    f.CheckBox_ChiediFile->setChecked(false);
    test::Clicca(f, QStringLiteral("BitBtn_OK"));
  };
  Esegui("MenuParametriImport");
  EXPECT_TRUE(ImportaDettPosizioni.startsWith(QStringLiteral("1|2|0|2|")));
  EXPECT_EQ(ImportaDettPosizioni.count(u'|'), NumCampiMappaFinestra);
  EXPECT_EQ(ImportaDettRigheSalta, 1);
  EXPECT_EQ(ImportaDettDopo, 2);
  EXPECT_FALSE(ImportaDettChiediNomeOk);

  // Cancelled: nothing changes.
  porta().gestori[QStringLiteral("TFormpImpDat")] = [](QDialog& d) {
    auto& f = static_cast<TFormpImpDat&>(d);
    f.SpinEdit_RigheSalta->setValue(7);
    test::Clicca(f, QStringLiteral("BitBtn_Annulla"));
  };
  Esegui("MenuParametriImport");
  EXPECT_EQ(ImportaDettRigheSalta, 1);
}

TEST_F(ImportDettaglio, ImportedRowsAreAppendedToTheGrid) {
  DigitaEInvio(ColDescrizione(), 1, QStringLiteral("Riga scritta"));
  const QString file = File("A1;Tubo;3;0,50\r\nA2;Dado;2;0,20\r\n");
  porta().fileScelti.push_back(file);
  Esegui("MenuImportaDati");
  EXPECT_TRUE(Errori().isEmpty()) << Errori().join(u'\n').toStdString();
  ASSERT_EQ(porta().fileChiesti, QStringList{QStringLiteral("Importare i dati da:")});
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Riga scritta"));
  EXPECT_EQ(C(ColCodice(), 2), QStringLiteral("A1"));
  EXPECT_EQ(C(ColDescrizione(), 3), QStringLiteral("Dado"));
  EXPECT_EQ(C(ColCodice(), 3), QStringLiteral("A2"));
  EXPECT_TRUE(DettaglioModificato);

  // A file refused whole leaves the grid as it was.
  porta().messaggi.clear();
  porta().fileScelti.push_back(File("B1;Bullone;1;1\r\nB2;Perno;tre;1\r\n", "errato.csv"));
  Esegui("MenuImportaDati");
  ASSERT_EQ(Errori().size(), 1);
  EXPECT_TRUE(Errori()[0].contains(QStringLiteral("riga 2")));
  EXPECT_TRUE(C(ColCodice(), 4).isEmpty());
  EXPECT_EQ(DocumentoAttivo().Righe.Conta(), 3);

  // Cancelling the file choice imports nothing.
  Esegui("MenuImportaDati");
  EXPECT_TRUE(C(ColCodice(), 4).isEmpty());
}

TEST_F(ImportDettaglio, TheFileIsAskedWhenSetOrWhenNoneIsConfigured) {
  QString file;
  // Not asked: the configured file, even when it does not exist.
  ImportaDettChiediNomeOk = false;
  ImportaDettFile = QStringLiteral("/non/esiste.csv");
  EXPECT_TRUE(ScegliFileImportDettaglio(file));
  EXPECT_EQ(file, ImportaDettFile);
  EXPECT_TRUE(porta().fileChiesti.isEmpty());
  // No file configured: the dialog all the same; cancelled gives false.
  ImportaDettFile.clear();
  EXPECT_FALSE(ScegliFileImportDettaglio(file));
  EXPECT_EQ(porta().fileChiesti.size(), 1);
  EXPECT_TRUE(file.isEmpty());
}

TEST_F(ImportDettaglio, SavedConfigurationsRoundTrip) {
  ParametriImportRecord p;
  p.chiediFile = true;
  p.inizializza = false;
  p.codifica = 1;
  p.operazione = 3;
  p.file = QStringLiteral("  /dati/righe.csv\t");
  p.separatore = QStringLiteral(";");
  p.mappa = QStringLiteral("1|2|3|");
  p.righeSalta = 2;
  p.rigaAnteprima = 0;
  p.qualificatore = QStringLiteral("\"");
  p.cartelleDatate = true;
  const QString percorso = Percorso(QStringLiteral("config.~31"));
  ASSERT_TRUE(SalvaConfigurazioneImport(percorso, p));
  QByteArray byte;
  ASSERT_TRUE(platform::LeggiFileIntero(percorso, byte));
  EXPECT_EQ(byte, QByteArray("1\r\n\r\n1\r\n3\r\n/dati/righe.csv\r\n;\r\n1|2|3|\r\n2\r\n\r\n\"\r\n1\r\n"
                             "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nScNfilVx9Ukj\r\n"));
  ParametriImportRecord letto;
  ASSERT_TRUE(CaricaConfigurazioneImport(percorso, letto));
  EXPECT_EQ(letto.separatore, QStringLiteral(";"));
  EXPECT_EQ(letto.file, QStringLiteral("/dati/righe.csv"));
  EXPECT_EQ(letto.operazione, 3);
  EXPECT_EQ(letto.righeSalta, 2);
  EXPECT_FALSE(letto.inizializza);
  EXPECT_TRUE(letto.cartelleDatate);
  // A tab typed as separator is not kept: read back empty, which means tab.
  p.separatore = QStringLiteral("\t");
  ASSERT_TRUE(SalvaConfigurazioneImport(percorso, p));
  ASSERT_TRUE(CaricaConfigurazioneImport(percorso, letto));
  EXPECT_TRUE(letto.separatore.isEmpty());
}

}  // namespace
}  // namespace qo
