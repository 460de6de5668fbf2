// The label window opened through its entry from an empty data folder, its store and its
// print to PDF through the print dialog, its row tools and its checks of the grids' numbers.

#include "printing/labels/label_window.h"
#include "documents/test_registries.h"
#include "foundation/globals.h"
#include "platform/grid.h"
#include "printing/labels/label_layout.h"
#include "printing/preview/page_preview_window.h"
#include "printing/registry_printing.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Drives the label window as a person would, by typing into its grids and clicking its buttons,
// then checks the files, the archive's data and the messages. Dialogs are answered by handlers
// registered in porta().gestori under the dialog's name, and these must be in place before the
// step that opens the dialog. Apri registers the one for the main window, calls the real entry and
// runs the test's body while the window is shown. Values typed in the window end up in the global
// ParametriEtichette, where the tests read them back.
class FinestraEtichette : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    clienti.Aggiungi({{1, "C1"}, {2, "Rossi Mario"}});
    clienti.Aggiungi({{1, "C2"}, {2, "Bianchi Anna"}});
    clienti.a.PElemtr = clienti.a.PE;
    for (ELEM* e = clienti.a.PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  }
  // Opens the window through the entry; corpo runs with it shown.
  void Apri(bool stampa, const std::function<void(TFormStEtic&)>& corpo) {
    bool aperta = false;
    // The handler holds references to aperta and corpo, which live only as long as this call, so
    // it must not run after Apri has returned. The cast relies on the name FormStEtic belonging to
    // a TFormStEtic.
    porta().gestori[QStringLiteral("FormStEtic")] = [&](QDialog& d) {
      aperta = true;
      corpo(static_cast<TFormStEtic&>(d));
      // The body may have closed the window already, as printing does. Otherwise it is closed
      // here, so that the entry can return.
      if (d.isVisible()) d.reject();
    };
    StampaEtichette(&clienti.a, stampa, false, nullptr, false, false, false);
    // Without this check a window that never opened would skip the body, and the expectations in
    // it would pass unseen.
    EXPECT_TRUE(aperta);
  }
  test::RegistroProva clienti{AClienti7, {{1, 6}, {2, 30}}};
};

TEST_F(FinestraEtichette, DaCartellaVuotaAnteprimaSenzaErrori) {
  bool anteprima = false;
  // Registered before the window opens, because the click on the preview button inside the body
  // brings this dialog up.
  porta().gestori[QStringLiteral("FormAntpSt")] = [&](QDialog& d) {
    anteprima = !static_cast<TFormAntpSt&>(d).Pagina().isNull();
    d.reject();
  };
  Apri(true, [&](TFormStEtic& f) {
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.Edit3->text(), QString());
    // One heading row and 240 fields. The grid below has one heading row and 90 items.
    EXPECT_EQ(f.StringGrid1->rowCount(), 241);
    EXPECT_EQ(f.StringGrid2->rowCount(), 91);
    EXPECT_EQ(f.StringGrid1->Cella(1, 2), QStringLiteral("Campo 2"));
    EXPECT_TRUE(f.BitBtn_stampa->isVisibleTo(&f));
    EXPECT_EQ(f.PageControl1->count(), 6);  // no document tabs, no help file
    f.BitBtn_anteprima->click();
  });
  EXPECT_TRUE(anteprima);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(FinestraEtichette, SalvaScriveIlFileELoRicordaNellArchivio) {
  Apri(false, [&](TFormStEtic& f) {
    EXPECT_FALSE(f.BitBtn_stampa->isVisibleTo(&f));
    f.Edit3->setText(QStringLiteral("CINDIRIZZI"));
    f.PageControl1->setCurrentIndex(1);  // "Campi": the layout is marked changed
    EXPECT_TRUE(f.ModificatoOk);
    // The cell is given by column and then row. Row 0 is the heading, so row 2 is VociCampi[2].
    f.StringGrid1->Modello().ImpostaCella(2, 2, QStringLiteral("60"));   // Lung
    f.StringGrid1->Modello().ImpostaCella(4, 2, QStringLiteral("8,5"));  // Y
    // An "s" in this column reads as true and switches the field off.
    f.StringGrid1->Modello().ImpostaCella(10, 2, QStringLiteral("s"));   // Disattiva
    f.BitBtn_salva->click();
  });
  EXPECT_EQ(clienti.a.DAT.NomeFEtichetteArc, QStringLiteral("CINDIRIZZI"));
  ASSERT_TRUE(QFile::exists(QDir(DirArchivi).filePath(QStringLiteral("CINDIRIZZI.etc"))));
  // The window has left its values in the global, so they are wiped first: what is found
  // afterwards can only come from the file.
  AzzeraParametriEtichette();
  ASSERT_TRUE(CaricaParametriEtichette(QStringLiteral("CINDIRIZZI")));
  EXPECT_EQ(ParametriEtichette.VociCampi[2].Lung1, 60);
  EXPECT_EQ(ParametriEtichette.VociCampi[2].y1, 8.5);
  EXPECT_TRUE(ParametriEtichette.VociCampi[2].DisParamOk);
}

