// Photos of elements (the panel, the viewer, the editor's photo commands and the search
// window's export and import) and the values the editor opens as links or documents.

#include "registry/windows/photo_panel.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "record_editor_fixture.h"
#include "registry/archive/registry_files.h"
#include "registry/windows/search_window.h"
#include "url_capture.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace qo {
namespace {

using test::Clicca;

// Encodes a plain 40 by 30 picture in memory with the image writer that formato names. The tests
// write these bytes to disk and compare them with the stored photo, so a photo that was decoded
// and encoded again on the way would show up as a difference.
QByteArray DatiImmagine(const char* formato, QColor colore) {
  QImage immagine(40, 30, QImage::Format_RGB32);
  immagine.fill(colore);
  QByteArray dati;
  QBuffer buffer(&dati);
  buffer.open(QIODevice::WriteOnly);
  immagine.save(&buffer, formato);
  return dati;
}

// Gives each test an article archive with two elements, A1 and A2, and the photo switches on. An
// editor or search session runs inside one blocking call, so a test queues the selection, the file
// choice and the window handler first and checks the files once the call returns.
class FotoAnagrafica : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    a_ = ArchivioArticoli;
    Aggiungi(a_, {{1, "A1"}, {3, "Vite"}});
    Aggiungi(a_, {{1, "A2"}, {3, "Dado"}});
    Ricarica(a_);
    a_->DAT.GestFotoOk = true;
    a_->DAT.VisFotoInsOk = true;
  }
  // Returns a value, so it can't use the ASSERT macros: a failed write is recorded and the test
  // goes on with the path.
  QString Scrivi(const QString& nome, const QByteArray& dati) {
    const QString percorso = DirDati + u'/' + nome;
    EXPECT_TRUE(platform::SalvaFileIntero(percorso, dati));
    return percorso;
  }
  // The outcome of the read isn't checked here; dati starts empty and callers notice a failed read
  // when they compare the bytes.
  static QByteArray Contenuto(const QString& percorso) {
    QByteArray dati;
    platform::LeggiFileIntero(percorso, dati);
    platform::LeggiRisultatoIO();
    return dati;
  }
  RecArchivio* a_ = nullptr;
};

TEST_F(FotoAnagrafica, ThePanelShowsPicturesAndRefusesOtherFiles) {
  TFrameVsFt panel;
  panel.resize(200, 200);
  // The name ends in .jpg but the content is text, so the refusal has to come from the content.
  // The refused loads come before the good one, while the panel is still empty, so HaFoto also
  // shows that they leave nothing behind.
  EXPECT_FALSE(panel.LeggiFotoDaFile(Scrivi(QStringLiteral("testo.jpg"), "non sono una foto")));
  EXPECT_FALSE(panel.HaFoto());
  EXPECT_FALSE(panel.LeggiFotoDaFile(DirDati + QStringLiteral("/manca.jpg")));
  ASSERT_TRUE(
      panel.LeggiFotoDaFile(Scrivi(QStringLiteral("foto.png"), DatiImmagine("PNG", Qt::red))));
  EXPECT_TRUE(panel.HaFoto());
  // The panel keeps the picture at its own size; fitting concerns only the label that shows it.
  EXPECT_EQ(panel.Immagine().size(), QSize(40, 30));
  // A picture larger than the panel is fitted into it and centred.
  panel.MostraImmagine(QImage(800, 400, QImage::Format_RGB32));
  panel.CentraFoto();
  EXPECT_LE(panel.Image_Foto->width(), panel.Panel_Foto->width());
  // Compares the proportions by cross-multiplying, without division: a label of 200 by 100 gives
  // 80000 on both sides, while 199 by 99 gives 79600 against 79200 and fails.
  EXPECT_EQ(panel.Image_Foto->width() * 400, panel.Image_Foto->height() * 800);
}

