// The page preview of a rich-text file: pages counted on the printer's page, the scale modes
// and the print of the pages through the print dialog.

#include "platform/rtf_codec.h"
#include "printing/text/page_preview_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Drives the page preview of an RTF file from writing the file to reading back the printed pages.
// The fixture saves plain text as RTF, and ApriAnteprimaPagine opens the preview on it. Handlers
// stored in porta().gestori under a window's name play the person at that window, so they must be
// in place before the preview is opened. The preview's handler clicks the print button, which
// brings up the print dialog's handler while the preview is still open.
class AnteprimaPagineTest : public test::AmbienteTest {
 protected:
  // The fixed file name matters: the window title check expects it. A failed save is reported with
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  QString ScriviRtf(const QString& testo) {
    QTextDocument doc;
    doc.setPlainText(testo);
    const QString file = Percorso(QStringLiteral("Anteprima.rtf"));
    EXPECT_TRUE(platform::SalvaFileRtf(file, doc));
    return file;
  }
};

// Each side is raised to at least 12.7 mm on its own. Of left 20, top 3, right 12.7 and bottom 15,
// the top alone changes.
TEST(AnteprimaPagine, MarginiDiAlmenoMezzoPollice) {
  EXPECT_EQ(MarginiAnteprimaPagine(QMarginsF()), QMarginsF(12.7, 12.7, 12.7, 12.7));
  EXPECT_EQ(MarginiAnteprimaPagine(QMarginsF(20, 3, 12.7, 15)), QMarginsF(20, 12.7, 12.7, 15));
}

TEST_F(AnteprimaPagineTest, PagineModiEStampaDiUnTestoLungo) {
  QStringList righe;
  // Enough lines to need more than one page, numbered so that the first and last can be found in
  // the print.
  for (int i = 1; i <= 200; ++i) righe << QStringLiteral("Riga numero %1 del testo").arg(i);
  const QString file = ScriviRtf(righe.join(u'\n'));
  const QString pdf = Percorso(QStringLiteral("pagine.pdf"));
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    EXPECT_TRUE(dialogo.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_EQ(dialogo.minPage(), 1);
    EXPECT_GT(dialogo.maxPage(), 1);
    // Sending the output to a PDF file makes the printed pages readable afterwards and needs no
    // real printer.
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  porta().gestori[QStringLiteral("FormAnteprimaSt3")] = [](QDialog& d) {
    auto& f = static_cast<TFormAnteprimaSt3&>(d);
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("Anteprima di stampa - Anteprima.rtf")));
    EXPECT_GT(f.NumeroPagine(), 1);
    EXPECT_EQ(f.Label_Pagine->text(), QStringLiteral("Pag. %1").arg(f.NumeroPagine()));
    EXPECT_TRUE(f.BitBtn_Imposta->isHidden());
    EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Larghezza"));
    EXPECT_TRUE(f.SpinEdit_Zoom->isHidden());
    f.ComboBox1->setCurrentIndex(2);
    // The change handler is called directly, so the checks do not depend on which combo box signal
    // reaches it.
    f.ComboBox1Change(2);
    EXPECT_FALSE(f.SpinEdit_Zoom->isHidden());
    f.ComboBox1->setCurrentIndex(3);
    f.ComboBox1Change(3);
    EXPECT_TRUE(f.SpinEdit_Zoom->isHidden());
    EXPECT_FALSE(f.SpinEdit_Colonne->isHidden());
    Clicca(d, QStringLiteral("BitBtn_Stampa"));
    Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  ApriAnteprimaPagine(file);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  // Without a working pdftotext the test is skipped here, after the window and dialog checks have
  // already run.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) GTEST_SKIP() << "pdftotext non disponibile";
  const QString testo = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(testo.contains(QStringLiteral("Riga numero 1 del testo")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Riga numero 200 del testo")));
}

// An empty text counts as 0 pages, not 1, so the print dialog must not offer a page range. The
// dialog is cancelled and the preview can still be closed.
TEST_F(AnteprimaPagineTest, TestoVuotoSenzaPagineNeIntervallo) {
  const QString file = ScriviRtf(QString());
  porta().gestori[QStringLiteral("PrintDialog1")] = [](QDialog& d) {
    EXPECT_FALSE(static_cast<QPrintDialog&>(d).testOption(QAbstractPrintDialog::PrintPageRange));
    d.done(QDialog::Rejected);
  };
  porta().gestori[QStringLiteral("FormAnteprimaSt3")] = [](QDialog& d) {
    auto& f = static_cast<TFormAnteprimaSt3&>(d);
    EXPECT_EQ(f.NumeroPagine(), 0);
    EXPECT_EQ(f.Label_Pagine->text(), QStringLiteral("Pag. 0"));
    Clicca(d, QStringLiteral("BitBtn_Stampa"));
    Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  ApriAnteprimaPagine(file);
}

}  // namespace
}  // namespace qo
