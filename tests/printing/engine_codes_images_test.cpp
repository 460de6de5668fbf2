// The print engine's bar codes, page codes and pictures, read back by outside programs
// (pdftoppm renders the PDF, zbarimg decodes the codes), the preview page with its page total
// and its window, and pictures or code texts that cannot be drawn.

#include "engine_support.h"

#include "foundation/files/paths.h"
#include "printing/images/document_images.h"
#include "printing/preview/page_preview_window.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLabel>

namespace qo {
namespace {

// Drives the print engine through the global layout ParametriDocumento and checks the result as
// decoded codes, pixels, extracted text and recorded messages. A test starts from the sample
// layout, changes entries of the global, builds an invoice with FatturaProva and then prints or
// previews it. StampaConModulo and AnteprimaDocumento are given a layout file, so the global has
// to be saved to modulo first: Pdf does it itself, the preview tests do it by hand.
// DisegnaPaginaAnteprima gets no file name and follows the layout in memory. Messages gather in
// porta(), where the tests count them.
class CodiciImmaginiStampa : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    test::LayoutProva();
    // Only the name is set here; the file is written later, once the test has made its changes to
    // the layout.
    modulo = Percorso(QStringLiteral("Fattura.Pdp"));
  }
  QString Pdf(const Documento& doc) {
    // Saved at the moment of printing, so that what the test changed in ParametriDocumento reaches
    // the file the engine is given.
    EXPECT_TRUE(SalvaParametriDocumento(modulo));
    NomeFilePdfStampa = Percorso(QStringLiteral("doc.pdf"));
    EXPECT_TRUE(StampaConModulo(doc, modulo, false, true, 0, false, true));
    return NomeFilePdfStampa;
  }
  // The page rendered by pdftoppm at 300 dots per inch.
  QString Rendi(const QString& pdf, int pagina = 1) {
    // The page number is part of the name, so two pages of one PDF do not overwrite each other.
    // pdftoppm adds the ".png" itself, and with -singlefile it adds no page number of its own.
    const QString base = Percorso(QStringLiteral("pagina%1").arg(pagina));
    test::Esegui(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(pagina),
                  QStringLiteral("-l"), QString::number(pagina), pdf, base});
    return base + QStringLiteral(".png");
  }
  QString modulo;
};

