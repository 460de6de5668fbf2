// The file, folder and print helpers and the user archives.

#include "registry/tables/file_helpers.h"
#include "documents/store/document_records.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/zip_archives.h"
#include "registry/tables/picture_printing.h"
#include "registry/tables/user_archives.h"
#include "standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(AiutiFile, FiltriEMarginiDellaPagina) {
  // Blanks before the bar are dropped and the mask goes in brackets. Several pairs are joined with
  // two semicolons, the separator Qt expects in a dialog filter.
  EXPECT_EQ(FiltroDialogo(QStringLiteral("File  |*.A1K")), QStringLiteral("File (*.A1K)"));
  EXPECT_EQ(FiltroDialogo(QStringLiteral("Tutti i file *.*|*.*|Solo le Cartelle |*.")),
            QStringLiteral("Tutti i file *.* (*.*);;Solo le Cartelle (*.)"));
  // 9 mm at the sides and 12 mm at top and bottom of an A4 page.
  EXPECT_EQ(RettangoloImmaginePagina(QRect(0, 0, 2100, 2970)), QRect(90, 120, 1920, 2730));
}

// Runs the helpers with the desktop and the clock replaced: what would be opened ends up in
// aperti_, and message timing follows adesso_, which tests move forward by hand.
class AiutiFileTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    platform::ImpostaApriConProgrammaAssociato([this](const QUrl& u) {
      // Local files are recorded as plain paths and other addresses as full text, so tests can
      // compare either with a string.
      aperti_ << (u.isLocalFile() ? u.toLocalFile() : u.toString());
      return true;
    });
    ImpostaOrologioMessaggi([this] { return adesso_; });
    adesso_ = QDateTime(QDate(2024, 3, 10), QTime(10, 0));
  }
  void TearDown() override {
    // The clock function captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    ImpostaOrologioMessaggi({});
    RegistriStandardTest::TearDown();
  }
  QStringList aperti_;
  QDateTime adesso_;
};

TEST_F(AiutiFileTest, LaSceltaDiUnFile) {
  DialogoFileAlternativoOk = false;
  // Paths queued here are the answers of the next file dialogs, taken in order; with an empty
  // queue the dialog counts as cancelled.
  porta().fileScelti.push_back(QStringLiteral("/dati/prova.txt"));
  ASSERT_TRUE(ScegliFile(QStringLiteral("T"), QStringLiteral("Apri"), QString(), 0, QString(),
                         QStringLiteral("A1K"), DirArchivi));
  // The required extension replaces the chosen one, .txt becoming .A1K. With "*" as the extension,
  // below, the chosen name stays as it is.
  EXPECT_EQ(NomeFileScelto, QStringLiteral("/dati/prova.A1K"));
  porta().fileScelti.push_back(QStringLiteral("/dati/prova.txt"));
  ASSERT_TRUE(
      ScegliFileDaAprire(QStringLiteral("T"), QString(), DirDati, QString(), QStringLiteral("*")));
  EXPECT_EQ(NomeFileScelto, QStringLiteral("/dati/prova.txt"));
  // Nothing is queued, so this is a cancel and gives an empty name. The next choice has no
  // extension and receives .pdf.
  EXPECT_TRUE(ChiediNomePdf(QStringLiteral("Fattura 1")).isEmpty());
  porta().fileScelti.push_back(QStringLiteral("/dati/Fattura 1"));
  EXPECT_EQ(ChiediNomePdf(QStringLiteral("Fattura 1")), QStringLiteral("/dati/Fattura 1.pdf"));
  // The other mode goes to the saved-configurations list, which offers the file dialog.
  DialogoFileAlternativoOk = true;
  // The handler stands in for the user in the list window: it checks that the load button is
  // offered, then leaves through the other button without choosing.
  porta().gestori[QStringLiteral("FormScNfil")] = [](QDialog& d) {
    EXPECT_FALSE(test::Controllo<QWidget>(d, QStringLiteral("Button_Load"))->isHidden());
    test::Clicca(d, QStringLiteral("BitBtn3"));
  };
  EXPECT_FALSE(ScegliFile(QStringLiteral("T"), QStringLiteral("Apri"), QString(), 0, QString(),
                          QStringLiteral("A1K"), DirArchivi));
  // A cancel clears the global name, which still held the file of the earlier choice; a caller
  // that looks only at the name will not reuse an old one.
  EXPECT_TRUE(NomeFileScelto.isEmpty());
}