// A photo keeps the format it was loaded in; one pasted from the clipboard becomes a JPEG.
TEST_F(FotoAnagrafica, APhotoIsSavedInTheFormatItWasLoadedIn) {
  const QByteArray png = DatiImmagine("PNG", Qt::blue);
  const QString file = Scrivi(QStringLiteral("scelta.png"), png);
  SceltiNellaRicerca(a_, {QStringLiteral("A1")});
  porta().fileScelti.push_back(file);
  AllaFinestra([](TFormInser& f) {
    Clicca(f, QStringLiteral("Button_Ins_Foto"));
    EXPECT_TRUE(FotoDaSalvareOk);
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(a_, 0);
  // The bytes must match exactly, so the PNG may not be converted on its way to the element's
  // photo file.
  EXPECT_EQ(Contenuto(NomeFileFoto(a_, Elemento(a_, QStringLiteral("A1")), false)), png);

  // A clipboard image carries pixels but no file format to keep, unlike the file chosen above.
  QImage appunti(20, 20, QImage::Format_RGB32);
  appunti.fill(Qt::green);
  QApplication::clipboard()->setImage(appunti);
  SceltiNellaRicerca(a_, {QStringLiteral("A2")});
  AllaFinestra([](TFormInser& f) {
    Clicca(f, QStringLiteral("Button_Carica_Foto"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(a_, 0);
  const QByteArray jpeg = Contenuto(NomeFileFoto(a_, Elemento(a_, QStringLiteral("A2")), false));
  // A JPEG stream starts with FF D8. Only this marker is checked, because the encoded bytes depend
  // on the encoder; on failure the first four bytes are printed in hex.
  EXPECT_TRUE(jpeg.startsWith(QByteArray("\xFF\xD8", 2))) << jpeg.left(4).toHex().toStdString();
}

TEST_F(FotoAnagrafica, AFileThatIsNotAPictureLeavesThePhotoAsItWas) {
  SceltiNellaRicerca(a_, {QStringLiteral("A1")});
  porta().fileScelti.push_back(Scrivi(QStringLiteral("nota.jpg"), "testo"));
  AllaFinestra([](TFormInser& f) {
    Clicca(f, QStringLiteral("Button_Ins_Foto"));
    // The refused file leaves no photo waiting to be saved, so the confirming click that follows
    // has nothing to write.
    EXPECT_FALSE(FotoDaSalvareOk);
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(a_, 0);
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("non contiene un'immagine")));
  // A1 had no photo before the session, so leaving it as it was means that no file appears.
  EXPECT_FALSE(QFile::exists(NomeFileFoto(a_, Elemento(a_, QStringLiteral("A1")), false)));
}

TEST_F(FotoAnagrafica, AHiddenPhotoIsNotWrittenAndADeletedElementLosesItsPhoto) {
  const QString file = Scrivi(QStringLiteral("x.png"), DatiImmagine("PNG", Qt::red));
  SceltiNellaRicerca(a_, {QStringLiteral("A1")});
  porta().fileScelti.push_back(file);
  AllaFinestra([](TFormInser& f) {
    Clicca(f, QStringLiteral("Button_Ins_Foto"));
    // The box is cleared after the photo is loaded, so a picture is already waiting when the
    // session is confirmed.
    f.CheckBox_VisFoto->setChecked(false);
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(a_, 0);
  // The path is worked out while A1 still exists, because the deletion below removes the element
  // it is derived from.
  const QString foto = NomeFileFoto(a_, Elemento(a_, QStringLiteral("A1")), false);
  EXPECT_FALSE(QFile::exists(foto));

  // The previous session ended with the box cleared; setting the switch again keeps the second
  // half independent of that.
  a_->DAT.VisFotoInsOk = true;
  TFrameVsFt panel;
  ASSERT_TRUE(panel.LeggiFotoDaFile(file));
  // Puts a photo in place directly through the panel. Without it the final check would pass even
  // if the deletion ignored photos.
  ASSERT_TRUE(panel.SalvaFoto(foto));
  SceltiNellaRicerca(a_, {QStringLiteral("A1")});
  AllaFinestra([](TFormInser& f) { Clicca(f, QStringLiteral("BitBtn1")); });
  GestioneDati(a_, 2);
  EXPECT_FALSE(QFile::exists(foto));
}

TEST_F(FotoAnagrafica, ExportAndImportOfPhotosNamedAfterTheCodes) {
  std::vector<const ELEM*> elementi;
  for (const ELEM* e = a_->PE; e != nullptr; e = e->Psucc) elementi.push_back(e);
  TFrameVsFt panel;
  const QString cartella = DirDati + QStringLiteral("/Importa");
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QByteArray rossa = DatiImmagine("JPG", Qt::red);
  ASSERT_TRUE(platform::SalvaFileIntero(cartella + QStringLiteral("/A1.jpg"), rossa));
  // Two elements are passed but the folder holds only A1.jpg, so the count is 1: A2 has no
  // matching file and isn't counted.
  EXPECT_EQ(ImportaFotoElementi(a_, elementi, cartella, QStringLiteral("jpg"), panel), 1);
  EXPECT_EQ(Contenuto(NomeFileFoto(a_, elementi[0], false)), rossa);
  EXPECT_TRUE(QString::fromLatin1(Contenuto(PercorsoFileTmp(QStringLiteral("Log_ImpFoto.tmp"))))
                  .contains(QStringLiteral("-> 1   - A1")));
  ASSERT_TRUE(QDir().mkpath(DirScambio));
  // Only A1 received a photo from the import, so one of the two elements is exported, under its
  // code as file name.
  EXPECT_EQ(EsportaFotoElementi(a_, elementi), 1);
  EXPECT_EQ(Contenuto(DirScambio + QStringLiteral("/A1.jpg")), rossa);
}

TEST_F(FotoAnagrafica, TheViewerShowsAPictureAndSwitchesItsFit) {
  const QString file = Scrivi(QStringLiteral("v.png"), DatiImmagine("PNG", Qt::red));
  bool mostrata = false;
  // This global outlives the viewer, so it is set here to make the viewer start at the picture's
  // natural size; the button below then turns it on.
  CatalogoAdattaOk = false;
  porta().gestori[QStringLiteral("FormCatImg")] = [&mostrata](QDialog& d) {
    auto& v = static_cast<TFormCatImg&>(d);
    mostrata = v.HaFoto();
    EXPECT_EQ(v.Image1->size(), QSize(40, 30));
    Clicca(v, QStringLiteral("SpeedButton1"));
    EXPECT_TRUE(CatalogoAdattaOk);
    EXPECT_GT(v.Image1->width(), 40);
    d.accept();
  };
  VisualizzaFoto(file);
  // The checks in the handler run only if the window opens, and this one fails if it never did.
  EXPECT_TRUE(mostrata);
}

TEST_F(FotoAnagrafica, TheSearchWindowShowsAndStoresThePhotoOfItsRows) {
  a_->DAT.VisFotoRicOk = true;
  const QString file = Scrivi(QStringLiteral("r.png"), DatiImmagine("PNG", Qt::red));
  porta().fileScelti.push_back(file);
  porta().Rispondi(1);  // the export
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    EXPECT_FALSE(f.Panel_VisFoto->isHidden());
    EXPECT_FALSE(f.Button_InsFoto->isHidden());
    f.DrawGrid1->setCurrentCell(1, 2);
    EXPECT_FALSE(f.FrameVsFt1->HaFoto());
    Clicca(f, QStringLiteral("Button_InsFoto"));
    EXPECT_TRUE(f.FrameVsFt1->HaFoto());
    // Moving to the row without a photo and back shows that the panel follows the current row and
    // reloads the stored picture.
    f.DrawGrid1->setCurrentCell(2, 2);
    EXPECT_FALSE(f.FrameVsFt1->HaFoto());
    f.DrawGrid1->setCurrentCell(1, 2);
    EXPECT_TRUE(f.FrameVsFt1->HaFoto());
    Clicca(f, QStringLiteral("Button_ExpFoto"));
    d.reject();
  };
  RicercaElementi(a_, QStringLiteral("Articolo"), false, true, false, true, false, false);
  // The window was closed with reject, yet the photo is on disk: the button stores it at once,
  // without waiting for a confirmation.
  EXPECT_TRUE(QFile::exists(NomeFileFoto(a_, a_->PE, false)));
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Esportata una sola foto")));
  EXPECT_TRUE(QFile::exists(DirScambio + QStringLiteral("/A1.jpg")));
}

// A value opened from the editor: an address or a document with its program, a program only
// after a question; nothing ever runs through a shell.
TEST_F(FotoAnagrafica, ValuesAreOpenedAsAddressesOrDocumentsNeverAsPrograms) {
  test::CatturaIndirizzi cattura;
  const QString programma = DirDati + QStringLiteral("/avvia.sh");
  ASSERT_TRUE(platform::SalvaFileIntero(programma, "#!/bin/sh\n"));
  QFile::setPermissions(programma, QFile::permissions(programma) | QFileDevice::ExeOwner);
  const QString documento = Scrivi(QStringLiteral("listino.pdf"), "%PDF-1.4");
  // Answers the question about the program. With this answer the script isn't opened, as the count
  // of opened addresses shows.
  porta().Rispondi(2);
  SceltiNellaRicerca(a_, {QStringLiteral("A1")});
  AllaFinestra([&](TFormInser& f) {
    Digita(f, 3, programma);
    Clicca(f, QStringLiteral("ToolButton_Link"));
    Digita(f, 3, documento);
    Clicca(f, QStringLiteral("ToolButton_Link"));
    Digita(f, 3, QStringLiteral("www.esempio.it"));
    f.findChild<QAction*>(QStringLiteral("ApriLink1"))->trigger();
  });
  GestioneDati(a_, 0);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(
      porta().messaggi[0].testo.startsWith(QStringLiteral("Il collegamento avvia un programma")));
  // Three values were tried and two opened. The size is asserted first because the next lines
  // index the list.
  ASSERT_EQ(cattura.aperti.size(), 2);
  EXPECT_EQ(cattura.aperti[0].toLocalFile(), documento);
  EXPECT_EQ(cattura.aperti[1], QUrl(QStringLiteral("http://www.esempio.it")));
}

}  // namespace
}  // namespace qo