TEST_F(CodiciImmaginiStampa, ItemBarCodeAndPageQrCodeDecodeBackToTheirTexts) {
  QO_RICHIEDE("pdftoppm");
  QO_RICHIEDE("zbarimg");
  TParametriDocumento& p = ParametriDocumento;
  // The party's name as a Code 128 under the address; a QR code of a text with references.
  RecParDoc2& nome = p.SezTestata[1];
  nome.xCodBar = 20;
  nome.yCodBar = 250;
  nome.hCodBar = 15;
  nome.sCodBar = 0.4;
  CodiceModulo& qr = p.CodiciModulo[1];
  qr.CodiceOk = true;
  qr.TipoCodice = 0;
  qr.CodiceX = 160;
  qr.CodiceY = 245;
  qr.CodiceL = 35;
  // The references are replaced before the code is drawn: [TS9] becomes the number 07 and [TS10]
  // the date 15/06/2024, as the decoded text below shows.
  qr.TestoCodice = QStringLiteral("Fattura [TS9] del [TS10]");
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(3));
  const QString png = Rendi(Pdf(doc));
  ASSERT_TRUE(QFileInfo::exists(png));
  // With --raw zbarimg leaves out the name of the symbology before each text, and -q leaves out
  // its closing statistics, so the output is one line for each code.
  const QString letti = test::Esegui(QStringLiteral("zbarimg"),
                                     {QStringLiteral("-q"), QStringLiteral("--raw"), png});
  QStringList righe = letti.split(u'\n', Qt::SkipEmptyParts);
  // The order in which zbarimg finds the codes is not part of the test; sorted, the party's name
  // comes before "Fattura".
  righe.sort();
  EXPECT_EQ(righe, QStringList({QStringLiteral("Bianchi Forniture srl"),
                                QStringLiteral("Fattura 07 del 15/06/2024")}))
      << letti.toStdString();
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(CodiciImmaginiStampa, CodeTextTheSymbologyCannotHoldIsLeftOutWithAMessage) {
  QO_RICHIEDE("pdftotext");
  CodiceModulo& c = ParametriDocumento.CodiciModulo[2];
  c.CodiceOk = true;
  c.TipoCodice = 2;  // Maxicode holds 93 characters at most
  c.CodiceX = 150;
  c.CodiceY = 240;
  c.CodiceL = 30;
  c.TestoCodice = QString(400, u'A');
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(2));
  const QString pdf = Pdf(doc);
  // A code that fails must not stop the print: the page is still there with its totals, and the
  // user gets exactly one message.
  ASSERT_EQ(test::PaginePdf(pdf), 1);
  EXPECT_TRUE(test::TestoPagine(pdf)[0].contains(QStringLiteral("Totale documento")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Attenzione immagine QR Code vuota")));
}

// Writes a picture of one colour, in the format given by the file's suffix, and returns its name.
// A failed save is recorded as a test failure but does not stop the caller.
QString ScriviImmagine(const QString& file, QSize dimensioni, QColor colore) {
  QImage img(dimensioni, QImage::Format_RGB32);
  img.fill(colore);
  EXPECT_TRUE(img.save(file));
  return file;
}

TEST_F(CodiciImmaginiStampa, PictureDrawsInItsBoxKeepingItsProportions) {
  // The layout below gives a bare file name, which the engine looks for in the archive folder.
  ScriviImmagine(QDir(CartellaArchivi()).filePath(QStringLiteral("logo.png")), {200, 100},
                 Qt::red);
  ImmagineModulo& im = ParametriDocumento.ImmaginiModulo[1];
  im.ImmagineOk = true;
  im.NomeImmagine = QStringLiteral("logo.png");
  im.X1 = 10;
  im.Y1 = 10;
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(1));
  const QImage pagina = DisegnaPaginaAnteprima(doc);
  ASSERT_FALSE(pagina.isNull());
  // Both dimensions automatic: 15 high, and 30 wide for a 200 x 100 picture.
  EXPECT_EQ(im.Y2, 25);
  // The automatic height is written back into the layout, 10 + 15 = 25, while the width stays 0.
  // The drawn width comes from the proportions: 15 x 200 / 100 = 30.
  EXPECT_EQ(im.X2, 0);
  auto pixel = [&](double x, double y) {
    return pagina.pixelColor(XPagina(x), YPagina(y));
  };
  // The picture covers 10 to 40 across and 10 to 25 down. The first two points lie just inside
  // opposite corners, the other two 2 mm beyond the right and the lower edge.
  EXPECT_EQ(pixel(12, 12), QColor(Qt::red));
  EXPECT_EQ(pixel(38, 23), QColor(Qt::red));
  EXPECT_EQ(pixel(42, 17), QColor(Qt::white));
  EXPECT_EQ(pixel(25, 27), QColor(Qt::white));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(CodiciImmaginiStampa, MissingPictureOrAFileThatIsNoPictureIsReportedAndSkipped) {
  QO_RICHIEDE("pdftotext");
  QFile falso(QDir(CartellaArchivi()).filePath(QStringLiteral("falso.png")));
  ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
  falso.write("non sono un'immagine");
  falso.close();
  TParametriDocumento& p = ParametriDocumento;
  // The values after the name are X1, X2, Y1, Y2, then the flags for centring across and down.
  p.ImmaginiModulo[1] = {true, QStringLiteral("manca.png"), 10, 40, 10, 25, true, true};
  p.ImmaginiModulo[2] = {true, QStringLiteral("falso.png"), 50, 80, 10, 25, true, true};
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(1));
  const QString pdf = Pdf(doc);
  EXPECT_TRUE(test::TestoPagine(pdf)[0].contains(QStringLiteral("Totale documento")));
  const QStringList testi = porta().testiMostrati();
  // One message for each picture, in the order of their numbers; a file that is missing and one
  // that cannot be read as a picture have different texts.
  ASSERT_EQ(testi.size(), 2) << testi.join(u'\n').toStdString();
  EXPECT_TRUE(testi[0].contains(QStringLiteral("File immagine \"manca.png\" non trovato")));
  EXPECT_TRUE(testi[1].contains(QStringLiteral("Attenzione immagine vuota")));
}