// Two cancels 2 seconds apart ask whether to change the kind of file windows; after a no the
// question does not come again in the run; cancels 4 seconds apart never ask.
TEST_F(AiutiFileTest, DueAnnullamentiRavvicinatiPropongonoLAltraModalita) {
  DialogoFileAlternativoOk = false;
  // Moves the clock first and then cancels a dialog, since no file is queued. The argument is
  // therefore the time since the previous cancel.
  const auto annulla = [this](int secondi) {
    adesso_ = adesso_.addSecs(secondi);
    ScegliFileStandard(QStringLiteral("T"), QString(), QString(), 0, QString(), QStringLiteral("x"),
                       DirDati);
  };
  annulla(0);
  annulla(4);
  EXPECT_TRUE(porta().messaggi.empty());
  // Answer 2 means no and 1 means yes. It must be queued before the cancel that brings up the
  // question.
  porta().Rispondi(2);
  annulla(2);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Vuoi utilizzare l’altra modalità di finestre di dialogo per i file")));
  // Two more cancels one second apart would be close enough to ask again, so the unchanged count
  // proves that the refusal is remembered.
  annulla(1);
  annulla(1);
  EXPECT_EQ(porta().messaggi.size(), 1u);
  EXPECT_FALSE(DialogoFileAlternativoOk);
}

TEST_F(AiutiFileTest, IlSiCambiaModalitaEMemorizza) {
  DialogoFileAlternativoOk = false;
  porta().Rispondi(1);
  ScegliFileStandard(QStringLiteral("T"), QString(), QString(), 0, QString(), QStringLiteral("x"),
                     DirDati);
  adesso_ = adesso_.addSecs(1);
  ScegliFileStandard(QStringLiteral("T"), QString(), QString(), 0, QString(), QStringLiteral("x"),
                     DirDati);
  EXPECT_TRUE(DialogoFileAlternativoOk);
  // The new mode is also written to the settings file, not just changed in memory.
  EXPECT_TRUE(platform::EsisteFile(PercorsoFileSys(FileUltima)));
}

TEST_F(AiutiFileTest, FileECartelleSiApronoConIlDesktop) {
  // A bare name is looked up in DirDati, and a leading dot also stands for that folder, so
  // ".Archivi" opens DirDati/Archivi. A web address is passed on unchanged.
  EseguiFile(QStringLiteral("documento.pdf"));
  EsploraCartella(QStringLiteral(".Archivi"));
  EseguiFile(QStringLiteral("https://www.example.com/"));
  EXPECT_EQ(aperti_, (QStringList{DirDati + QStringLiteral("/documento.pdf"),
                                  DirDati + QStringLiteral("/Archivi"),
                                  QStringLiteral("https://www.example.com/")}));
  aperti_.clear();
  AvviaTeleassistenza();
  EXPECT_EQ(aperti_, QStringList{IndirizzoTeleassistenza});
  // The folder of a cash-journal movement: made and opened, six digits.
  aperti_.clear();
  EsploraCartellaPrimaNota(QStringLiteral("123"));
  EXPECT_EQ(aperti_, QStringList{DirArchivi + QStringLiteral("/File_Archiviati/Pnota/000123")});
  EXPECT_TRUE(QFileInfo(aperti_.value(0)).isDir());
  // A blank number opens nothing, so the list keeps its single entry.
  EsploraCartellaPrimaNota(QStringLiteral("  "));
  EXPECT_EQ(aperti_.size(), 1);
}

