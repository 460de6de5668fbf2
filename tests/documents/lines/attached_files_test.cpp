#include "document_lines/notes/attached_files.h"

#include "document_lines/notes/signature_window.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/files/document_files.h"
#include "foundation/globals.h"
#include "platform/external_programs.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

namespace qo {
namespace {

class FileCollegatiTest : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    DirPdf = DirDati + QStringLiteral("/Pdf");
    DirScambio = DirDati + QStringLiteral("/Scambio");
    ASSERT_TRUE(QDir().mkpath(DirPdf));
    ASSERT_TRUE(QDir().mkpath(DirScambio));
    NumDocAttivo = 12;
  }
  static void Scrivi(const QString& percorso, const QByteArray& dati = "x") {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
  }
  static QString Allegato(int posizione, const char* estensione) {
    return NomeAllegatoDocCartella(DirPdf, QLatin1String(estensione), posizione);
  }
};

// Attachments at positions 1 (PDF) and 3 (JPG): the list names both; the open button follows
// the chosen position; removing position 3 deletes its PDF and JPG.
TEST_F(FileCollegatiTest, ElencoPulsantiECancellazione) {
  EXPECT_EQ(TestoDocumentiCollegati(), QStringLiteral("Documenti collegati: Nessuno"));
  Scrivi(Allegato(1, "pdf"));
  Scrivi(Allegato(3, "jpg"));
  Scrivi(Allegato(3, "pdf"));
  const QString testo = TestoDocumentiCollegati();
  EXPECT_TRUE(testo == QStringLiteral("Documenti collegati: 1-3") ||
              testo == QStringLiteral("Documenti collegati: 3-1"))
      << testo.toStdString();
  PreparaFileCollegati();
  EXPECT_EQ(FormMfat3->Label_Collegati->text(), testo);
  EXPECT_FALSE(FormMfat3->Button_FileVis->isHidden());
  EXPECT_TRUE(FormMfat3->Button_Pdf->isHidden());  // no PDF of the document yet
  FormMfat3->SpinEdit_Posizione->setValue(2);
  EXPECT_TRUE(FormMfat3->Button_FileVis->isHidden());
  EXPECT_FALSE(FormMfat3->Voce(QStringLiteral("MenuFileCollegato"))->isVisible());

  FormMfat3->SpinEdit_Posizione->setValue(3);
  porta().Rispondi(1);
  CancellaFileCollegato();
  EXPECT_FALSE(QFile::exists(Allegato(3, "jpg")));
  EXPECT_FALSE(QFile::exists(Allegato(3, "pdf")));
  EXPECT_TRUE(QFile::exists(Allegato(1, "pdf")));
  EXPECT_EQ(FormMfat3->Label_Collegati->text(), QStringLiteral("Documenti collegati: 1"));
  // Answered no: nothing is deleted.
  FormMfat3->SpinEdit_Posizione->setValue(1);
  porta().Rispondi(2);
  CancellaFileCollegato();
  EXPECT_TRUE(QFile::exists(Allegato(1, "pdf")));
}

// "Inserisci" copies the chosen file to the chosen position with its extension; "Visualizza"
// opens it with its program; a cancelled choice changes nothing.
TEST_F(FileCollegatiTest, InserisciEApri) {
  const QString scansione = DirScambio + QStringLiteral("/scansione.JPG");
  Scrivi(scansione, "immagine");
  FormMfat3->SpinEdit_Posizione->setValue(2);
  porta().fileScelti.push_back(scansione);
  InserisciFileCollegato();
  EXPECT_EQ(porta().fileChiesti, QStringList{QStringLiteral("File da collegare")});
  QFile copia(Allegato(2, "jpg"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), QByteArray("immagine"));
  EXPECT_FALSE(FormMfat3->Button_FileVis->isHidden());

  QList<QUrl> aperti;
  platform::ImpostaApriConProgrammaAssociato([&](const QUrl& u) {
    aperti << u;
    return true;
  });
  ApriFileCollegato();
  ApriPdfDocumento();  // no PDF: nothing opens
  platform::ImpostaApriConProgrammaAssociato({});
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0].toLocalFile()).fileName(), QFileInfo(Allegato(2, "jpg")).fileName());

  InserisciFileCollegato();  // cancelled
  EXPECT_EQ(porta().fileChiesti.size(), 2);
}

// The serial-number program's argument: load/unload "2" on the sales side, search "4", the
// row's code, the document's name and date as "|" fields ("|" inside a field made a blank);
// "Apri Programma" passes nothing.
TEST_F(FileCollegatiTest, ArgomentoProgrammaSeriali) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A|01"));
  G().setCurrentCell(1, ColCodice());
  TestataDocAttiva.REC.NomeDoc = QStringLiteral("Fattura");
  EXPECT_EQ(ArgomentoProgrammaSeriali(1), QStringLiteral("2|A 01|Fattura|03/05/2024|"));
  EXPECT_EQ(ArgomentoProgrammaSeriali(2), QStringLiteral("|A 01|Fattura|03/05/2024|"));
  EXPECT_EQ(ArgomentoProgrammaSeriali(3), QStringLiteral("4|A 01|Fattura|03/05/2024|"));
  EXPECT_TRUE(ArgomentoProgrammaSeriali(4).isEmpty());
  porta().messaggi.clear();
}