TEST_F(FinestraEtichette, CelleNonNumericheUnSoloMessaggio) {
  Apri(false, [&](TFormStEtic& f) {
    f.Edit3->setText(QStringLiteral("CERRATI"));
    // Two bad cells in different rows give one message, and each is stored as 0. The good 7 next
    // to a bad cell is kept, and the method still returns true.
    f.StringGrid1->Modello().ImpostaCella(2, 1, QStringLiteral("dieci"));
    f.StringGrid1->Modello().ImpostaCella(3, 5, QStringLiteral("x1"));
    f.StringGrid1->Modello().ImpostaCella(2, 5, QStringLiteral("7"));
    EXPECT_TRUE(f.MemorizzaParametriEtichette());
  });
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_EQ(ParametriEtichette.VociCampi[1].Lung1, 0);
  EXPECT_EQ(ParametriEtichette.VociCampi[5].x1, 0);
  EXPECT_EQ(ParametriEtichette.VociCampi[5].Lung1, 7);
}

TEST_F(FinestraEtichette, CopiaEIncollaRighe) {
  const QStringList campo = {QStringLiteral("2"),  QStringLiteral("Ragione sociale"),
                             QStringLiteral("60"), QStringLiteral("5"),
                             QStringLiteral("8"),  QStringLiteral("Arial")};
  // The row's number in the first cell is not copied. The text always has 18 parts, hence 17 bars:
  // the five cells given here are followed by empty ones.
  const QString appunti = CopiaRigaEtichetta(campo);
  EXPECT_TRUE(appunti.startsWith(QStringLiteral("Ragione sociale|60|5|8|Arial|")));
  EXPECT_EQ(appunti.count(u'|'), 17);
  // Into a fields row the item's name stays; into a constants row the text is replaced too.
  QStringList riga = {QStringLiteral("4"), QStringLiteral("Indirizzo")};
  // The target row has just two cells, so pasting must lengthen it.
  EXPECT_EQ(IncollaRigaEtichetta(riga, appunti, false).mid(1, 3),
            QStringList({QStringLiteral("Indirizzo"), QStringLiteral("60"), QStringLiteral("5")}));
  EXPECT_EQ(IncollaRigaEtichetta(riga, appunti, true).mid(1, 2),
            QStringList({QStringLiteral("Ragione sociale"), QStringLiteral("60")}));
  const QStringList chiavi = ChiaviEtichetteCostanti();
  ASSERT_EQ(chiavi.size(), 19);
  // The key is padded to eight characters so that the equal signs line up: [AG1] takes three
  // blanks and [CEnn] two.
  EXPECT_EQ(chiavi[4], QStringLiteral("[AG1]   =  Progressivo N. copie"));
  EXPECT_EQ(chiavi[0], QStringLiteral("[CEnn]  =  Campo anagrafica (tab \"Campi\")"));
}

TEST_F(FinestraEtichette, StampaSuPdfDalDialogo) {
  const QString pdf = Percorso(QStringLiteral("etichette.pdf"));
  // Stands in for the person at the print dialog: it turns the output to a PDF file, so no real
  // printer is needed, and confirms.
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  bool chiusa = false;
  Apri(true, [&](TFormStEtic& f) {
    f.StringGrid1->Modello().ImpostaCella(2, 2, QStringLiteral("60"));
    f.StringGrid1->Modello().ImpostaCella(3, 2, QStringLiteral("5"));
    f.StringGrid1->Modello().ImpostaCella(4, 2, QStringLiteral("8"));
    f.BitBtn_stampa->click();
    // Read inside the body, because Apri would close a window that is still open, and afterwards
    // the two cases could not be told apart.
    chiusa = !f.isVisible() || f.result() == QDialog::Accepted;
  });
  EXPECT_TRUE(chiusa);
  ASSERT_TRUE(QFile::exists(pdf));
  // A size above 500 bytes rules out a file that was created but left empty.
  EXPECT_GT(QFileInfo(pdf).size(), 500);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

}  // namespace
}  // namespace qo
