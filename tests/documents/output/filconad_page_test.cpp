// The page "Filconad/EDI" of the document output window as a person uses it: the format
// words of the layout types, the list item of a customisable layout, "Azzera" and "Cancella",
// "Salva parametri" that survives a restart of the settings, the warning without a supplier
// code from an empty data folder, and the Filconad operation run without a window.

#include "document_output/filconad_page.h"
#include "../store_test_support.h"
#include "../summary/summary_registries.h"
#include "document_output/batch_output.h"
#include "document_output/document_output.h"
#include "document_output/filconad_list.h"
#include "document_output/filconad_output.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "printing/defaults/default_layouts.h"
#include "printing/exchange_services.h"
#include "printing/printing_services.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Works on the output window as a person would, over an archive holding one invoice and a list of
// layouts. Each test sets the global settings first, then opens the window through Apri or runs
// the operation without a window, and checks the controls, the messages collected by porta() and
// the files on disk. Because the settings are globals that outlive a test, they are reset both
// before and after it. An answer to a question has to be queued before the click that asks it,
// since the question comes up inside that click.
class PaginaFilconadTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    test::CreaRegistriRiepilogo();
    // A fatal assertion in a called function ends only that function, so SetUp has to stop by
    // itself.
    if (HasFatalFailure()) return;
    AzzeraStatoParametriFilconad();
    PrefissoPdfExport.clear();
    SuffissoFileEdi.clear();
    UltimaCartellaUscitaDoc.clear();
    AnnoAttivo = 2024;
    // The layout list: the built-in types 0-11, then customisable layouts 101 to 105.
    ASSERT_TRUE(
        SalvaListaNfPfc({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                         QStringLiteral("Delta"), QStringLiteral("Epsilon")}));
    CreaArchivioVuoto(test::DocArchivio());
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Numero = 1;
    doc.Chiave = ChiaveDocAzzerata();
    // The counterpart's code stands in the key and again in the header; the two must stay equal.
    doc.Chiave.REC.NOMECLIFATT = 101;
    doc.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.NOMECLIFATT = 101;
    t.NUM_FATT = 1;
    t.ALFN_FATT2 = QStringLiteral("1");
    t.DGG = 10;
    t.DMM = 1;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Cliente Srl");
    Rec_DettFatt2v riga;
    riga.CodArt = QStringLiteral("VIT-01");
    riga.DSCR = QStringLiteral("Viti");
    riga.UM3 = QStringLiteral("pz");
    riga.QTA1 = 2;
    riga.PRZ = 10;
    riga.IVA3 = 22;
    doc.Righe.Accoda(riga);
    // Comes after the row is added and before the writing, so that the stored header carries
    // totals worked out from the rows.
    CalcolaTotaliDocumento(doc);
    ASSERT_TRUE(ScriviDocumento(doc, true, true));
    // The last number is recorded by a call of its own, on the archive rather than on the
    // document; 1 matches the only invoice stored.
    Documento archivio = test::DocArchivio();
    archivio.Numero = 1;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
  }
  void TearDown() override {
    // The registries were created after the base class was set up, so they are released before it
    // is torn down.
    AzzeraServiziScambioDati();
    AzzeraStatoParametriFilconad();
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }

  // The window of the invoices in operation modo on document 1, prova run in it.
  void Apri(int modo, const std::function<void(QDialog&)>& prova) {
    // The checks of a test live inside the handler. If the window never opened they would be
    // skipped and the test would pass, so the flag is checked at the end.
    bool aperta = false;
    porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
      aperta = true;
      // A failed ASSERT in prova leaves only prova, so the click that ends the window still
      // follows.
      prova(f);
      test::Clicca(f, QStringLiteral("BitBtn2"));
    };
    ApriStampaDocumentiAnno(TipoDocFattura, 2024, 1, modo, nullptr, 1);
    EXPECT_TRUE(aperta);
  }
  static QString Testo(QDialog& f, const char* nome) {
    return test::Controllo<QAbstractButton>(f, QString::fromLatin1(nome))->text();
  }
};