TEST_F(AiutiFileTest, LeCartelleDeiFileArchiviati) {
  // Invoice 15 of 2024, first series, customers' archive 1.
  DatiCartellaDocumento doc;
  doc.nomeTipo = QStringLiteral("Fatture");
  doc.siglaTipo = QStringLiteral("FT");
  doc.anno = 2024;
  doc.numero = 15;
  doc.serie = QLatin1Char('A');
  doc.archivio = QStringLiteral("1");
  // The flat name joins year, series, archive and number: 2024, A, 1, then _15, under the short
  // type code.
  const QString piatta = NomeCartellaArchiviati(doc, QString(), false, false);
  EXPECT_EQ(piatta, DirArchivi + QStringLiteral("/File_Archiviati/FT/2024A1_15"));
  // The per-type name uses the long type name and a folder for the year. The document text "15/A"
  // loses its slash, which would otherwise start another folder level, and gives A_15A.
  const QString perTipo = NomeCartellaArchiviati(doc, QStringLiteral("15/A"), true, false);
  EXPECT_EQ(perTipo, DirArchivi + QStringLiteral("/File_Archiviati/Fatture/2024/A_15A"));
  // With the setting on, an existing flat folder is kept; without it, the per-type folder.
  EsploraCartelleDocumentiOk = true;
  QString cartella;
  // The flat folder does not exist yet, so even with the setting on the per-type folder is
  // returned. Creating the flat one below changes the answer.
  ASSERT_TRUE(CartellaArchiviati(doc, QString(), true, cartella));
  EXPECT_EQ(cartella, NomeCartellaArchiviati(doc, QString(), true, false));
  ASSERT_TRUE(QDir().mkpath(piatta));
  ASSERT_TRUE(CartellaArchiviati(doc, QString(), true, cartella));
  EXPECT_EQ(cartella, piatta);
  // With the third argument false the call fails even though the flat folder exists.
  EXPECT_FALSE(CartellaArchiviati(doc, QString(), false, cartella));
  // The last document output is copied in once.
  UltimoFileDocumento = DirDati + QStringLiteral("/Fattura15.pdf");
  // The file must really exist, because the next call copies it into the document's folder.
  ASSERT_TRUE(platform::SalvaFileIntero(UltimoFileDocumento, "pdf"));
  ASSERT_TRUE(CartellaArchiviati(doc, QString(), true, cartella));
  EXPECT_TRUE(QFileInfo::exists(cartella + QStringLiteral("/Fattura15.pdf")));
  // The copied PDF is the one file in the folder, which makes the first file to open predictable.
  ApriPrimoFileArchiviato(doc, QString());
  EXPECT_EQ(aperti_, QStringList{cartella + QStringLiteral("/Fattura15.pdf")});
}

TEST_F(AiutiFileTest, DopoLaCreazioneDiUnFile) {
  UltimoFileCreato = DirDati + QStringLiteral("/out.pdf");
  MostraFileCreato();
  EXPECT_TRUE(porta().messaggi.empty());  // the file is not there
  ASSERT_TRUE(platform::SalvaFileIntero(UltimoFileCreato, "x"));
  // Setting 2 only tells that the file was created, 1 opens it at once and 0 asks first. With the
  // file absent, as above, none of this happens.
  AzioneDopoPdf = 2;
  MostraFileCreato();
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("File ") + UltimoFileCreato + QStringLiteral(" creato")});
  AzioneDopoPdf = 1;
  MostraFileCreato();
  EXPECT_EQ(aperti_, QStringList{UltimoFileCreato});
  AzioneDopoPdf = 0;
  porta().Rispondi(2);
  // The text passed in replaces the standard one before the question. The answer is no, so the
  // count of opened files stays at 1.
  MostraFileCreato(QStringLiteral("Pronto"));
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Pronto. Lo visualizzo?"));
  EXPECT_EQ(aperti_.size(), 1);
}

