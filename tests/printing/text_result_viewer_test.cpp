// The result viewer: showing a text or a file, writing an edited file back, printing its lines
// and the history files of the data folder.

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "printing/text/result_viewer_window.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Each test drives a window with no user present: it registers a handler under the window's name
// in porta().gestori, then calls the viewer, and the handler checks the widgets and presses the
// buttons. The handler therefore has to be in place before the call that opens the window. The
// outcome is then read from outside the window: the return value, the file on disk, the recorded
// messages that Messaggi() collects in order, or the text extracted from a printed PDF.
class VisualizzatoreTest : public test::AmbienteTest {
 protected:
  QStringList Messaggi() const {
    QStringList d;
    for (const auto& m : test::Porta().messaggi) d << m.testo;
    return d;
  }
};

// Text of a PDF as poppler reads it; skips when pdftotext is missing.
TEST_F(VisualizzatoreTest, FileModificatoRiscrittoConSpaziSingoli) {
  const QString file = Percorso(QStringLiteral("errori.txt"));
  ASSERT_TRUE(platform::SalvaRigheTesto(file, {QStringLiteral("uno")}));
  porta().gestori[QStringLiteral("FormAgg")] = [](QDialog& d) {
    auto* memo = Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"));
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("uno"));
    // isHidden() reports an explicit hide, so the check does not depend on the window being on
    // screen, as isVisible() would.
    EXPECT_FALSE(Controllo<QWidget>(d, QStringLiteral("BitBtn_Salva"))->isHidden());
    // The text has runs of four and two spaces and an indented second line. Each run is saved as
    // one space, so "a    b  c" comes back as "a b c" and "  d" as " d": the indent shrinks but is
    // not trimmed away.
    memo->setPlainText(QStringLiteral("a    b  c\n  d"));
    Clicca(d, QStringLiteral("BitBtn_OK"));
  };
  EXPECT_TRUE(
      VisualizzaTesto(QStringLiteral("Controllo archivi"), file, true, true, true, true, true));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  EXPECT_EQ(righe, (QStringList{QStringLiteral("a b c"), QStringLiteral(" d")}));
}

TEST_F(VisualizzatoreTest, OkSuUnFileCheNonSiPuoScrivereMostraLErrore) {
  // The file lies in a folder that does not exist: "OK" must not report success.
  const QString file = Percorso(QStringLiteral("manca/errori.txt"));
  porta().gestori[QStringLiteral("FormAgg")] = [](QDialog& d) {
    auto* memo = Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"));
    // A file that cannot be found still opens the editor, with a text starting with "<Vuoto> " in
    // place of its content.
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("<Vuoto> ")));
    memo->setPlainText(QStringLiteral("testo scritto"));
    // The save fails here and the window stays open, so the handler has to close it with the other
    // button afterwards.
    Clicca(d, QStringLiteral("BitBtn_OK"));
    // The window is still open with the text.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("testo scritto"));
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(VisualizzaTesto(QStringLiteral("Prova"), file, true, true, true, true, true));
  // The count is asserted, not just expected, because the next line reads element 0. It also shows
  // that the failed save is reported once.
  ASSERT_EQ(Messaggi().size(), 1);
  EXPECT_TRUE(Messaggi()[0].contains(QStringLiteral("non può essere scritto")))
      << Messaggi()[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(VisualizzatoreTest, StoricoSenzaAcceleratoriENomeVuoto) {
  VisualizzaStorico(QStringLiteral("Schede"), QStringLiteral("  "));  // no window: none scripted
  // The file is written to the data folder under the same bare name that is later passed to
  // VisualizzaStorico, which finds it there.
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoFileDati(QStringLiteral("SchedaProd.log")),
                                        {QStringLiteral("riga 1"), QStringLiteral("riga 2")}));
  porta().gestori[QStringLiteral("FormAgg")] = [](QDialog& d) {
    // The caption is passed as "&Schede di Produzione", as on a menu entry. The title must show it
    // without the "&" accelerator mark.
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("Storico \"Schede di Produzione\"")))
        << d.windowTitle().toStdString();
    auto* memo = Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("riga 1\nriga 2"));
    // A history is for reading and printing: the OK button that would write it back is hidden,
    // while the print button stays.
    EXPECT_TRUE(Controllo<QWidget>(d, QStringLiteral("BitBtn_OK"))->isHidden());
    EXPECT_FALSE(Controllo<QWidget>(d, QStringLiteral("BitBtn_Stampa"))->isHidden());
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  VisualizzaStorico(QStringLiteral("&Schede di Produzione"), QStringLiteral("SchedaProd.log"));
}

TEST_F(VisualizzatoreTest, StampaSubitoOgniRigaEDialogoAnnullato) {
  // Cancelled: nothing printed, no window shown.
  porta().gestori[QStringLiteral("PrintDialog1")] = [](QDialog& d) { d.done(QDialog::Rejected); };
  // No handler is registered for "FormAgg" here: with these arguments the call goes straight to
  // the print dialog, and rejecting that makes it return false.
  EXPECT_FALSE(VisualizzaMemo(QStringLiteral("x"), QStringLiteral("Anteprima Scontrino"), false,
                              false, true, QString(), 0, 0, 0));

  QStringList righe;
  for (int i = 1; i <= 150; ++i) righe << QStringLiteral("Riga %1 dello scontrino").arg(i);
  const QString pdf = Percorso(QStringLiteral("scontrino.pdf"));
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    // The cast is unchecked, so it relies on the dialog registered as "PrintDialog1" being a
    // QPrintDialog.
    auto& dialogo = static_cast<QPrintDialog&>(d);
    // The printer is switched to PDF output and given its file name before the dialog is accepted,
    // so the pages go to a file the test can read.
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  EXPECT_TRUE(VisualizzaMemo(righe.join(u'\n'), QStringLiteral("Anteprima Scontrino"), false, false,
                             true, QStringLiteral("Courier New"), 0, 1, 10));
  const QString testo = test::TestoPdf(pdf);
  if (testo.isEmpty()) GTEST_SKIP() << "pdftotext non disponibile";
  // The first, a middle and the last line are looked for, so a print cut off at the end of a page
  // would fail.
  for (int i : {1, 75, 150})
    EXPECT_TRUE(testo.contains(QStringLiteral("Riga %1 dello scontrino").arg(i))) << i;
  // More lines than a page holds: the print goes on over further pages.
  EXPECT_GE(testo.count(u'\f'), 2);
}

}  // namespace
}  // namespace qo