// RiquadroImmagine works out the box, filling in a side left at 0, and RettangoloImmagine places
// the picture inside it. With height 20 and a 50 x 100 picture the automatic width is 20 x 50 /
// 100 = 10. A square picture centred across a 100 x 50 box is drawn 50 x 50, starting at (100 -
// 50) / 2 = 25. With both flags off the picture fills the box, whatever its proportions.
TEST(RettangoloImmagineStampa, BoxAndDrawnRectangle) {
  struct Caso {
    const char* nome;
    ImmagineModulo im;
    QSize picture;
    QRect riquadro, disegnato;
  };
  const Caso casi[] = {
      {"both automatic", {true, {}, 10, 0, 10, 0, true, true}, {200, 100}, {10, 10, 30, 15},
       {10, 10, 30, 15}},
      {"width automatic", {true, {}, 0, 0, 0, 20, false, false}, {50, 100}, {0, 0, 10, 20},
       {0, 0, 10, 20}},
      {"centred across only", {true, {}, 0, 100, 0, 50, true, false}, {100, 100},
       {0, 0, 100, 50}, {25, 0, 50, 50}},
      {"centred down only", {true, {}, 0, 50, 0, 100, false, true}, {100, 100},
       {0, 0, 50, 100}, {0, 25, 50, 50}},
      {"stretched", {true, {}, 0, 100, 0, 50, false, false}, {100, 100}, {0, 0, 100, 50},
       {0, 0, 100, 50}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QRect box = RiquadroImmagine(c.im, c.picture);
    EXPECT_EQ(box, c.riquadro);
    EXPECT_EQ(RettangoloImmagine(c.im, box, c.picture), c.disegnato);
  }
}

// A document that fits on one page has total 0 and no title, even when its 20 rows fill the page.
// Beyond that the division is rounded up: 40 / 20 gives 2, 41 / 20 gives 3.
TEST_F(CodiciImmaginiStampa, PreviewPageTotalIsTheCeilingOfRowsOverRowsOfThePage) {
  ASSERT_TRUE(SalvaParametriDocumento(modulo));
  struct Caso {
    int righe, totale;
    const char* titolo;
  };
  // 20 rows fit on a page of this layout.
  for (const Caso& c : {Caso{5, 0, ""}, Caso{20, 0, ""},
                        Caso{40, 2, "Anteprima di Stampa (Totale Pagine 2)"},
                        Caso{41, 3, "Anteprima di Stampa (Totale Pagine 3)"},
                        Caso{300, 15, "Anteprima di Stampa (Totale Pagine 15)"}}) {
    SCOPED_TRACE(c.righe);
    Documento doc;
    test::FatturaProva(doc, test::RigheNumerate(c.righe));
    // The preview returns its results in globals, BitmapAnteprima and TotalePagineAnteprima, so
    // they are read before the next case prints.
    ASSERT_TRUE(StampaConModulo(doc, modulo, true, false, 0, false, true));
    EXPECT_FALSE(BitmapAnteprima.isNull());
    EXPECT_EQ(TotalePagineAnteprima, c.totale);
    EXPECT_EQ(TitoloAnteprimaPagine(), QString::fromLatin1(c.titolo));
  }
}

TEST_F(CodiciImmaginiStampa, PreviewDrawsTheRequestedPageAndShowsItInTheWindow) {
  ASSERT_TRUE(SalvaParametriDocumento(modulo));
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(30));
  int totale = 0;
  const QImage prima = DisegnaPaginaAnteprima(doc, 1, 1024, &totale);
  const QImage seconda = DisegnaPaginaAnteprima(doc, 2, 1024, &totale);
  EXPECT_EQ(totale, 2);
  ASSERT_FALSE(prima.isNull());
  EXPECT_NE(prima, seconda);
  // The preview of 1024 pixels: 1024 x 0.92 wide, 2% more for the shadow.
  EXPECT_EQ(prima.width(), qRound(942 * 1.02));
  // The height follows the A4 ratio: 942 x 297 / 210 rounds to 1332, and 2% more gives 1359. The
  // width is 961.
  EXPECT_EQ(prima.height(), qRound(qRound(942 * 297 / 210.0) * 1.02));

  // Filled in by the handler below. The starting values match none of the expectations, so the
  // test also fails if the window is never shown.
  QString titolo;
  QSize mostrata;
  QImage primaMostrata, secondaMostrata;
  int paginaDopoFine = 0;
  porta().gestori[QStringLiteral("FormAntpSt")] = [&](QDialog& d) {
    titolo = d.windowTitle();
    // The cast is unchecked: it holds because the handler is registered under this window's name.
    auto& finestra = static_cast<TFormAntpSt&>(d);
    auto* label = d.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(label, nullptr);
    mostrata = label->pixmap().size();
    primaMostrata = finestra.Pagina();
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so Pagina() already gives the new page on the
    // next line.
    QCoreApplication::sendEvent(&d, &giu);
    secondaMostrata = finestra.Pagina();
    QCoreApplication::sendEvent(&d, &giu);  // there is no third page
    paginaDopoFine = finestra.PaginaCorrente();
    d.reject();
  };
  EXPECT_TRUE(AnteprimaDocumento(doc, modulo));
  EXPECT_TRUE(titolo.contains(QStringLiteral("Anteprima di Stampa (Totale Pagine 2)")))
      << titolo.toStdString();
  EXPECT_EQ(mostrata, prima.size());
  // The window must show the same pixels as the pages drawn directly above, so both have to use
  // the same size of 1024 and the same layout.
  EXPECT_EQ(primaMostrata, prima);
  EXPECT_EQ(secondaMostrata, seconda);
  EXPECT_EQ(paginaDopoFine, 2);
}

