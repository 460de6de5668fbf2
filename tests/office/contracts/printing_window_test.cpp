// The pages "Importi", "Pagamenti" and "Stampa" of the contracts window from a fresh data
// folder: the document's products and due dates copied into the tables, Enter in the tables,
// the totals, a row deleted, the controls of the two-page option, and the contract written as
// PDF with the program's layouts and read back with pdftotext (poppler-utils).

#include "office/contracts/contract_amounts.h"
#include "office/contracts/contract_printing.h"
#include "office/contracts/contract_window.h"
#include "office/contracts/contract_window_amounts.h"

#include "../../registry/standard_registries_fixture.h"
#include "document_header/current_document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "printing/defaults/contract_layouts.h"
#include "printing/defaults/default_layouts.h"
#include "printing/engine/document_print.h"
#include "printing/preview/page_preview.h"
#include "receivables/receipt_window.h"
#include "registry/archive/archive_options.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace qo {
namespace {

class PagineStampaContrattoTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2024, 3, 9));
    ImpostaDataLavoro();
    SeparatoreMigliaia = 0;
    Aggiungi(ArchivioClienti, {{1, "Rossi Mario"}, {3, "Via Po 2"}, {4, "Torino"}});
    ASSERT_TRUE(ControllaArchivioEsiste(AClienti7));
    ASSERT_NE(ArchivioClienti->PE, nullptr);
    cliente_ = ArchivioClienti->PE;
  }
  void Apri(const QString& prodotti, const QString& scadenze,
            const std::function<void(TFormProposte&)>& corpo) {
    bool chiamato = false;
    porta().gestori[QStringLiteral("FormProposte")] = [&](QDialog& d) {
      chiamato = true;
      corpo(static_cast<TFormProposte&>(d));
      if (d.isVisible() || d.result() == 0) d.done(d.result());
    };
    ApriContratto(1, prodotti, scadenze, QStringLiteral("Bonifico 30 gg|Rif. ordine|"), cliente_,
                  21, 2024);
    EXPECT_TRUE(chiamato);
  }

  ELEM* cliente_ = nullptr;
};

QString TestoPdfFinestra(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// From the document's lists to the PDF: products and due dates copied, a price changed with
// Enter, a deposit row deleted, the totals and what remains, then "-> PDF" of the single page.
TEST_F(PagineStampaContrattoTest, DaiDatiDelDocumentoAlPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_EQ(InstallaModuliContratto(), 9);
  const QString pdf = Percorso(QStringLiteral("Contratto.pdf"));
  Apri(QStringLiteral("Crociera|2|1000|0|Escursione|1|50|0|"),
       QStringLiteral("3|11/03/2024|300,00|11/04/2024|300,00|13/05/2024|450,00"),
       [&](TFormProposte& f) {
         platform::Griglia& imp = *f.StringGrid1_Imp;
         platform::Griglia& pag = *f.StringGrid2_Pag;
         BitBtn_RipArtcClick(f);
         EXPECT_EQ(imp.Cella(0, 1), QStringLiteral("Crociera"));
         EXPECT_EQ(imp.Cella(1, 1), QStringLiteral("500,00"));
         EXPECT_EQ(imp.Cella(3, 2), QStringLiteral("50,00"));
         EXPECT_EQ(f.Edit16_Totale->text(), QStringLiteral("1.050,00"));
         // The price of the excursion raised to 60 with Enter.
         imp.ImpostaCella(1, 2, QStringLiteral("60"));
         imp.setCurrentCell(2, 1);
         EXPECT_TRUE(InvioGrigliaImporti(f));
         EXPECT_EQ(imp.Cella(1, 2), QStringLiteral("60,00"));
         EXPECT_EQ(imp.Cella(3, 2), QStringLiteral("60,00"));
         EXPECT_EQ(imp.currentColumn(), 2);
         EXPECT_EQ(f.Edit16_Totale->text(), QStringLiteral("1.060,00"));
         f.Edit17_Finanz->setText(QStringLiteral("10"));
         EsciCampoTotale(f, CampoTotaleContratto::Finanziato);
         EXPECT_EQ(f.Edit18_DaPag->text(), QStringLiteral("1.050,00"));

         BitBtn_RipScadClick(f);
         EXPECT_EQ(pag.Cella(0, 3), QStringLiteral("SALDO"));
         EXPECT_EQ(pag.Cella(1, 1), QStringLiteral("Lun"));
         EXPECT_EQ(pag.Cella(2, 1), QStringLiteral("Bonifico 30 gg"));
         EXPECT_EQ(f.Edit20_TotAcc->text(), QStringLiteral("1.050,00"));
         EXPECT_EQ(f.Edit22_Resto->text(), QStringLiteral("0,00"));
         pag.setCurrentCell(2, 0);
         Button_CancPagClick(f);
         EXPECT_EQ(pag.Cella(0, 2), QStringLiteral("SALDO"));
         EXPECT_EQ(f.Edit20_TotAcc->text(), QStringLiteral("750,00"));
         EXPECT_EQ(f.Edit22_Resto->text(), QStringLiteral("300,00"));
         AggiornaPulsanteRicevuta(f);
         EXPECT_TRUE(f.Button_Ricevuta->isEnabled());
         pag.setCurrentCell(4, 0);
         AggiornaPulsanteRicevuta(f);
         EXPECT_FALSE(f.Button_Ricevuta->isEnabled());

         f.Edit_cl[0][0]->setText(QStringLiteral("Rossi Mario"));
         f.Edit9_Propone->setText(QStringLiteral("Agenzia Mare"));
         porta().fileScelti.push_back(pdf);
         porta().Rispondi(2);  // the created PDF is not opened
         PdfPaginaClick(f, true);
       });
  ASSERT_TRUE(QFile::exists(pdf)) << porta().testiMostrati().join(u'\n').toStdString();
  const QString testo = TestoPdfFinestra(pdf);
  for (const char* atteso : {"Contratto di Vendita Beni / Servizi", "Rossi Mario", "Agenzia Mare",
                             "Crociera", "Escursione", "1.060,00", "1.050,00", "ACCONTO 1",
                             "11/03/2024", "13/05/2024", "750,00", "300,00", "09/03/2024"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

// The page "Stampa" follows the two-page option: the page-2 group and the page-1 name field,
// the captions and the quick preview buttons; "Default" puts back each page's layout name.
TEST_F(PagineStampaContrattoTest, ControlliDelleDuePagine) {
  Apri(QString(), QString(), [&](TFormProposte& f) {
    f.CheckBox_2pag->setChecked(true);
    AggiornaControlliStampaContratto(f);
    EXPECT_FALSE(f.GroupBox_Pg2->isHidden());
    EXPECT_FALSE(f.Edit_Pg1->isHidden());
    EXPECT_TRUE(f.Edit_PgUnica->isHidden());
    EXPECT_TRUE(f.CheckBox_Pref->isHidden());
    EXPECT_EQ(f.GroupBox_Pg1->title(), QStringLiteral(" Modulo di Stampa (pagina 1) "));
    EXPECT_EQ(f.Button_Ant_Pg1b->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Button_Ant_Pg1b->width(), 39);
    f.Edit_Pg1->setText(QStringLiteral("Altro"));
    EXPECT_TRUE(ModuloPaginaContratto(f, true).endsWith(QStringLiteral("/Altro.Pdp")));
    ModuloDefaultClick(f, true);
    EXPECT_EQ(f.Edit_Pg1->text(), QStringLiteral("ContrattoPg1"));
    f.Edit_Pg2->clear();
    ModuloDefaultClick(f, false);
    EXPECT_EQ(f.Edit_Pg2->text(), QStringLiteral("ContrattoPg2"));

    f.CheckBox_2pag->setChecked(false);
    AggiornaControlliStampaContratto(f);
    EXPECT_TRUE(f.GroupBox_Pg2->isHidden());
    EXPECT_FALSE(f.Edit_PgUnica->isHidden());
    EXPECT_FALSE(f.CheckBox_Pref->isHidden());
    EXPECT_EQ(f.GroupBox_Pg1->title(), QStringLiteral(" Modulo di Stampa "));
    EXPECT_EQ(f.Button_Ant_Pg1b->text(), QStringLiteral("Anteprima"));
    EXPECT_TRUE(f.Button_Ant_Pg2b->isHidden());
    EXPECT_TRUE(ModuloPaginaContratto(f, true).endsWith(QStringLiteral("/ContrattoPgUnica.Pdp")));
    // A cancelled PDF name prints nothing.
    porta().fileScelti.push_back(QString());
    PdfPaginaClick(f, true);
  });
}

// The preview of page 1 proposes the picture name "Contratto N " + number + "-" + year; the
// layout editor's first opening in a program run writes the key table of the published fields,
// later ones leave it.
TEST_F(PagineStampaContrattoTest, AnteprimaETabellaChiavi) {
  ASSERT_EQ(InstallaModuliContratto(), 9);
  Apri(QString(), QString(), [&](TFormProposte& f) {
    bool anteprima = false;
    porta().gestori[QStringLiteral("FormAntpSt")] = [&](QDialog& d) {
      anteprima = true;
      d.done(0);
    };
    AnteprimaPaginaClick(f, true);
    EXPECT_TRUE(anteprima) << porta().testiMostrati().join(u'\n').toStdString();
    EXPECT_EQ(NomeImmagineAnteprima, QStringLiteral("Contratto N 21-2.024"));

    const QString tabella = CartellaArchivi() + QStringLiteral("/Key_PdP.tab");
    EXPECT_FALSE(QFile::exists(tabella));
    // The layout editor opens on the page's module each time; closed without saving.
    int editor = 0;
    porta().gestori[QStringLiteral("FormModPdP")] = [&](QDialog& d) {
      ++editor;
      d.reject();
    };
    ModificaModuloClick(f, true);
    ASSERT_TRUE(QFile::exists(tabella));
    EXPECT_TRUE(TabellaChiaviContrattoScritta);
    QFile::remove(tabella);
    ModificaModuloClick(f, false);
    EXPECT_FALSE(QFile::exists(tabella));
    EXPECT_EQ(editor, 2);
  });
}

// "Stampa" of the bottom panel asks the print dialog for page 1 and then for page 2, also on a
// single-page contract; a cancelled dialog prints nothing.
TEST_F(PagineStampaContrattoTest, StampaEntrambeLePagine) {
  Apri(QString(), QString(), [&](TFormProposte& f) {
    int dialoghi = 0;
    porta().gestori[QStringLiteral("PrintDialog1")] = [&](QDialog& d) {
      ++dialoghi;
      d.done(QDialog::Rejected);
    };
    EXPECT_FALSE(f.CheckBox_2pag->isChecked());
    const int stampate = PagineStampate;
    StampaContrattoClick(f);
    EXPECT_EQ(dialoghi, 2);
    EXPECT_EQ(PagineStampate, stampate);
  });
}

// "Stampa Ricevuta" on the active payment row: holder 1's customer pays, the reason names the
// contract by the window's caption, and the receipt's number goes into the row's info.
TEST_F(PagineStampaContrattoTest, RicevutaDallaFinestra) {
  ASSERT_GT(InstallaModuliPredefiniti(), 0);
  const QString pdf = Percorso(QStringLiteral("Ricevuta.pdf"));
  Apri(QString(), QString(), [&](TFormProposte& f) {
    f.RiempiCliente(0, cliente_);
    ASSERT_EQ(f.LeggiDati().CodCliente, QString::number(cliente_->CodiceInt));
    platform::Griglia& pag = *f.StringGrid2_Pag;
    pag.ImpostaCella(2, 1, QStringLiteral("Contanti"));
    pag.ImpostaCella(3, 1, QStringLiteral("12/03/2024"));
    pag.ImpostaCella(4, 1, QStringLiteral("200,00"));
    pag.setCurrentCell(1, 4);
    porta().fileScelti.push_back(pdf);
    porta().gestori[QStringLiteral("TFormRicevuta")] = [&](QDialog& d) {
      auto& w = static_cast<TFormRicevuta&>(d);
      EXPECT_EQ(w.Edit2->text(), QStringLiteral("Rossi Mario"));
      EXPECT_EQ(w.Edit1->text(), QStringLiteral("200,00"));
      EXPECT_EQ(w.Memo1->toPlainText().remove(u'\r').section(u'\n', 0, 1),
                QStringLiteral("Pagamento ACCONTO 1 con Contanti\nRif. Contratto N.21 del "
                               "09/03/2024"));
      test::Scrivi(d, QStringLiteral("Edit7"), DirModuli + QStringLiteral("/Fattura Def"));
      porta().Rispondi(2);  // the created PDF is not opened
      test::Clicca(d, QStringLiteral("BitBtn_Pdf"));
      test::Clicca(d, QStringLiteral("JvXPButton1"));
    };
    Button_RicevutaClick(f);
    EXPECT_EQ(pag.Cella(1, 1), QStringLiteral("Ric. N. 1"));
  });
  EXPECT_TRUE(QFile::exists(pdf));
}

// The contract prints a quote of its own: the PDF shows the contract's holder, number and date,
// and the document being edited keeps its type and header, during the window and after it.
TEST_F(PagineStampaContrattoTest, LaStampaNonToccaIlDocumentoInModifica) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_EQ(InstallaModuliContratto(), 9);
  TipoDocAttivo = TipoDocFattura;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Bianchi Editore");
  TestataDocAttiva.REC.NUM_FATT = 77;
  const QString pdf = Percorso(QStringLiteral("Contratto.pdf"));
  const auto documentoIntatto = [] {
    EXPECT_EQ(TipoDocAttivo, TipoDocFattura);
    EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Bianchi Editore"));
    EXPECT_EQ(TestataDocAttiva.REC.NUM_FATT, 77);
  };
  Apri(QString(), QString(), [&](TFormProposte& f) {
    documentoIntatto();
    f.Edit_cl[0][0]->setText(QStringLiteral("Rossi Mario"));
    porta().fileScelti.push_back(pdf);
    porta().Rispondi(2);  // the created PDF is not opened
    PdfPaginaClick(f, true);
    documentoIntatto();
  });
  documentoIntatto();
  ASSERT_TRUE(QFile::exists(pdf)) << porta().testiMostrati().join(u'\n').toStdString();
  const QString testo = TestoPdfFinestra(pdf);
  for (const char* atteso : {"Rossi Mario", "09/03/2024"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("Bianchi Editore"))) << testo.toStdString();
}

}  // namespace
}  // namespace qo