TEST_F(PaginaFilconadTest, ParoleDelFormatoPerTipo) {
  // The two words differ only for type 9 with several supplier codes. With the flag off both are
  // "Euritmo", and type 2 stays "Filconad" even with the flag on.
  EXPECT_EQ(PrimaParolaFilconad(9, true), "Filconad/Euritmo");
  EXPECT_EQ(SecondaParolaFilconad(9, true), "Filconad");
  EXPECT_EQ(PrimaParolaFilconad(9, false), "Euritmo");
  EXPECT_EQ(SecondaParolaFilconad(9, false), "Euritmo");
  EXPECT_EQ(PrimaParolaFilconad(2, true), "Filconad");
  // Type 9 with several codes, in the window.
  CodiceFornitoreGdo = QStringLiteral("F1");
  TipoTracciatoFilconad = 9;
  PiuCodiciFornitoreOk = true;
  Apri(2, [&](QDialog& f) {
    auto* gruppo = test::Controllo<QGroupBox>(f, QStringLiteral("GroupBox_Par"));
    EXPECT_EQ(gruppo->title(), QStringLiteral(" Parametri relativi all’esportazione delle Fatture "
                                              "secondo il tracciato Filconad/Euritmo "));
    // The group title and the extension box take the first word, the single-file box and the two
    // buttons the second; type 9 is used because there a swap of the two would show.
    EXPECT_EQ(Testo(f, "CheckBox4"), QStringLiteral("Estensione Filconad/Euritmo in txt"));
    EXPECT_EQ(Testo(f, "CheckBox2"), QStringLiteral("File \"Filconad\" unico per più Fatture"));
    EXPECT_EQ(Testo(f, "Button_Fil2"), QStringLiteral("Filconad"));
    EXPECT_EQ(Testo(f, "Button_Fil3"), QStringLiteral("Crea Filconad"));
    EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("Button_Fil2"))->isHidden());
  });
}

TEST_F(PaginaFilconadTest, TipoPersonalizzatoNellaVoce16) {
  CodiceFornitoreGdo = QStringLiteral("F1");
  TipoTracciatoFilconad = 105;
  Apri(9, [&](QDialog& f) {
    // The built-in types fill positions 0 to 11, so layout 101 is at 12 and 105 at 12 + (105 -
    // 101) = 16.
    EXPECT_EQ(test::Controllo<QComboBox>(f, QStringLiteral("ComboBox2"))->currentIndex(), 16);
  });
  // A type found in the list gives no message, so the single message counted below belongs to type
  // 50.
  EXPECT_TRUE(porta().messaggi.empty());
  // A type the list does not hold: the error, and nothing selected.
  TipoTracciatoFilconad = 50;
  Apri(9, [&](QDialog& f) {
    EXPECT_EQ(test::Controllo<QComboBox>(f, QStringLiteral("ComboBox2"))->currentIndex(), -1);
  });
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(
      QStringLiteral("Attenzione Tipo Tracciato Record Filconad non definito (Tipo = 50)")))
      << porta().messaggi[0].testo.toStdString();
  porta().messaggi.clear();
}

TEST_F(PaginaFilconadTest, AzzeraIlFileUnicoCancellaQuelloDelDocumento) {
  CodiceFornitoreGdo = QStringLiteral("F1");
  TipoTracciatoFilconad = 2;
  // The first round uses the file shared by several invoices, the second the file of the single
  // document.
  for (const bool unico : {true, false}) {
    SCOPED_TRACE(unico);
    FilconadUnicoOk = unico;
    // Operation 9 without a window writes the file of document 1.
    ApriStampaDocumentiAnno(TipoDocFattura, 2024, 1, 9, nullptr, 6);
    // The count is 1 in both rounds, so it starts again with each run instead of adding up.
    EXPECT_EQ(FilconadCreati, 1);
    // The path comes from the same operation and year as the run, with the number filled in
    // afterwards; only the file name is then compared literally.
    DatiUscitaDoc d = DatiUscitaIniziali(TipoDocFattura, 2024, 0, 9);
    d.Numero = 1;
    const QString file = FileFilconadDocumento(d);
    // Both names carry the type, 2; the document's own file adds the year, the kind of document
    // and the number padded with spaces.
    EXPECT_EQ(QFileInfo(file).fileName().toStdString(),
              unico ? "FILCONAD-2" : "FILCONAD-2-2024 Fatt    1");
    ASSERT_TRUE(QFile::exists(file));
    porta().Rispondi(1);
    Apri(9, [&](QDialog& f) {
      auto* azzera = test::Controllo<QPushButton>(f, QStringLiteral("BitBtn10"));
      EXPECT_FALSE(azzera->isHidden());
      EXPECT_EQ(azzera->text(),
                unico ? QStringLiteral("Azzera Filconad") : QStringLiteral("Cancella Filconad"));
      EXPECT_EQ(test::Controllo<QLabel>(f, QStringLiteral("Label12"))->text(),
                QLatin1Char('"') + QFileInfo(file).fileName() + QStringLiteral("\"   Creato"));
      azzera->click();
      // With its file gone the button has nothing left to act on and hides at once, while the
      // window is still open.
      EXPECT_TRUE(azzera->isHidden());
    });
    ASSERT_FALSE(porta().messaggi.empty());
    EXPECT_TRUE(porta().messaggi.back().testo.startsWith(
        unico ? QStringLiteral("Confermi azzeramento file \"")
              : QStringLiteral("Confermi cancellazione file \"")));
    // "Azzera" too removes the file from the disk; it does not leave an empty one.
    EXPECT_FALSE(QFile::exists(file));
    // Otherwise messages of the first round could satisfy the checks of the second.
    porta().messaggi.clear();
  }
}