TEST_F(AiutiFileTest, TestiEArchiviZip) {
  const QString testo = QStringLiteral("riga uno\nriga due");
  const QString file = DirDati + QStringLiteral("/note.txt");
  ASSERT_TRUE(AccodaMemoAFile(testo, file));
  ASSERT_TRUE(AccodaMemoAFile(testo, file));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  // Each call appends six lines, two of them the text itself. The first text line is at index 1,
  // so its second copy is at 1 + 6 = 7.
  EXPECT_EQ(righe.size(), 12);
  EXPECT_EQ(righe[1], QStringLiteral("riga uno"));
  EXPECT_EQ(righe[7], QStringLiteral("riga uno"));
  // Unlike the append above, this replaces the whole content, leaving just the two lines. A blank
  // file name is refused.
  ASSERT_TRUE(SalvaRigheTesto(file, testo));
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  EXPECT_EQ(righe, (QStringList{QStringLiteral("riga uno"), QStringLiteral("riga due")}));
  EXPECT_FALSE(SalvaRigheTesto(QStringLiteral("  "), testo));

  const QString cartella = DirDati + QStringLiteral("/zip");
  ASSERT_TRUE(QDir().mkpath(cartella + QStringLiteral("/sotto")));
  ASSERT_TRUE(platform::SalvaFileIntero(cartella + QStringLiteral("/a.txt"), "a"));
  ASSERT_TRUE(platform::SalvaFileIntero(cartella + QStringLiteral("/sotto/b.txt"), "b"));
  ASSERT_TRUE(ComprimiCartella(DirDati + QStringLiteral("/tutto.zip"), cartella));
  QStringList nomi;
  ASSERT_TRUE(platform::ElencoZip(DirDati + QStringLiteral("/tutto.zip"), nomi));
  // Compressing a folder keeps the paths relative to it, so the file in the subfolder stays under
  // sotto/.
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("a.txt"), QStringLiteral("sotto/b.txt")}));
  // Names are separated by bars and trimmed, and one that does not exist is skipped without
  // failing the call. Here the subfolder is dropped, so sotto/b.txt is stored as b.txt.
  ASSERT_TRUE(ComprimiFile(DirDati + QStringLiteral("/due.zip"), cartella,
                           QStringLiteral(" a.txt |manca.txt|sotto/b.txt|")));
  ASSERT_TRUE(platform::ElencoZip(DirDati + QStringLiteral("/due.zip"), nomi));
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

TEST_F(AiutiFileTest, StampaDiUnImmagineEDiUnAlbero) {
  const QString immagine = DirDati + QStringLiteral("/foto.png");
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(immagine));
  const QString pdf = DirDati + QStringLiteral("/stampa.pdf");
  // The print dialog is caught by name and its printer sent to a PDF file, so no real printer is
  // needed. The path is captured by value.
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    // done(), not accept(): the dialog would set the printer from its own controls.
    d.done(QDialog::Accepted);
  };
  EXPECT_TRUE(StampaImmagine(immagine));
  // The size only shows that a file with some content came out; it says nothing about how the
  // picture is placed.
  EXPECT_GT(QFileInfo(pdf).size(), 500);
  EXPECT_FALSE(StampaImmagine(DirDati + QStringLiteral("/manca.png")));

  QTreeWidget albero;
  // Items belong to their parent and in the end to the tree, which deletes them when it goes out
  // of scope.
  auto* radice = new QTreeWidgetItem(&albero, {QStringLiteral("Tavolo")});
  auto* gamba = new QTreeWidgetItem(radice, {QStringLiteral("Gamba x4")});
  new QTreeWidgetItem(gamba, {QStringLiteral("Vite x8")});
  // Rows come parent first, with one tab for each level below the root.
  EXPECT_EQ(RigheAlbero(albero),
            (QStringList{QStringLiteral("Tavolo"), QStringLiteral("\tGamba x4"),
                         QStringLiteral("\t\tVite x8")}));
}