TEST_F(CodiciImmaginiStampa, GoodsGivenAtFullDiscountAreStatedAfterTheRows) {
  QO_RICHIEDE("pdftotext");
  EvidenziaScontoMerce = true;
  Documento doc;
  test::FatturaProva(doc, {{QStringLiteral("A1"), QStringLiteral("Venduto"), 2, 5},
                           {QStringLiteral("A2"), QStringLiteral("Regalato"), 3, 10}});
  // The row lists give only code, description, quantity and price, so the discount is set on the
  // finished rows, and the totals must be worked out again before printing.
  for (ARTC* r = doc.Righe.Testa; r; r = r->Pasucc)
    if (r->REC.CodArt == QStringLiteral("A2")) r->REC.SC1 = 100;
  CalcolaTotaliDocumento(doc);
  const QString testo = test::TestoPagine(Pdf(doc)).join(u'\n');
  // 3 x 10 euro given away.
  EXPECT_TRUE(testo.contains(QStringLiteral("Sconto merce per un valore di Euro 30,00")))
      << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("IVA esclusa art. 15 n. 2 D.P.R. 26/10/72 n. 633.")));
  EXPECT_EQ(doc.Righe.Conta(), 2);  // the document itself is left as it was
}

TEST_F(CodiciImmaginiStampa, ImageThreeFromADocumentFileThatIsNotThereIsLeftOut) {
  ScriviImmagine(QDir(CartellaArchivi()).filePath(QStringLiteral("logo.png")), {100, 100},
                 Qt::red);
  TParametriDocumento& p = ParametriDocumento;
  p.ImmaginiModulo[3] = {true, QStringLiteral("logo.png"), 10, 40, 10, 40, false, false};
  Documento doc;
  test::FatturaProva(doc, test::RigheNumerate(1));
  // The point (25, 25) is the middle of the box from 10 to 40 both ways.
  auto centro = [&](const QImage& pagina) { return pagina.pixelColor(XPagina(25), YPagina(25)); };
  // From its own file the picture is drawn.
  EXPECT_EQ(centro(DisegnaPaginaAnteprima(doc)), QColor(Qt::red));
  // From the document's drawn signature, which this document has not: nothing, no message.
  p.OrigineImmagine3 = 2;
  EXPECT_EQ(centro(DisegnaPaginaAnteprima(doc)), QColor(Qt::white));
  EXPECT_TRUE(porta().messaggi.empty());
  // The layout keeps its own file name.
  EXPECT_EQ(p.ImmaginiModulo[3].NomeImmagine, QStringLiteral("logo.png"));
}

}  // namespace
}  // namespace qo