// The same on a document built here: the mode code follows the document's side (a purchase
// invoice loads with "1" and searches with "3").
TEST(ProgrammaSeriali, TheArgumentNamesTheDocumentHanded) {
  Documento doc;
  doc.Tipo = TipoDocFatturaAcquisto;
  doc.Testata.REC.NomeDoc = QStringLiteral("Fatt. Acq.");
  doc.Testata.REC.DGG = 7;
  doc.Testata.REC.DMM = 11;
  doc.Testata.REC.DAA = 2025;
  const QString codice = QStringLiteral("B|2");
  EXPECT_EQ(ArgomentoProgrammaSeriali(doc, 1, codice),
            QStringLiteral("1|B 2|Fatt. Acq.|07/11/2025|"));
  EXPECT_EQ(ArgomentoProgrammaSeriali(doc, 2, codice),
            QStringLiteral("|B 2|Fatt. Acq.|07/11/2025|"));
  EXPECT_EQ(ArgomentoProgrammaSeriali(doc, 3, codice),
            QStringLiteral("3|B 2|Fatt. Acq.|07/11/2025|"));
  doc.Tipo = TipoDocDdt;
  EXPECT_EQ(ArgomentoProgrammaSeriali(doc, 1, codice),
            QStringLiteral("2|B 2|Fatt. Acq.|07/11/2025|"));
  EXPECT_TRUE(ArgomentoProgrammaSeriali(doc, 0, codice).isEmpty());
}

class FirmaTest : public test::AmbienteTest {
 protected:
  static void Traccia(SuperficieFirma& s) {
    const auto evento = [&](QEvent::Type tipo, QPoint p) {
      QMouseEvent e(tipo, QPointF(p), QPointF(p), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&s, &e);
    };
    evento(QEvent::MouseButtonPress, {10, 10});
    evento(QEvent::MouseMove, {200, 100});
    evento(QEvent::MouseButtonRelease, {200, 100});
  }
  static int PuntiScuri(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
    return n;
  }
};

// No signature yet: a blank surface; "Esci" creates nothing. Drawn and "OK": a 600 x 150 JPEG
// with the stroke. Read-only: drawing does nothing and "OK" is hidden. "Ripulisci" then "OK"
// saves a blank signature over the old one.
TEST_F(FirmaTest, DisegnoSalvataggioESolaLettura) {
  const QString file = DirDati + QStringLiteral("/d2/Frm_firma.jpg");
  porta().gestori[QStringLiteral("TFormFirma")] = [](QDialog& d) {
    auto& f = static_cast<TFormFirma&>(d);
    EXPECT_EQ(PuntiScuri(f.Image_Firma->Immagine), 0);
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  EXPECT_FALSE(FirmaGrafica(file, true));
  EXPECT_FALSE(QFile::exists(file));

  porta().gestori[QStringLiteral("TFormFirma")] = [](QDialog& d) {
    auto& f = static_cast<TFormFirma&>(d);
    Traccia(*f.Image_Firma);
    test::Clicca(d, QStringLiteral("BitBtn_Ok"));
  };
  EXPECT_TRUE(FirmaGrafica(file, true));
  QImage salvata(file, "JPG");
  ASSERT_FALSE(salvata.isNull());
  EXPECT_EQ(salvata.size(), QSize(600, 150));
  EXPECT_GT(PuntiScuri(salvata), 100);

  porta().gestori[QStringLiteral("TFormFirma")] = [](QDialog& d) {
    auto& f = static_cast<TFormFirma&>(d);
    EXPECT_TRUE(f.BitBtn_Ok->isHidden());
    const int prima = PuntiScuri(f.Image_Firma->Immagine);
    EXPECT_GT(prima, 100);
    Traccia(*f.Image_Firma);
    EXPECT_EQ(PuntiScuri(f.Image_Firma->Immagine), prima);
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  EXPECT_FALSE(FirmaGrafica(file, false));

  porta().gestori[QStringLiteral("TFormFirma")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Ripulisci"));
    test::Clicca(d, QStringLiteral("BitBtn_Ok"));
  };
  EXPECT_TRUE(FirmaGrafica(file, true));
  EXPECT_LT(PuntiScuri(QImage(file, "JPG")), 10);
}

// A signature file that is no picture is told and kept unless a new signature is saved.
TEST_F(FirmaTest, FileCheNonEImmagine) {
  const QString file = DirDati + QStringLiteral("/Frm_rotto.jpg");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non sono un jpeg");
  }
  porta().gestori[QStringLiteral("TFormFirma")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  EXPECT_FALSE(FirmaGrafica(file, true));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("non è un'immagine leggibile")));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("non sono un jpeg"));
  porta().messaggi.clear();
}

}  // namespace
}  // namespace qo