TEST_F(PaginaFilconadTest, SalvaParametriSopravviveAlRiavvio) {
  Apri(9, [&](QDialog& f) {
    // Ticking this box brings up the supplier code field, so it comes before the typing; saving
    // unticks it again.
    test::Clicca(f, QStringLiteral("CheckBox1"));
    EXPECT_FALSE(test::Controllo<QWidget>(f, QStringLiteral("Edit2"))->isHidden());
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("GDO77"));
    test::Controllo<QComboBox>(f, QStringLiteral("ComboBox2"))->setCurrentIndex(3);
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_QtaVal"))->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn7"));
    EXPECT_FALSE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox1"))->isChecked());
  });
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.endsWith(
      QStringLiteral("I parametri Filconad/Euritmo sono stati salvati")));
  porta().messaggi.clear();
  // A restart: the settings back to their start values, then read as the start reads them.
  AzzeraStatoParametriFilconad();
  // Without the reset just before, the checks below would pass on values still in memory, even if
  // nothing had been saved.
  CaricaParametriFilconad();
  EXPECT_EQ(CodiceFornitoreGdo, "GDO77");
  // Among the built-in types position and type coincide, so item 3 of the list is saved as type 3.
  EXPECT_EQ(TipoTracciatoFilconad, 3);
  EXPECT_TRUE(SoloRigheValorizzateOk);
}

TEST_F(PaginaFilconadTest, SenzaCodiceFornitoreIlPrimoAvviso) {
  // An empty data folder: no Filconad settings file, no supplier code.
  CaricaParametriFilconad();
  Apri(1, [&](QDialog& f) {
    auto* crea = test::Controllo<QPushButton>(f, QStringLiteral("Button_Fil1"));
    ASSERT_FALSE(crea->isHidden());
    EXPECT_EQ(crea->text(), QStringLiteral("Crea Filconad"));
    crea->click();
    auto* pagine = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    // The refused click takes the user to the parameters page and ticks CheckBox1, ready for the
    // missing code to be typed.
    EXPECT_EQ(pagine->currentWidget()->objectName(), QStringLiteral("TabSheet5"));
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox1"))->isChecked());
  });
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.endsWith(
      QStringLiteral("Inserire prima il Codice Fornitore dato dalla GDO e salvare i parametri")))
      << porta().messaggi.back().testo.toStdString();
  porta().messaggi.clear();
  EXPECT_FALSE(QFile::exists(NomeFileFilconad(QStringLiteral("2024 Fatt    1"))));
}

// "Crea Filconad" in the print of one invoice: the preview of the document, its equal
// articles not grouped, then the question, the file and the closing message.
TEST_F(PaginaFilconadTest, CreaFilconadDopoLAnteprima) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  // The layouts are installed before one is named, and the choice is saved before the window
  // opens.
  ModuloStampa1 = ModuloStampa2 = ModuloStampa3 = QStringLiteral("Fattura Def");
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  CodiceFornitoreGdo = QStringLiteral("F1");
  TipoTracciatoFilconad = 11;
  int raggruppati = 0;
  // Stands in for the grouping service and only counts its calls.
  ServiziStampa().RaggruppaRigheStampa = [&](RigheDocumento&) { ++raggruppati; };
  bool anteprima = false;
  porta().gestori[QStringLiteral("FormAntpSt")] = [&](QDialog& d) {
    anteprima = true;
    // Rejecting the preview does not cancel the operation: the question and the file still follow.
    d.reject();
  };
  porta().Rispondi(1);
  const QString file = NomeFileFilconad(QStringLiteral("2024 Fatt    1"));
  Apri(1, [&](QDialog& f) {
    // Ticked on purpose: the service must still not be called, and the box must be found ticked
    // afterwards, so the user's choice survives the operation.
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_RaggrArtAtt"))->setChecked(true);
    test::Clicca(f, QStringLiteral("Button_Fil1"));
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_RaggrArtAtt"))->isChecked());
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("Button_Fil3"))->isHidden());
  });
  // The service is global and holds a reference to a local counter, so it is removed before that
  // counter goes away.
  ServiziStampa().RaggruppaRigheStampa = nullptr;
  EXPECT_TRUE(anteprima);
  EXPECT_EQ(raggruppati, 0);
  ASSERT_TRUE(QFile::exists(file));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each record takes 130 bytes, its 128 characters and two for the line end, so the file is 260
  // bytes long.
  EXPECT_EQ(f.readAll().size(), 2 * 130);  // one header and one row of 128 characters
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.endsWith(QStringLiteral("Fine scrittura su file")));
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo
