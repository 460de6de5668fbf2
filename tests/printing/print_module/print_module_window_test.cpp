#include "printing/print_module/print_module_window.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/windows/search_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include "print_module_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

class FinestraModuloTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 1;
  }
  QString Mdl(const QString& nome) const {
    return DirArchivi + u'/' + nome + QStringLiteral(".mdl");
  }
  static void ScriviCella(platform::Griglia& g, int colonna, int riga, const QString& testo) {
    g.ImpostaCella(colonna, riga, testo);
  }
  test::ArchivioModuloProva a_;
};

// From the registry menu on an empty data folder: the standard customers' registry is made,
// the elements are chosen ("Clienti da stampare"), the window opens on the customers' first
// place "F24", whose file is missing: no message, the default module, the chosen element's
// values.
TEST_F(FinestraModuloTest, OpensFromTheRegistryMenuOnAnEmptyDataFolder) {
  for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
    RecArchivio*& globale = ArchivioStandard(tipo);
    CreaContestoArchivio(globale);
    globale->TipoArc7 = tipo;
    globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
  }
  ASSERT_TRUE(CreaArchiviPredefiniti());
  ASSERT_TRUE(ControllaArchivioEsiste(AClienti7));
  {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QStringLiteral("Rossi Srl"), ArchivioClienti, 1);
    std::int32_t codice = NuovoCodiceInterno(ArchivioClienti);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioClienti, testo.s, codice), 0);
  }
  ASSERT_FALSE(RicaricaArchiviVariati(1, true, true));

  QString titoloRicerca;
  porta().gestori[QStringLiteral("FormRicer")] = [&titoloRicerca](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    titoloRicerca = f.windowTitle();
    f.DrawGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  bool aperta = false;
  porta().gestori[QStringLiteral("FormStModu")] = [&aperta](QDialog& d) {
    aperta = true;
    auto& f = static_cast<TFormStModu&>(d);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Moduli ")));
    EXPECT_EQ(f.ListBoxModuli->count(), 20);
    EXPECT_EQ(f.ListBoxModuli->currentRow(), 0);
    EXPECT_EQ(f.ListBoxModuli->item(0)->text(), QStringLiteral("F24"));
    EXPECT_EQ(f.SpinEditAltezza->value(), 288);
    EXPECT_EQ(f.SpinEditLarghezza->value(), 200);
    EXPECT_EQ(f.StringGridStampa->rowCount(), 251);
    EXPECT_EQ(f.StringGridDati->columnCount(), 27);
    EXPECT_EQ(f.StringGridDati->Cella(26, 0), QStringLiteral("Tp-3"));
    EXPECT_EQ(f.StringGridStampa->Cella(1, 1), QStringLiteral("Importo in cifre"));
    EXPECT_TRUE(f.BitBtnStampa->isVisibleTo(&f));
    EXPECT_FALSE(f.PageControl1->isTabVisible(3));  // "Visualizza": no background image
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    test::Clicca(f, QStringLiteral("BitBtnChiudi"));
  };
  StampaModuloArchivio(ArchivioClienti, true, true);
  EXPECT_TRUE(aperta);
  EXPECT_TRUE(titoloRicerca.contains(QStringLiteral("da stampare")));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  EXPECT_FALSE(QFile::exists(Mdl(QStringLiteral("F24"))));  // print mode writes nothing
  for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
    RecArchivio*& globale = ArchivioStandard(tipo);
    LiberaElementi(globale);
    delete globale;
    globale = nullptr;
  }
}

TEST_F(FinestraModuloTest, MissingRegistryOpensNothing) {
  StampaModuloArchivio(nullptr, true, true);
  EXPECT_TRUE(porta().messaggi.empty());
}

// Edit mode (from the registry parameters): "Salva" writes the chosen place's module file and
// closes the window; a cell that is not a number gives one "Dati numerici errati" and writes
// nothing, the window staying open.
TEST_F(FinestraModuloTest, SaveInEditModeWritesTheModuleAndBadCellsWriteNothing) {
  SeparatoreMigliaia = 0;  // a point
  NomeModuloPosto(AClienti7, 0) = QStringLiteral("Bonifico");
  TFormStModu f(&a_.archivio, false);
  EXPECT_FALSE(f.BitBtnStampa->isVisibleTo(&f));
  EXPECT_TRUE(f.ModuloSalvabile);
  platform::Griglia& g = *f.StringGridDati;
  g.ImpostaCella(1, 3, QStringLiteral("Causale"));
  g.ImpostaCella(2, 3, QStringLiteral("[Nome]"));
  g.ImpostaCella(ColonnaCampoModulo(0, CmLung), 3, QStringLiteral("abc"));
  test::Clicca(f, QStringLiteral("BitBtnSalva"));
  EXPECT_EQ(f.result(), 0);
  EXPECT_FALSE(QFile::exists(Mdl(QStringLiteral("Bonifico"))));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(QStringLiteral("Errore: Dati numerici errati")));

  g.ImpostaCella(ColonnaCampoModulo(0, CmLung), 3, QStringLiteral("1.200"));  // thousands
  g.ImpostaCella(ColonnaCampoModulo(0, CmX), 3, QStringLiteral("12,5"));
  g.ImpostaCella(ColonnaTipoModulo(0), 3, QStringLiteral("12"));
  f.SpinEditSpazioIniziale->setValue(7);
  porta().messaggi.clear();
  test::Clicca(f, QStringLiteral("BitBtnSalva"));
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  const test::FileModuloLetto file = test::LeggiFileModulo(Mdl(QStringLiteral("Bonifico")));
  ASSERT_EQ(file.righe.size(), 5765);
  EXPECT_EQ(file.Riga(4), QStringLiteral("7"));
  EXPECT_EQ(file.Riga(test::FileModuloLetto::PrimaRigaDellaRiga(3)), QStringLiteral("Causale"));
  EXPECT_EQ(file.Campo(3, 1, 1), QStringLiteral("1200"));
  EXPECT_EQ(file.Campo(3, 1, 3), QStringLiteral("1200"));  // style 0 + 100 × layout 12
  EXPECT_EQ(file.Campo(3, 1, 6), QStringLiteral("12,5"));
}

// Row commands on the row last clicked: duplicate (row 250 lost), paste (a duplicate
// overwritten by the copied row), delete (row 250 emptied); nothing before any click or on
// row 250 for duplicate.
TEST_F(FinestraModuloTest, RowCommandsWorkOnTheRowLastClicked) {
  TFormStModu f(&a_.archivio, true);
  platform::Griglia& g = *f.StringGridDati;
  const auto riga = [&g](int r) { return g.Cella(1, r) + u'/' + g.Cella(2, r); };
  for (int r = 1; r <= 250; ++r) g.ImpostaCella(2, r, QStringLiteral("v%1").arg(r));
  g.ImpostaCella(1, 5, QStringLiteral("Cinque"));

  test::Clicca(f, QStringLiteral("ButtonDuplicaRiga"));  // no row clicked yet
  EXPECT_EQ(riga(6), QStringLiteral("/v6"));

  f.ImpostaCellaDati(5, 2);
  test::Clicca(f, QStringLiteral("ButtonDuplicaRiga"));
  EXPECT_EQ(riga(5), QStringLiteral("Cinque/v5"));
  EXPECT_EQ(riga(6), QStringLiteral("Cinque/v5"));
  EXPECT_EQ(riga(7), QStringLiteral("/v6"));
  EXPECT_EQ(riga(250), QStringLiteral("/v249"));

  test::Clicca(f, QStringLiteral("ButtonCopiaRiga"));
  EXPECT_TRUE(f.ButtonIncollaRiga->isEnabled());
  f.ImpostaCellaDati(2, 1);
  test::Clicca(f, QStringLiteral("ButtonIncollaRiga"));
  EXPECT_EQ(riga(2), QStringLiteral("Cinque/v5"));
  EXPECT_EQ(riga(3), QStringLiteral("Importo in lettere/v2"));

  f.ImpostaCellaDati(250, 1);
  test::Clicca(f, QStringLiteral("ButtonDuplicaRiga"));
  EXPECT_EQ(riga(250), QStringLiteral("/v248"));
  test::Clicca(f, QStringLiteral("ButtonCancellaRiga"));
  EXPECT_EQ(riga(250), QStringLiteral("/"));
  EXPECT_EQ(riga(249), QStringLiteral("/v247"));

  f.ImpostaCellaDati(2, 1);
  test::Clicca(f, QStringLiteral("ButtonCancellaRiga"));
  EXPECT_EQ(riga(2), QStringLiteral("Importo in lettere/v2"));
  EXPECT_EQ(riga(249), QStringLiteral("/"));

  // "Riporta Campo" appends the chosen field's tag to the value.
  f.ImpostaCellaDati(4, 2);
  f.ComboBoxCampi->setCurrentIndex(2);
  test::Clicca(f, QStringLiteral("ButtonRiportaCampo"));
  EXPECT_EQ(g.Cella(2, 4), QStringLiteral("v4[Citta] "));

  // "Sposta dato" on every filled cell of the column.
  g.ImpostaCella(ColonnaCampoModulo(0, CmY), 4, QStringLiteral("10"));
  g.ImpostaCella(ColonnaCampoModulo(0, CmY), 9, QStringLiteral("20,5"));
  f.ImpostaCellaDati(4, ColonnaCampoModulo(0, CmY));
  f.EditSpostaMm->setText(QStringLiteral("-1,25"));
  f.RadioButtonTutteRighe->setChecked(true);
  test::Clicca(f, QStringLiteral("ButtonSpostaDato"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(0, CmY), 4), QStringLiteral("8,75"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(0, CmY), 9), QStringLiteral("19,25"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(0, CmY), 5), QString());
}

// "Carattere" with the current cell in "X-2" edits the font of occurrence 1; in "Dim-2" the
// font of occurrence 2.
TEST_F(FinestraModuloTest, FontCommandPicksTheOccurrenceByColumn) {
  TFormStModu f(&a_.archivio, true);
  platform::Griglia& g = *f.StringGridDati;
  porta().gestori[QStringLiteral("FontDialog1")] = [](QDialog& d) {
    auto& dialogo = static_cast<QFontDialog&>(d);
    QFont scelto(QStringLiteral("DejaVu Sans"), 14);
    scelto.setBold(true);
    scelto.setUnderline(true);
    dialogo.setCurrentFont(scelto);
    d.accept();
  };
  f.ImpostaCellaDati(6, ColonnaCampoModulo(1, CmX));  // "X-2"
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(1, CmX), 0), QStringLiteral("X-2"));
  test::Clicca(f, QStringLiteral("ButtonCarattere"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(0, CmCarattere), 6), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(0, CmStile), 6), QStringLiteral("5"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(0, CmDim), 6), QStringLiteral("14"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(1, CmCarattere), 6), QString());

  f.ImpostaCellaDati(7, ColonnaCampoModulo(1, CmDim));  // "Dim-2"
  test::Clicca(f, QStringLiteral("ButtonCarattere"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(1, CmCarattere), 7), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(g.Cella(ColonnaCampoModulo(0, CmCarattere), 7), QString());
}

// The amount typed in "Importo" fills rows 1 and 2 in the style of the "Dimensioni" page.
TEST_F(FinestraModuloTest, TypedAmountFillsTheAmountRows) {
  TFormStModu f(&a_.archivio, true);
  f.EditImporto->setText(QStringLiteral("1234,5"));
  f.CalcolaImporto();
  EXPECT_EQ(f.EditImporto->text(), QStringLiteral("1234,50"));
  EXPECT_EQ(f.StringGridStampa->Cella(2, 1), QStringLiteral("1234,50"));
  EXPECT_EQ(f.StringGridStampa->Cella(2, 2), QStringLiteral("milleduecentotrentaquattro/50"));
  f.CheckBoxTogliVirgola->setChecked(true);
  EXPECT_EQ(f.StringGridStampa->Cella(2, 1), QStringLiteral("123450"));
  EXPECT_EQ(f.StringGridDati->Cella(1, 1), QStringLiteral("Importo in cifre"));
}

// "Stampa" prints one page per chosen element on the printer of the print dialog (a PDF file
// here), the first with the values as they stand.
TEST_F(FinestraModuloTest, PrintCommandPrintsEveryChosenElement) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  a_.Aggiungi(QStringLiteral("Rossi"), QStringLiteral("10"), QString());
  a_.Aggiungi(QStringLiteral("Bianchi"), QStringLiteral("20"), QString());
  TFormStModu f(&a_.archivio, true);
  platform::Griglia& g = *f.StringGridDati;
  g.ImpostaCella(2, 3, QStringLiteral("Cliente [Nome]"));
  g.ImpostaCella(ColonnaCampoModulo(0, CmLung), 3, QStringLiteral("80"));
  g.ImpostaCella(ColonnaCampoModulo(0, CmX), 3, QStringLiteral("20"));
  g.ImpostaCella(ColonnaCampoModulo(0, CmY), 3, QStringLiteral("40"));
  f.BitBtnAggiornaClick();
  EXPECT_EQ(f.StringGridStampa->Cella(2, 3), QStringLiteral("Cliente Rossi"));
  const QString pdf = DirDati + QStringLiteral("/stampa.pdf");
  porta().gestori[QStringLiteral("PrintDialog1")] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    d.accept();
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
  };
  test::Clicca(f, QStringLiteral("BitBtnStampa"));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QStringList pagine = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
  ASSERT_GE(pagine.size(), 2);
  EXPECT_TRUE(pagine[0].contains(QStringLiteral("Cliente Rossi")));
  EXPECT_TRUE(pagine[1].contains(QStringLiteral("Cliente Bianchi")));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// The "Visualizza" page: shown with a background image in print mode; a click on a field
// places the edit box on its row, Enter stores the text as the row's value and moves on.
TEST_F(FinestraModuloTest, ClickOnThePreviewEditsTheFieldValue) {
  QImage sfondo(20, 20, QImage::Format_RGB32);
  sfondo.fill(Qt::lightGray);
  ASSERT_TRUE(sfondo.save(DirArchivi + QStringLiteral("/sfondo.png")));
  a_.Aggiungi(QStringLiteral("Rossi"), QString(), QString());
  TFormStModu f(&a_.archivio, true);
  platform::Griglia& g = *f.StringGridDati;
  for (int r : {3, 5}) {
    g.ImpostaCella(2, r, QStringLiteral("riga %1").arg(r));
    g.ImpostaCella(ColonnaCampoModulo(0, CmLung), r, QStringLiteral("50"));
    g.ImpostaCella(ColonnaCampoModulo(0, CmX), r, QStringLiteral("20"));
    g.ImpostaCella(ColonnaCampoModulo(0, CmY), r, QString::number(r * 10));
  }
  f.BitBtnAggiornaClick();
  f.CheckBoxImmagine->setChecked(true);
  f.EditImmagine->setText(QStringLiteral("sfondo.png"));
  EXPECT_TRUE(f.PageControl1->isTabVisible(3));
  f.PageControl1->setCurrentWidget(f.TabSheetVisualizza);
  EXPECT_EQ(f.RigaVisualizzata, 3);
  EXPECT_EQ(f.EditVisualizza->text(), QStringLiteral("riga 3"));
  const ScaleModulo s = f.ScalaAnteprima;
  f.ImageVisualizzaClick(int(30 * s.x), int(50 * s.y));
  EXPECT_EQ(f.RigaVisualizzata, 5);
  f.EditVisualizza->setText(QStringLiteral("nuovo"));
  f.EditVisualizzaInvio();
  EXPECT_EQ(f.StringGridStampa->Cella(2, 5), QStringLiteral("nuovo"));
  EXPECT_EQ(f.RigaVisualizzata, 3);
  f.ImageVisualizzaClick(int(30 * s.x), int(42 * s.y));  // between the two, beyond tolerance
  EXPECT_EQ(f.RigaVisualizzata, 3);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// An empty place asks for its module's file ("File parametri", a new name allowed) and keeps
// the bare name; "Importa " loads another module's contents under the current place, which a
// store after showing a data page writes; "Salva" with no module chosen says so and writes
// nothing.
TEST_F(FinestraModuloTest, PlacesTakeFileNamesAndImportCopiesAnotherModule) {
  AzzeraModulo();
  DatiModulo.Righe[3].Valore = QStringLiteral("da altro");
  ASSERT_TRUE(SalvaModulo(QStringLiteral("Altro")));
  AzzeraModulo();

  TFormStModu f(&a_.archivio, true);
  porta().fileScelti.push_back(QStringLiteral("/qualsiasi/cartella/Nuovo.mdl"));
  f.ListBoxModuli->setCurrentRow(1);
  EXPECT_EQ(porta().fileChiesti, QStringList{QStringLiteral("File parametri")});
  EXPECT_EQ(PostoModuloScelto, 1);
  EXPECT_EQ(NomeModuloPosto(AClienti7, 1), QStringLiteral("Nuovo"));
  EXPECT_EQ(f.ListBoxModuli->item(1)->text(), QStringLiteral("Nuovo"));
  EXPECT_EQ(f.PercorsoModulo(), Mdl(QStringLiteral("Nuovo")));

  porta().fileScelti.push_back(QStringLiteral("/altrove/Altro.mdl"));
  test::Clicca(f, QStringLiteral("BitBtnImporta"));
  EXPECT_EQ(f.StringGridDati->Cella(2, 3), QStringLiteral("da altro"));
  EXPECT_EQ(NomeModuloPosto(AClienti7, 1), QStringLiteral("Nuovo"));
  EXPECT_FALSE(f.ModuloSalvabile);
  f.PageControl1->setCurrentWidget(f.TabSheetDati);
  EXPECT_TRUE(f.ModuloSalvabile);
  test::Clicca(f, QStringLiteral("BitBtnSalva"));
  EXPECT_EQ(test::LeggiFileModulo(Mdl(QStringLiteral("Nuovo")))
                .Riga(test::FileModuloLetto::PrimaRigaDellaRiga(3) + 1),
            QStringLiteral("da altro"));  // row 3's value
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();

  // The customers' place 2 is empty, and its file choice is cancelled: nothing to save into.
  f.ListBoxModuli->setCurrentRow(2);
  EXPECT_EQ(f.PercorsoModulo(), QString());
  test::Clicca(f, QStringLiteral("BitBtnSalva"));
  EXPECT_EQ(
      porta().testiMostrati(),
      QStringList{QStringLiteral("Errore: Nessun modulo scelto: i dati non sono stati salvati")});
}

// "Lunga" spreads the long description typed in the editor over the current row of the
// "Stampa" grid and the rows after it whose names hold a double quote, and keeps the line
// length in the module.
TEST_F(FinestraModuloTest, LongDescriptionSpreadsOverTheContinuationRows) {
  TFormStModu f(&a_.archivio, true);
  f.StringGridDati->ImpostaCella(1, 3, QStringLiteral("Causale"));
  f.StringGridDati->ImpostaCella(1, 4, QStringLiteral("\" segue"));
  f.StringGridDati->ImpostaCella(1, 5, QStringLiteral("Altro"));
  f.StringGridDati->ImpostaCella(2, 5, QStringLiteral("resta"));
  f.BitBtnAggiornaClick();
  f.StringGridStampa->setCurrentCell(3, 2);
  porta().gestori[QStringLiteral("TFormFtDesc")] = [](QDialog& d) {
    test::Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"))
        ->setPlainText(QStringLiteral("uno due tre quattro cinque sei"));
    test::Controllo<QSpinBox>(d, QStringLiteral("SpinEdit1"))->setValue(15);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  test::Clicca(f, QStringLiteral("BitBtnLunga"));
  EXPECT_EQ(f.StringGridStampa->Cella(2, 3), QStringLiteral("uno due tre "));
  EXPECT_EQ(f.StringGridStampa->Cella(2, 4), QStringLiteral("quattro cinque "));
  EXPECT_EQ(f.StringGridStampa->Cella(2, 5), QStringLiteral("resta"));
  EXPECT_EQ(DatiModulo.LunghezzaRiga, 15);
}

// "Allineamento" edits the layout code of the occurrence block of the current column: "Lung-2"
// leads to "Tp-2", "X-1" to "Tp-1"; spacing by one blank and right alignment give 12.
TEST_F(FinestraModuloTest, AlignmentCommandEditsTheLayoutCodeOfTheColumnsBlock) {
  TFormStModu f(&a_.archivio, true);
  platform::Griglia& g = *f.StringGridDati;
  porta().gestori[QStringLiteral("FormScAllineam")] = [](QDialog& d) {
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"))->ImpostaItemIndex(1);
    test::Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup2"))->ImpostaItemIndex(2);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  f.ImpostaCellaDati(4, ColonnaCampoModulo(1, CmLung));
  test::Clicca(f, QStringLiteral("ButtonAllineamento"));
  EXPECT_EQ(g.Cella(ColonnaTipoModulo(1), 4), QStringLiteral("12"));
  EXPECT_EQ(g.Cella(ColonnaTipoModulo(0), 4), QString());
  f.ImpostaCellaDati(6, ColonnaCampoModulo(0, CmX));
  test::Clicca(f, QStringLiteral("ButtonAllineamento"));
  EXPECT_EQ(g.Cella(ColonnaTipoModulo(0), 6), QStringLiteral("12"));
}

}  // namespace
}  // namespace qo
