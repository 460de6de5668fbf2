// The page preview of the graphic prints: the layout point of a click, the picture saved in the
// format its name asks, the window's menu and caption, and the picture printed on a PDF page.

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "printing/preview/page_preview.h"
#include "printing/preview/page_preview_window.h"
#include "support/test_environment.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Builds the 210 x 297 picture the other tests share. Red covers x 20 to 99 and y 20 to 59, blue
// covers x 110 to 169 and y 200 to 259. Later checks rely on these areas: the clipboard test reads
// pixel (30, 30), inside the red, and the PDF test searches for both colours, so move them
// together.
QImage PaginaDisegnata() {
  QImage pagina(210, 297, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter p(&pagina);
  p.fillRect(QRect(20, 20, 80, 40), Qt::red);
  p.fillRect(QRect(110, 200, 60, 60), Qt::blue);
  p.setPen(Qt::black);
  p.drawText(QRect(20, 100, 170, 30), QStringLiteral("Fattura n. 12 del 05/03/2026"));
  return pagina;
}

// A separate suite name from the plain tests, because googletest does not let TEST and TEST_F
// share one suite.
class AnteprimaStampaTest : public test::AmbienteTest {};

TEST(AnteprimaStampa, PuntoDelLayoutDalClic) {
  struct Caso {
    int margine, x, y;
    double scala, sinistro, iniziale;
    QPoint atteso;
  };
  // Each coordinate is the click divided by the scale, less its space, less the margin; x uses the
  // left space and y the initial one. The last row shows margin 2 kept as 0 and a half rounded up:
  // 30 / 3 - 1.5 - 0 = 8.5 gives 9, and 45 / 3 - 2 - 0 = 13.
  const Caso casi[] = {
      // margin 3 kept as 1: round(203 / 4 - 5 - 1) = 45, round(100 / 4 - 0 - 1) = 24
      {3, 203, 100, 4, 5, 0, QPoint(45, 24)},
      // margins 0 and 1 are kept as they are
      {1, 10, 10, 2, 0, 0, QPoint(4, 4)},
      {0, 10, 10, 2, 0, 0, QPoint(5, 5)},
      {2, 30, 45, 3, 1.5, 2, QPoint(9, 13)},
  };
  for (const Caso& c : casi) {
    GeometriaAnteprima g;
    g.margine = MargineAnteprima(c.margine);
    g.scalaX = g.scalaY = c.scala;
    g.spazioSinistro = c.sinistro;
    g.spazioIniziale = c.iniziale;
    EXPECT_EQ(PuntoLayoutAnteprima(g, c.x, c.y), c.atteso) << c.margine << " " << c.x;
  }
  // The hint is the bare pair with its sign, while the message below spells out both axes.
  EXPECT_EQ(SuggerimentoPuntoAnteprima(QPoint(45, -3)), QStringLiteral("45,-3"));
  EXPECT_EQ(TestoCoordinatePunto(QPoint(45, 24)),
            QStringLiteral("Le coordinate del punto sono: x = 45     y = 24"));
}

TEST_F(AnteprimaStampaTest, ImmagineSalvataNelFormatoDelNome) {
  struct Caso {
    const char* scelto;
    ColoriImmagine colori;
    const char* scritto;
    const char* formato;
    int profondita;  // 0: not checked
  };
  // The extension decides the format, whatever its case. A name with no extension gains ".bmp",
  // and one of another kind has it replaced, so "sedici.png" is written as "sedici.bmp". The
  // colour choice is checked through the depth of the BMP files: 1, 8 or 32 bits.
  const Caso casi[] = {
      {"pagina.jpg", ColoriImmagine::Bit32, "pagina.jpg", "jpeg", 0},
      {"mono.JPG", ColoriImmagine::Monocromatica, "mono.JPG", "jpeg", 0},
      {"otto.jpeg", ColoriImmagine::Bit8, "otto.jpeg", "jpeg", 0},
      {"pagina.bmp", ColoriImmagine::Bit32, "pagina.bmp", "bmp", 32},
      {"mono.bmp", ColoriImmagine::Monocromatica, "mono.bmp", "bmp", 1},
      {"otto", ColoriImmagine::Bit8, "otto.bmp", "bmp", 8},
      {"sedici.png", ColoriImmagine::Bit16, "sedici.bmp", "bmp", 0},
  };
  const QImage pagina = PaginaDisegnata();
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.scelto);
    QString errore;
    // The function returns the path really written, which can differ from the chosen one; an empty
    // result means failure.
    const QString scritto =
        SalvaImmagineAnteprima(pagina, Percorso(QString::fromLatin1(c.scelto)), c.colori, &errore);
    ASSERT_EQ(scritto, Percorso(QString::fromLatin1(c.scritto))) << errore.toStdString();
    QImageReader lettore(scritto);
    // Makes the reader judge by the bytes and ignore the suffix, so a BMP stored under a .jpg name
    // would be caught.
    lettore.setDecideFormatFromContent(true);
    EXPECT_EQ(lettore.format(), QByteArray(c.formato));
    const QImage letta = lettore.read();
    ASSERT_FALSE(letta.isNull());
    EXPECT_EQ(letta.size(), pagina.size());
    if (c.profondita) EXPECT_EQ(letta.depth(), c.profondita);
  }
  // A folder that is not there: a failure with its reason, no file.
  QString errore;
  EXPECT_TRUE(SalvaImmagineAnteprima(pagina, Percorso(QStringLiteral("manca/pagina.jpg")),
                                     ColoriImmagine::Bit32, &errore)
                  .isEmpty());
  EXPECT_FALSE(errore.isEmpty());
}