TEST_F(AiutiFileTest, GliArchiviDellUtente) {
  // The plain file dialog must be on, since the paths queued in this test are answers to it.
  DialogoFileAlternativoOk = false;
  // A standard registry is refused before any question.
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/CLIENTI.A1K"));
  EXPECT_FALSE(CancellaArchivio());
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Non è possibile selezionare l'archivio Clienti")});
  // An archive outside the archives folder is refused.
  porta().messaggi.clear();
  porta().fileScelti.push_back(DirDati + QStringLiteral("/ALTRO.A1K"));
  EXPECT_FALSE(ChiediArchivioDaAprire());
  EXPECT_TRUE(porta().testiMostrati().value(0).startsWith(
      QStringLiteral("Errore: L'archivio deve essere nella cartella: ")));
  // A missing one is told.
  porta().messaggi.clear();
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/NUOVO.A1K"));
  EXPECT_FALSE(ChiediArchivioDaAprire());
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Archivio non trovato [NUOVO]")});

  // A copy of the contacts archive becomes the fourth registry, then is deleted.
  for (const char* estensione : {".A1K", ".A1R", ".NCD"})
    ASSERT_TRUE(QFile::copy(DirArchivi + QStringLiteral("/CONTATTI") + QLatin1String(estensione),
                            DirArchivi + QStringLiteral("/RUBRICA") + QLatin1String(estensione)));
  porta().messaggi.clear();
  // The name is chosen in lower case but kept in upper case, as the next checks show.
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/rubrica.a1k"));
  ASSERT_TRUE(ChiediArchivioDaAprire());
  EXPECT_EQ(NomeArchivioContatti, QStringLiteral("RUBRICA"));
  // The registry itself has to be switched along with the stored name, or the two would refer to
  // different archives.
  EXPECT_EQ(ArchivioContatti->NOME_ARCH7, QStringLiteral("RUBRICA"));

  // The first path is the archive to delete and the second answers the later request for a new
  // fourth registry, so their order matters.
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/RUBRICA.A1K"));
  porta().fileScelti.push_back(DirArchivi + QStringLiteral("/CONTATTI.A1K"));
  porta().Rispondi(1);
  ASSERT_TRUE(CancellaArchivio());
  // The companion .A1R file must go with the main one.
  EXPECT_FALSE(QFile::exists(DirArchivi + QStringLiteral("/RUBRICA.A1K")));
  EXPECT_FALSE(QFile::exists(DirArchivi + QStringLiteral("/RUBRICA.A1R")));
  EXPECT_TRUE(porta().testiMostrati().contains(
      QStringLiteral("Cancellazione archivio \"RUBRICA\" effettuata")));
  // The deleted archive was the fourth registry's: another one is asked for.
  EXPECT_EQ(NomeArchivioContatti, QStringLiteral("CONTATTI"));
}

TEST_F(AiutiFileTest, LImportazioneDeiParametri) {
  const QString altro = DirDati + QStringLiteral("/altra/qoultima.dat");
  ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/altra")));
  // The setting is saved as true and copied aside, then saved again as false, so the two files
  // differ in a value that shows which one was read.
  DialogoFileAlternativoOk = true;
  ASSERT_TRUE(SaveUltima());
  ASSERT_TRUE(QFile::copy(PercorsoFileSys(FileUltima), altro));
  DialogoFileAlternativoOk = false;
  ASSERT_TRUE(SaveUltima());
  // After a no the import stops before asking for a file, which is why none is queued yet.
  porta().Rispondi(2);
  ImportaParametri(false);
  EXPECT_FALSE(DialogoFileAlternativoOk);
  porta().Rispondi(1);
  porta().fileScelti.push_back(altro);
  ImportaParametri(false);
  EXPECT_TRUE(DialogoFileAlternativoOk);
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Importazione effettuata"));
  // Memory is set back to false before the reload, so a true afterwards can only come from the
  // settings file and proves that the import was stored there.
  DialogoFileAlternativoOk = false;
  ASSERT_TRUE(RicaricaUltima());
  EXPECT_TRUE(DialogoFileAlternativoOk);
}

}  // namespace
}  // namespace qo