TEST_F(AnteprimaStampaTest, SalvataggioDalMenuRicordaIlNome) {
  DirScambio = Percorso(QString());
  NomeImmagineAnteprima = QStringLiteral("FT 12-2026");
  // The three answers are used in the order they are queued, one for each save the handler
  // triggers: a good path, a cancel, then a folder that does not exist.
  porta().fileScelti.push_back(Percorso(QStringLiteral("FT 12-2026.jpg")));
  porta().fileScelti.push_back(QString());  // the second choice is cancelled
  porta().fileScelti.push_back(Percorso(QStringLiteral("manca/altra.bmp")));
  // The handler plays the user while the window is open, so it has to be registered before the
  // preview is shown and must close the dialog itself.
  porta().gestori[QStringLiteral("FormAntpSt")] = [this](QDialog& d) {
    auto& f = static_cast<TFormAntpSt&>(d);
    f.SalvaColori32Bit1->trigger();
    EXPECT_EQ(UltimaImmagineSalvata, Percorso(QStringLiteral("FT 12-2026.jpg")));
    // A successful save replaces the suggested bare name with the full path.
    EXPECT_EQ(NomeImmagineAnteprima, UltimaImmagineSalvata);
    f.SalvaColori8Bit1->trigger();
    EXPECT_EQ(UltimaImmagineSalvata, Percorso(QStringLiteral("FT 12-2026.jpg")));
    // This save fails, and the path of the last good one must survive it, just as it survived the
    // cancel.
    f.SalvaMonocromatica1->trigger();
    EXPECT_EQ(UltimaImmagineSalvata, Percorso(QStringLiteral("FT 12-2026.jpg")));
    d.reject();
  };
  MostraAnteprimaStampa(PaginaDisegnata(), false, QString(), 0, 0, 0, 1, 1);
  QImageReader lettore(Percorso(QStringLiteral("FT 12-2026.jpg")));
  EXPECT_EQ(lettore.format(), QByteArray("jpeg"));
  // Only the failed save speaks: the good one and the cancelled one show no message.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().first().contains(QStringLiteral("altra.bmp")));
  EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("manca/altra.bmp"))));
  EXPECT_EQ(porta().cursoreAttesa, 0);
}

TEST_F(AnteprimaStampaTest, FinestraTitoloPuntoEModificaModulo) {
  PrefissoFinestre = QStringLiteral("[Ditta] ");
  RichiestaModificaModulo = true;  // cleared on opening
  porta().gestori[QStringLiteral("FormAntpSt")] = [this](QDialog& d) {
    auto& f = static_cast<TFormAntpSt&>(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("[Ditta] Anteprima di Stampa"));
    EXPECT_FALSE(RichiestaModificaModulo);
    // An empty string stands for a separator, matching how the loop below collects the actions.
    const QStringList voci = {
        QStringLiteral("Modifica Modulo"), QStringLiteral("Coordinate punto"),
        QStringLiteral("Copia in appunti"), QStringLiteral("Salva immagine monocromatica"),
        QString(), QStringLiteral("Salva immagine a colori (8 bit)"),
        QStringLiteral("Salva immagine a colori (16 bit)"),
        QStringLiteral("Salva immagine a colori (32 bit)"), QString(), QStringLiteral("Stampa")};
    QStringList trovate;
    for (QAction* a : f.PopupMenu1->actions())
      trovate << (a->isSeparator() ? QString() : a->text().remove(QLatin1Char('&')));
    EXPECT_EQ(trovate, voci);
    EXPECT_TRUE(f.ModificaModulo1->isVisible());
    // With the margin 3, left space 5 and scale 4 passed to the call below, this click gives 203 /
    // 4 - 5 - 1 = 44.75, so 45, and 100 / 4 - 0 - 1 = 24.
    f.Image1MouseUp(203, 100);
    EXPECT_EQ(f.Image1->toolTip(), QStringLiteral("45,24"));
    f.CoordinatePunto1->trigger();
    f.CopiaInAppunti1->trigger();
    // Pixel (30, 30) lies inside the red area, so the copy holds the page itself at its own size.
    EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(porta().cursoreAttesa, 0);
    f.Image1DblClick();  // "Modifica Modulo" is visible: closes asking to modify
  };
  // The numbers are margin, initial space, left space and the two scales. Swapping the two spaces
  // would turn the expected point 45,24 into 50,19.
  MostraAnteprimaStampa(PaginaDisegnata(), true, QString(), 3, 0, 5, 4, 4);
  EXPECT_TRUE(RichiestaModificaModulo);
  // The point outlives the window in these globals, so the caller can still read it after the
  // close.
  EXPECT_EQ(PuntoAnteprimaX, 45);
  EXPECT_EQ(PuntoAnteprimaY, 24);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Le coordinate del punto sono: x = 45     y = 24")});

  // Hidden "Modifica Modulo": a double click does nothing; a caption of its own is kept.
  porta().gestori[QStringLiteral("FormAntpSt")] = [](QDialog& d) {
    auto& f = static_cast<TFormAntpSt&>(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("[Ditta] Anteprima di Stampa (Totale Pagine 3)"));
    f.Image1DblClick();
    EXPECT_FALSE(RichiestaModificaModulo);
    d.reject();
  };
  MostraAnteprimaStampa(PaginaDisegnata(), false,
                        QStringLiteral("Anteprima di Stampa (Totale Pagine 3)"), 0, 0, 0, 1, 1);
  EXPECT_FALSE(RichiestaModificaModulo);

  // No page: no window (the scripted port fails on a window it has no handler for).
  porta().gestori.erase(QStringLiteral("FormAntpSt"));
  // Set again to show that the request is cleared even when no window opens.
  RichiestaModificaModulo = true;
  MostraAnteprimaStampa(QImage(), true, QString(), 0, 0, 0, 1, 1);
  EXPECT_FALSE(RichiestaModificaModulo);
}

TEST_F(AnteprimaStampaTest, StampaDellaPaginaSuUnPdf) {
  const QString pdf = Percorso(QStringLiteral("anteprima.pdf"));
  // Stands in for the user's choice of printer by sending the output to a PDF file. It runs while
  // the preview's own handler is still active, since triggering the print action opens this
  // dialog.
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  porta().gestori[QStringLiteral("FormAntpSt")] = [](QDialog& d) {
    static_cast<TFormAntpSt&>(d).Stampa1->trigger();
    d.reject();
  };
  MostraAnteprimaStampa(PaginaDisegnata(), false, QString(), 0, 0, 0, 1, 1);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(QFile::exists(PercorsoFileTmp(QStringLiteral("StGraf.tmp"))));
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  // The checks above need no outside tool; without a working pdfinfo the rest is skipped, not
  // failed.
  if (!info.waitForFinished(30000) || info.exitCode() != 0) GTEST_SKIP() << "pdfinfo non disponibile";
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                  .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
  // The page rendered from outside holds the red and blue areas of the picture.
  QProcess ppm;
  const QString radice = Percorso(QStringLiteral("pagina"));
  ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"),
                                         QStringLiteral("-png"), pdf, radice});
  ASSERT_TRUE(ppm.waitForFinished(30000));
  // pdftoppm adds the page number to the root name, hence the wildcard; exactly one match also
  // confirms a single page.
  const QStringList png = QDir(Percorso(QString())).entryList({QStringLiteral("pagina*.png")});
  ASSERT_EQ(png.size(), 1);
  const QImage resa(Percorso(png.first()));
  bool rosso = false, blu = false;
  for (int y = 0; y < resa.height(); ++y)
    for (int x = 0; x < resa.width(); ++x) {
      const QColor c = resa.pixelColor(x, y);
      // The limits leave room for colours blended by scaling; one pixel of each colour is enough.
      rosso |= c.red() > 200 && c.green() < 60 && c.blue() < 60;
      blu |= c.blue() > 200 && c.red() < 60 && c.green() < 60;
    }
  EXPECT_TRUE(rosso);
  EXPECT_TRUE(blu);
}

TEST(AnteprimaStampa, BitmapStiratoNelRettangolo) {
  // Two pixels, red then blue, so that stretching gives each colour one half of the target.
  QImage sorgente(2, 1, QImage::Format_Indexed8);
  sorgente.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  sorgente.setPixel(0, 0, 0);
  sorgente.setPixel(1, 0, 1);
  QImage foglio(100, 50, QImage::Format_RGB32);
  foglio.fill(Qt::white);
  {
    QPainter p(&foglio);
    // The height comes before the width: the target is 40 wide and 20 high, covering x 10 to 49
    // and y 5 to 24. Red fills x 10 to 29 and blue the rest, so (45, 20) is blue while (20, 30)
    // lies below the rectangle and stays white.
    StampaBitmapDib(p, 10, 5, sorgente, 20, 40);
    StampaBitmapDib(p, 0, 0, QImage(), 10, 10);  // nothing to print
  }
  EXPECT_EQ(foglio.pixelColor(15, 10), QColor(Qt::red));
  EXPECT_EQ(foglio.pixelColor(45, 20), QColor(Qt::blue));
  EXPECT_EQ(foglio.pixelColor(5, 10), QColor(Qt::white));
  EXPECT_EQ(foglio.pixelColor(55, 10), QColor(Qt::white));
  EXPECT_EQ(foglio.pixelColor(20, 30), QColor(Qt::white));
}

}  // namespace
}  // namespace qo
