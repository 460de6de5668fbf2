// The document output window as a person uses it: the e-invoice buttons, the selection
// controls that the posting boxes follow, the remembered grouping, the mail kinds, the series
// that resets the ledger boxes; and the routines behind them (the XML closing message, the
// automatic PDF copy, the personalised price lists updated at print time).

#include "document_output/batch_output_window.h"
#include "../store_test_support.h"
#include "../summary/summary_registries.h"
#include "document_output/batch_output.h"
#include "document_output/document_commands.h"
#include "document_output/document_output.h"
#include "document_output/export_parameters.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/external_programs.h"
#include "platform/grid.h"
#include "platform/placeholder.h"
#include "platform/radio_group.h"
#include "printing/defaults/default_layouts.h"
#include "printing/preview/page_preview.h"
#include "printing/preview/page_preview_window.h"
#include "printing/printing_services.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/pricelists/personal_price_lists.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QFile>
#include <QUrl>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

class FinestraUscitaTest : public test::ArchivioDocTest {
 protected:
  // The output window opens only when the articles', customers' and suppliers' registries
  // are there.
  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }
  void SetUp() override {
    ArchivioDocTest::SetUp();
    test::CreaRegistriRiepilogo();
    if (HasFatalFailure()) return;
    AnnoAttivo = 2024;
    CreaArchivioVuoto(test::DocArchivio());
    // Invoice 1 plain, invoice 2 an e-invoice already posted to the warehouse, invoice 3 plain.
    for (int n = 1; n <= 3; ++n) {
      Documento doc;
      doc.Tipo = TipoDocFattura;
      doc.Anno = 2024;
      doc.Numero = n;
      doc.Chiave = ChiaveDocAzzerata();
      doc.Chiave.REC.NOMECLIFATT = 100 + n;
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.NOMECLIFATT = 100 + n;
      t.NUM_FATT = n;
      t.ALFN_FATT2 = QString::number(n);
      t.DGG = 10;
      t.DMM = static_cast<std::uint16_t>(n);
      t.DAA = 2024;
      t.DestFattNom1 = QStringLiteral("Cliente %1 Srl").arg(n);
      t.FatturaPaOk = n == 2;
      t.ScaricatoMag = n == 2 ? 1 : 0;
      Rec_DettFatt2v riga;
      riga.CodArt = QStringLiteral("VIT-0%1").arg(n);
      riga.DSCR = QStringLiteral("Viti");
      riga.UM3 = QStringLiteral("pz");
      riga.QTA1 = 2;
      riga.PRZ = 10 * n;
      riga.IVA3 = 22;
      doc.Righe.Accoda(riga);
      CalcolaTotaliDocumento(doc);
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
    }
    Documento archivio = test::DocArchivio();
    archivio.Numero = 3;
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
  }

  // Opens the window of the invoices in operation modo on document numero (0: the last) and
  // runs prova in it, then closes it.
  void Apri(int modo, int numero, const std::function<void(QDialog&)>& prova) {
    bool aperta = false;
    porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
      aperta = true;
      prova(f);
      test::Clicca(f, QStringLiteral("BitBtn2"));
    };
    ApriStampaDocumentiAnno(TipoDocFattura, 2024, numero, modo, nullptr, 1);
    EXPECT_TRUE(aperta);
  }

  static QWidget* W(QDialog& f, const char* nome) {
    return test::Controllo<QWidget>(f, QString::fromLatin1(nome));
  }
  static void VaiAlDocumento(QDialog& f, int n) {
    test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->setValue(n);
  }
};

// The closing message of "Crea XML": the one document by its grouped number, several listed
// with two blanks between numbers; nothing created, no message.
TEST_F(FinestraUscitaTest, IlMessaggioDiCreaXml) {
  DatiUscitaDoc uno;
  uno.UnSoloDocumento = true;
  DatiUscitaDoc piu;
  piu.UnSoloDocumento = false;
  // The one number with its digits grouped as the settings group them.
  EXPECT_EQ(MessaggioXmlCreati(uno, {1250}), QStringLiteral("Il documento ") + InteroInTesto(1250) +
                                                 QStringLiteral(" è stato creato in formato XML"));
  EXPECT_EQ(MessaggioXmlCreati(uno, {12}),
            QStringLiteral("Il documento 12 è stato creato in formato XML"));
  EXPECT_EQ(MessaggioXmlCreati(piu, {3, 7, 12}),
            QStringLiteral("I documenti [3  7  12] sono stati creati in formato XML"));
  EXPECT_EQ(MessaggioXmlCreati(piu, {5}),
            QStringLiteral("I documenti [5] sono stati creati in formato XML"));
  EXPECT_TRUE(MessaggioXmlCreati(uno, {}).isEmpty());
}

// "Crea XML" shows in the XML operation of invoices only and is enabled for one e-invoice;
// the certified-mail button shows with the e-invoice pec option in the print operation, reads
// "Portale" when the invoices go through the portal, and is enabled for one e-invoice.
TEST_F(FinestraUscitaTest, IPulsantiDellaFatturaElettronica) {
  FeInvioPecOk = true;
  InvioSdiPortaleOk = false;
  Apri(3, 0, [&](QDialog& f) {
    EXPECT_FALSE(W(f, "Button_Elct")->isHidden());
    EXPECT_TRUE(W(f, "Button_pec")->isHidden());
    EXPECT_TRUE(W(f, "BitBtn1_St")->isHidden());
    VaiAlDocumento(f, 2);
    EXPECT_TRUE(W(f, "Button_Elct")->isEnabled());
    VaiAlDocumento(f, 1);
    EXPECT_FALSE(W(f, "Button_Elct")->isEnabled());
  });
  Apri(1, 0, [&](QDialog& f) {
    EXPECT_TRUE(W(f, "Button_Elct")->isHidden());
    auto* pec = test::Controllo<QPushButton>(f, QStringLiteral("Button_pec"));
    EXPECT_FALSE(pec->isHidden());
    EXPECT_EQ(pec->text(), QStringLiteral("Invio pec"));
    EXPECT_EQ(pec->toolTip(),
              QStringLiteral("Consente di inviare tramite posta certificata il documento elettronico"));
    VaiAlDocumento(f, 2);
    EXPECT_TRUE(pec->isEnabled());
    VaiAlDocumento(f, 3);
    EXPECT_FALSE(pec->isEnabled());
  });
  InvioSdiPortaleOk = true;
  Apri(1, 2, [&](QDialog& f) {
    auto* pec = test::Controllo<QPushButton>(f, QStringLiteral("Button_pec"));
    EXPECT_EQ(pec->text(), QStringLiteral("Portale"));
    EXPECT_EQ(pec->toolTip(), QStringLiteral("Contrassegna che la FE è stata caricata sul portale"));
  });
  FeInvioPecOk = false;
  Apri(1, 2, [&](QDialog& f) { EXPECT_TRUE(W(f, "Button_pec")->isHidden()); });
}

// "Senza conferma" follows the selection: it shows with "più documenti" and, back on one
// document, it hides unchecked; "Già contabilizzato" comes back with the one document.
TEST_F(FinestraUscitaTest, LaSelezioneGuidaSenzaConfermaEGiaContabilizzato) {
  ContabMagazzino = ContabEstrattoConto = ContabScadenzario = ContabPrimaNota = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  Apri(1, 2, [&](QDialog& f) {
    auto* agg = test::Controllo<QLabel>(f, QStringLiteral("Label_Agg"));
    EXPECT_FALSE(agg->isHidden());
    EXPECT_EQ(agg->text(), QStringLiteral("Già contabilizzato"));
    auto* automatica = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Auto"));
    EXPECT_TRUE(automatica->isHidden());
    test::Clicca(f, QStringLiteral("RadioButton4"));
    EXPECT_TRUE(agg->isHidden());
    EXPECT_FALSE(automatica->isHidden());
    automatica->setChecked(true);
    test::Clicca(f, QStringLiteral("RadioButton3"));
    EXPECT_TRUE(automatica->isHidden());
    EXPECT_FALSE(automatica->isChecked());
    EXPECT_FALSE(agg->isHidden());
    EXPECT_EQ(agg->text(), QStringLiteral("Già contabilizzato"));
    VaiAlDocumento(f, 3);
    EXPECT_TRUE(agg->text().isEmpty());
  });
}

// "sempre" keeps the grouping for the next print window; the caption names the articles.
TEST_F(FinestraUscitaTest, IlRaggruppamentoSempreVieneRicordato) {
  StampaDocRaggruppaOk = false;
  Apri(1, 1, [&](QDialog& f) {
    auto* gruppo = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_RaggrArtAtt"));
    EXPECT_EQ(gruppo->text(), QStringLiteral("Raggruppa gli Articoli uguali nella stampa"));
    EXPECT_FALSE(gruppo->isChecked());
    EXPECT_TRUE(W(f, "CheckBox_RaggrArtDef")->isHidden());
    gruppo->click();
    EXPECT_FALSE(W(f, "CheckBox_RaggrArtDef")->isHidden());
    test::Clicca(f, QStringLiteral("CheckBox_RaggrArtDef"));
  });
  EXPECT_TRUE(StampaDocRaggruppaOk);
  Apri(1, 1, [&](QDialog& f) {
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_RaggrArtAtt"))->isChecked());
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_RaggrArtDef"))->isChecked());
    // Grouping switched off: the next window opens without it.
    test::Clicca(f, QStringLiteral("CheckBox_RaggrArtAtt"));
  });
  EXPECT_FALSE(StampaDocRaggruppaOk);
  // Outside the print operation the grouping is not shown and the choice is left alone.
  StampaDocRaggruppaOk = true;
  Apri(6, 1, [&](QDialog& f) { EXPECT_TRUE(W(f, "CheckBox_RaggrArtAtt")->isHidden()); });
  EXPECT_TRUE(StampaDocRaggruppaOk);
}

// " Spedisci Email con ": "mail" and "pec"; with a second certified account a third item,
// the accounts named "pec" and "pec 2" when they have no name of their own.
TEST_F(FinestraUscitaTest, ITipiDiSpedizioneEmail) {
  SecondaPecOk = false;
  Apri(1, 1, [&](QDialog& f) {
    auto* tipo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_TpMail"));
    EXPECT_EQ(tipo->Voci(), (QStringList{QStringLiteral("mail"), QStringLiteral("pec")}));
    EXPECT_EQ(tipo->ItemIndex(), 0);
  });
  SecondaPecOk = true;
  Apri(1, 1, [&](QDialog& f) {
    auto* tipo = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_TpMail"));
    EXPECT_EQ(tipo->Voci(), (QStringList{QStringLiteral("mail"), QStringLiteral("pec"),
                                         QStringLiteral("pec 2")}));
  });
  SecondaPecOk = false;
}

// Choosing the series again puts the ledger boxes back as the type parameters say.
TEST_F(FinestraUscitaTest, LaSerieRimetteLeSpunteDiContabilizzazione) {
  NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 2;
  for (const char* est : {"KEY", "TST", "DTT"}) {
    QFile file(NomeFileDoc(TipoDocFattura, 2024, 1, QString::fromLatin1(est), false));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ContabMagazzino = ContabEstrattoConto = ContabScadenzario = ContabPrimaNota = true;
  for (int serie : {0, 1}) ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, serie)));
  Apri(5, 0, [&](QDialog& f) {
    auto* mag = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox1_Mag"));
    auto* pno = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox5_Pno"));
    ASSERT_TRUE(mag->isChecked());
    test::Clicca(f, QStringLiteral("Button4"));  // every ledger off
    ASSERT_FALSE(mag->isChecked());
    ASSERT_FALSE(pno->isChecked());
    EXPECT_TRUE(W(f, "BitBtn6b_ScarDoc")->isHidden());
    test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup1"))->Pulsante(1)->click();
    EXPECT_TRUE(mag->isChecked());
    EXPECT_TRUE(pno->isChecked());
    EXPECT_FALSE(W(f, "BitBtn6b_ScarDoc")->isHidden());
  });
}

// "Crea anche il PDF" from the type parameter: the first print only while the document has not
// been output, every print with "sempre, ad ogni stampa", never outside the print operation.
TEST_F(FinestraUscitaTest, CreaAncheIlPdfDalleImpostazioni) {
  struct Caso {
    int pdfAutomatico;
    bool stampato;
    int modo;
    bool atteso;
  };
  const Caso casi[] = {{1, false, 1, true}, {1, true, 1, false}, {2, true, 1, true},
                       {0, false, 1, false}, {2, false, 6, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.pdfAutomatico << " " << c.stampato << " " << c.modo);
    std::optional<qo::Documento> doc = LeggiDocumento(TipoDocFattura, 2024, 0, 3);
    ASSERT_TRUE(doc);
    doc->Testata.REC.StampatoDoc3 = c.stampato ? 1 : 0;
    ASSERT_TRUE(ScriviDocumento(*doc, false, false));
    PdfAutomatico = c.pdfAutomatico;
    ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
    EXPECT_EQ(DatiUscitaIniziali(TipoDocFattura, 2024, 0, c.modo).CreaAnchePdf, c.atteso);
  }
}

// A type that updates the personalised price lists at print time: reading a document for the
// output updates its customer's list; a credit note, or a type that updates them on saving,
// leaves it alone.
TEST_F(FinestraUscitaTest, IListiniPersonalizzatiSiAggiornanoInStampa) {
  struct Caso {
    bool soloInStampa;
    bool notaCredito;
    bool atteso;
  };
  const Caso casi[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.soloInStampa << " " << c.notaCredito);
    CancellaArchivioListini();
    std::optional<qo::Documento> doc = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
    ASSERT_TRUE(doc);
    doc->Testata.REC.NotaCreditoOk = c.notaCredito;
    ASSERT_TRUE(ScriviDocumento(*doc, false, false));
    DatiUscitaDoc d = DatiUscitaIniziali(TipoDocFattura, 2024, 0, 1);
    ListiniSoloInStampa = c.soloInStampa;
    AggiornaListiniPers = 2;  // every customer
    ASSERT_TRUE(LeggiDocumentoUscita(d, 1));
    ASSERT_TRUE(CaricaListinoPersonale(101, false));
    ASSERT_EQ(ListinoPersonale.size(), c.atteso ? 1u : 0u);
    if (c.atteso) {
      EXPECT_EQ(ListinoPersonale[0].CodArt, QStringLiteral("VIT-01"));
      EXPECT_DOUBLE_EQ(ListinoPersonale[0].Prezzo, 10.0);
      EXPECT_EQ(ListinoPersonale[0].Anno, 2024);
    }
    SvuotaListinoPersonale();
  }
}

// "Anteprima" shows the document as the print would, equal articles grouped when asked, and
// offers "Modifica Modulo": chosen, the layout editor opens on the selected module and the
// page then has the PDF-variant preview off and "Disabilita" on.
TEST_F(FinestraUscitaTest, LAnteprimaRaggruppaEOffreModificaModulo) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ModuloStampa2 = QStringLiteral("Fattura Def");  // the immediate invoices' module
  Modulo1Differite2Immediate = true;               // "Disabilita" shows
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  StampaDocRaggruppaOk = true;
  int raggruppati = 0;
  ServiziStampa().RaggruppaRigheStampa = [&](RigheDocumento&) { ++raggruppati; };
  bool modificaOfferta = false;
  porta().gestori[QStringLiteral("FormAntpSt")] = [&](QDialog& d) {
    auto& anteprima = static_cast<TFormAntpSt&>(d);
    modificaOfferta = anteprima.ModificaModulo1->isVisible();
    anteprima.ModificaModulo1Click();
  };
  bool editorAperto = false;
  porta().gestori[QStringLiteral("FormModPdP")] = [&](QDialog& d) {
    editorAperto = true;
    d.reject();
  };
  Apri(1, 2, [&](QDialog& f) {
    auto* disabilita = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox5"));
    ASSERT_FALSE(disabilita->isHidden());
    disabilita->setChecked(false);
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox3"))->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn8_Ant"));
    EXPECT_TRUE(disabilita->isChecked());
    EXPECT_FALSE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox3"))->isChecked());
  });
  EXPECT_TRUE(modificaOfferta) << porta().testiMostrati().join(u'\n').toStdString();
  EXPECT_GE(raggruppati, 1);
  // The layout editor opened (closed here without saving).
  EXPECT_TRUE(editorAperto);
  EXPECT_EQ(NomeImmagineAnteprima, NomeTipoDoc(TipoDocFattura) + QStringLiteral(" 02-24"));
  ServiziStampa().RaggruppaRigheStampa = nullptr;
}

// Showing the page "Modulo" replaces a layout that is missing with one of the layout folder,
// and the type file keeps the new name.
TEST_F(FinestraUscitaTest, LaPaginaModuloSostituisceIModuliMancanti) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloStampa3 = QStringLiteral("Non Esiste");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  QString nuovo;
  Apri(1, 1, [&](QDialog& f) {
    auto* edit3 = test::Controllo<QLineEdit>(f, QStringLiteral("Edit_3"));
    EXPECT_EQ(edit3->text(), QStringLiteral("Non Esiste"));
    auto* pagine = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    pagine->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("TabSheet2")));
    nuovo = edit3->text();
  });
  EXPECT_NE(nuovo, QStringLiteral("Non Esiste"));
  ModuloStampa3.clear();
  ASSERT_TRUE(CaricaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  EXPECT_EQ(ModuloStampa3, nuovo);
  EXPECT_EQ(ModuloStampa1, QStringLiteral("Fattura Def"));
}

// "Stampa" prints the checked extra modules on the printer chosen in the print dialog, each
// document's layout worked out on its own header: a deferred invoice takes module 1 for the
// extra module 2 when invoices choose their module by kind.
TEST_F(FinestraUscitaTest, IModuliAggiuntiviSullaStampanteScelta) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  {
    std::optional<qo::Documento> doc = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
    ASSERT_TRUE(doc);
    doc->Testata.REC.TipoDocForn2 = 10;  // deferred invoice
    ASSERT_TRUE(ScriviDocumento(*doc, false, false));
  }
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloStampa2 = QStringLiteral("Non Esiste");
  ModuloStampa3 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 3;
  ModuliDaStampare = 16;  // module 2
  Modulo1Differite2Immediate = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  const QString stampato = Percorso(QStringLiteral("stampante.pdf"));
  int dialoghi = 0;
  porta().gestori[QStringLiteral("PrintDialog1")] = [&](QDialog& d) {
    ++dialoghi;
    auto& dialogo = static_cast<QPrintDialog&>(d);
    d.accept();
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(stampato);
  };
  Apri(1, 1, [&](QDialog& f) {
    EXPECT_TRUE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_St2"))->isChecked());
    test::Clicca(f, QStringLiteral("BitBtn1_St"));
  });
  EXPECT_EQ(dialoghi, 1);
  EXPECT_TRUE(QFile::exists(stampato));
  EXPECT_TRUE(porta().testiMostrati().isEmpty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// "Email" hands the kind chosen in " Spedisci Email con " to the mail window: "pec" opens the
// certified-mail window.
TEST_F(FinestraUscitaTest, LEmailUsaIlTipoScelto) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  DirScambio = DirProgramma + QStringLiteral("/Scambio");
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  QStringList titoli;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& f) {
    titoli << f.windowTitle();
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  Apri(7, 1, [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("Button_Email"));
    test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_TpMail"))
        ->Pulsante(1)
        ->click();
    test::Clicca(f, QStringLiteral("Button_Email"));
  });
  ASSERT_EQ(titoli.size(), 2);
  EXPECT_FALSE(titoli[0].contains(QStringLiteral("(pec)"))) << titoli[0].toStdString();
  EXPECT_TRUE(titoli[1].contains(QStringLiteral("Posta Elettronica Certificata (pec)")))
      << titoli[1].toStdString();
}

// The print and posting windows with every control they can show fit a 1024x670 screen.
TEST_F(FinestraUscitaTest, LaFinestraStaNelloSchermo) {
  FeInvioPecOk = true;
  SecondaPecOk = true;
  ContabMagazzino = ContabEstrattoConto = ContabScadenzario = ContabPrimaNota = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  for (int modo : {1, 5}) {
    SCOPED_TRACE(modo);
    Apri(modo, 2, [&](QDialog& f) {
      test::Clicca(f, QStringLiteral("CheckBox_RaggrArtAtt"));
      test::Clicca(f, QStringLiteral("RadioButton4"));
      const QStringList difetti = test::DifettiAdattamento(f);
      EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    });
  }
  FeInvioPecOk = SecondaPecOk = false;
}

// --- The export operation, the registries, the print options and the "Documento N." label.

// The format radio buttons of " Esportare nel formato ", as the person clicks them.
void ScegliFormato(QDialog& f, int formato) {
  test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_EDI"))
      ->Pulsante(formato)
      ->click();
}

// The export operation puts "Esporta" in the place of "Stampa" and offers the formats in
// their order; the EDI information option shows with the EDI formats, the csv instructions
// with "csv"; the print operation shows neither.
TEST_F(FinestraUscitaTest, LEsportazioneOffreIFormatiEIlPulsanteEsporta) {
  FormatoEdiDocumento[SlotTipoBollettario(TipoDocFattura)] = 0;
  Apri(0, 0, [&](QDialog& f) {
    EXPECT_FALSE(W(f, "Button_Exp")->isHidden());
    EXPECT_EQ(test::Controllo<QPushButton>(f, QStringLiteral("Button_Exp"))->text(),
              QStringLiteral("Esporta"));
    EXPECT_TRUE(W(f, "BitBtn1_St")->isHidden());
    EXPECT_FALSE(W(f, "Button_Apri")->isHidden());
    auto* formati = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_EDI"));
    EXPECT_FALSE(formati->isHidden());
    EXPECT_EQ(formati->Voci(),
              (QStringList{QStringLiteral("Tovk"), QStringLiteral("xml (Danea)"),
                           QStringLiteral("txt"), QStringLiteral("csv"),
                           QStringLiteral("EDI-Invoic (Fat)"), QStringLiteral("EDI-Desadv (DdT)"),
                           QStringLiteral("EDI-Orders (Ordini)"), QStringLiteral("txt (Datev)")}));
    EXPECT_EQ(formati->ItemIndex(), 0);
    struct Caso {
      int formato;
      bool informazioni;  // CheckBox6
      bool istruzioniCsv;  // CheckBox8
    };
    for (const Caso& c : {Caso{0, false, false}, Caso{1, false, false}, Caso{2, false, false},
                          Caso{3, false, true}, Caso{4, true, false}, Caso{5, true, false},
                          Caso{6, true, false}, Caso{7, false, false}}) {
      SCOPED_TRACE(c.formato);
      ScegliFormato(f, c.formato);
      EXPECT_EQ(!W(f, "CheckBox6")->isHidden(), c.informazioni);
      EXPECT_EQ(!W(f, "CheckBox8")->isHidden(), c.istruzioniCsv);
    }
    // The period filter is offered for several documents in the export too.
    test::Clicca(f, QStringLiteral("RadioButton4"));
    EXPECT_FALSE(W(f, "ComboBox_Per")->isHidden());
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
  });
  Apri(1, 0, [&](QDialog& f) {
    EXPECT_TRUE(W(f, "Button_Exp")->isHidden());
    EXPECT_TRUE(W(f, "RadioGroup_EDI")->isHidden());
    EXPECT_TRUE(W(f, "CheckBox6")->isHidden());
    EXPECT_TRUE(W(f, "CheckBox8")->isHidden());
  });
}

// The format chosen is remembered for the type's slot (invoices: slot 2) and the next export
// window of that type opens on it; another operation leaves the remembered format alone.
TEST_F(FinestraUscitaTest, IlFormatoDiEsportazioneVieneRicordatoPerTipo) {
  const int slotFatture = 2;
  ASSERT_EQ(SlotTipoBollettario(TipoDocFattura), slotFatture);
  FormatoEdiDocumento[slotFatture] = 3;
  FormatoEdiDocumento[1] = 6;  // delivery notes: untouched by an invoice export
  Apri(0, 0, [&](QDialog& f) {
    auto* formati = test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_EDI"));
    EXPECT_EQ(formati->ItemIndex(), 3);
    EXPECT_FALSE(W(f, "CheckBox8")->isHidden());  // "csv" chosen at opening
    ScegliFormato(f, 7);
  });
  EXPECT_EQ(FormatoEdiDocumento[slotFatture], 7);
  EXPECT_EQ(FormatoEdiDocumento[1], 6);
  Apri(0, 0, [&](QDialog& f) {
    EXPECT_EQ(test::Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_EDI"))
                  ->ItemIndex(),
              7);
  });
  Apri(1, 0, [&](QDialog&) {});
  EXPECT_EQ(FormatoEdiDocumento[slotFatture], 7);
}

// The "Dati Esporta" pages show with their formats ("txt", "txt (Datev)"); the first one shown
// loads the type's export parameters, and the window still fits the screen.
TEST_F(FinestraUscitaTest, IDatiEsportaSiMostranoConIlLoroFormato) {
  ParametriExport p;
  PreparaGriglieExport(p, TipoDocFattura);
  p.CodiceDitta = QStringLiteral("00123");
  ASSERT_TRUE(SalvaParametriExport(p, NomeFileParametriExport(TipoDocFattura)));
  Apri(0, 0, [&](QDialog& f) {
    auto* pagine = test::Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    QWidget* txt = W(f, "TabSheet6");
    QWidget* datev = W(f, "TabSheet7");
    ScegliFormato(f, 2);
    EXPECT_TRUE(pagine->isTabVisible(pagine->indexOf(txt)));
    EXPECT_FALSE(pagine->isTabVisible(pagine->indexOf(datev)));
    EXPECT_EQ(pagine->tabText(pagine->indexOf(txt)), QStringLiteral("Dati Esporta"));
    pagine->setCurrentWidget(txt);
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Edit_CodDitta"))->text(),
              QStringLiteral("00123"));
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    ScegliFormato(f, 7);
    EXPECT_FALSE(pagine->isTabVisible(pagine->indexOf(txt)));
    EXPECT_TRUE(pagine->isTabVisible(pagine->indexOf(datev)));
    pagine->setCurrentWidget(datev);
    EXPECT_EQ(test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg_DtExp"))->Cella(0, 1),
              QStringLiteral("Cod. Conto Cliente/Forn."));
    const QStringList difettiDatev = test::DifettiAdattamento(f);
    EXPECT_TRUE(difettiDatev.isEmpty()) << difettiDatev.join(u'\n').toStdString();
    ScegliFormato(f, 3);
    EXPECT_FALSE(pagine->isTabVisible(pagine->indexOf(datev)));
  });
}

// "Apri" in the export opens the folder the chosen format writes into: the csv export folder
// for "csv", the document output folder for the EDI formats, the exchange folder otherwise.
TEST_F(FinestraUscitaTest, ApriNellEsportazioneApreLaCartellaDelFormato) {
  DirScambio = DirProgramma + QStringLiteral("/Scambio");
  EsportaCartella = DirProgramma + QStringLiteral("/Csv");
  UltimaCartellaUscitaDoc = DirProgramma + QStringLiteral("/Uscita");
  for (const QString& c : {DirScambio, EsportaCartella, UltimaCartellaUscitaDoc})
    ASSERT_TRUE(QDir().mkpath(c));
  QStringList aperte;
  platform::ImpostaApriConProgrammaAssociato([&](const QUrl& u) {
    aperte << QDir::cleanPath(u.toLocalFile());
    return true;
  });
  Apri(0, 0, [&](QDialog& f) {
    for (int formato = 0; formato < 8; ++formato) {
      ScegliFormato(f, formato);
      test::Clicca(f, QStringLiteral("Button_Apri"));
    }
  });
  platform::ImpostaApriConProgrammaAssociato(nullptr);
  const QString scambio = QDir::cleanPath(DirScambio);
  const QString csv = QDir::cleanPath(EsportaCartella);
  const QString uscita = QDir::cleanPath(UltimaCartellaUscitaDoc);
  EXPECT_EQ(aperte, (QStringList{scambio, scambio, scambio, csv, uscita, uscita, uscita, scambio}));
}

// "Esporta" runs the export of the selection in the chosen format: the last invoice in the
// program's own format, into the exchange folder, with the closing message.
TEST_F(FinestraUscitaTest, EsportaPassaIlFormatoScelto) {
  DirScambio = DirProgramma + QStringLiteral("/Scambio");
  Apri(0, 0, [&](QDialog& f) {
    ScegliFormato(f, 0);
    test::Clicca(f, QStringLiteral("Button_Exp"));
  });
  EXPECT_EQ(QDir(DirScambio).entryList({QStringLiteral("*.ED1")}, QDir::Files).size(), 1);
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Il documento 3 è stato esportato")))
      << porta().testiMostrati().join(u'\n').toStdString();
}

// Without the articles', customers' and suppliers' registries the output window does not
// open: the person is told which archive is missing.
TEST_F(FinestraUscitaTest, SenzaAnagraficheLaFinestraNonSiApre) {
  test::LiberaRegistriRiepilogo();
  bool aperta = false;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    aperta = true;
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriStampaDocumentiAnno(TipoDocFattura, 2024, 1, 1, nullptr, 1);
  EXPECT_FALSE(aperta);
  ASSERT_FALSE(porta().messaggi.empty());
  const QString ultimo = porta().messaggi.back().testo;
  EXPECT_TRUE(ultimo.contains(QStringLiteral("Archivio ")) &&
              ultimo.endsWith(QStringLiteral(" non trovato")))
      << ultimo.toStdString();
  // Nothing was output either: no PDF written by the automatic action.
  ApriStampaDocumentiAnno(TipoDocFattura, 2024, 1, 6, nullptr, 4);
  EXPECT_TRUE(UltimoPdfCreato.isEmpty());
  porta().gestori.erase(QStringLiteral("FormFattSt"));
}

// With "Solo totali in stampa" the type prints totals without prices: "i prezzi" and
// "i totali" are not offered, and the run settings say so whatever they held; after a series
// without it, both come back.
TEST_F(FinestraUscitaTest, SoloTotaliNascondePrezziETotali) {
  SoloTotaliInStampa = true;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  SoloTotaliInStampa = false;
  Apri(1, 1, [&](QDialog& f) {
    EXPECT_TRUE(W(f, "CheckBox_Nid")->isHidden());
    EXPECT_TRUE(W(f, "CheckBox_Ntt")->isHidden());
    EXPECT_FALSE(W(f, "GroupBox3")->isHidden());
    const DatiUscitaDoc d = static_cast<TFormFattSt&>(f).MemorizzaDatiFinestra();
    EXPECT_TRUE(d.NonStamparePrezzi);
    EXPECT_FALSE(d.NonStampareTotali);
  });
  SoloTotaliInStampa = false;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  Apri(1, 1, [&](QDialog& f) {
    EXPECT_FALSE(W(f, "CheckBox_Nid")->isHidden());
    EXPECT_FALSE(W(f, "CheckBox_Ntt")->isHidden());
  });
}

// "Documento N." is written once, and only where the two radio buttons are hidden (the
// Filconad operations); elsewhere "un solo documento" names the number, and with several
// documents no label of the hidden number stays.
TEST_F(FinestraUscitaTest, DocumentoNumeroSoloNelleOperazioniFilconad) {
  const auto etichette = [](QDialog& f) {
    int n = 0;
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->text() == QStringLiteral("Documento N.") && !l->isHidden()) ++n;
    return n;
  };
  for (int modo : {2, 9}) {
    SCOPED_TRACE(modo);
    Apri(modo, 1, [&](QDialog& f) {
      EXPECT_TRUE(W(f, "RadioButton3")->isHidden());
      EXPECT_TRUE(W(f, "RadioButton4")->isHidden());
      EXPECT_FALSE(W(f, "Label16")->isHidden());
      EXPECT_FALSE(W(f, "NumberBox4")->isHidden());
      EXPECT_EQ(etichette(f), 1);
    });
  }
  Apri(1, 1, [&](QDialog& f) {
    EXPECT_EQ(etichette(f), 0);
    EXPECT_FALSE(W(f, "NumberBox4")->isHidden());
    test::Clicca(f, QStringLiteral("RadioButton4"));
    EXPECT_TRUE(W(f, "NumberBox4")->isHidden());
    EXPECT_EQ(etichette(f), 0);
  });
}

// The window takes the colours of the settings when shown: its background and, on the button
// panel, the gradient.
TEST_F(FinestraUscitaTest, LaFinestraPrendeIColoriDelleImpostazioni) {
  ColoreFinestre = 0x00E0F0;  // stored as 0xBBGGRR
  ColoreGradChiaro = 0xFFFFFF;
  ColoreGradScuro = 0x808080;
  Apri(1, 1, [&](QDialog& f) {
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0xF0, 0xE0, 0x00));
    QWidget* pannello = W(f, "Panel1");
    EXPECT_TRUE(pannello->autoFillBackground());
    EXPECT_EQ(pannello->palette().brush(QPalette::Window).style(), Qt::LinearGradientPattern);
    EXPECT_EQ(W(f, "BitBtn2")->parentWidget(), pannello);
  });
}

// On the "Modulo" page a click on a module's edit or label selects that module: its edit takes
// the selection colour, its label turns red, its extra box hides and the extra boxes clear.
TEST_F(FinestraUscitaTest, UnClicSulNomeOSullaDescrizioneScegliIlModulo) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  ModuloStampa1 = QStringLiteral("Fattura Def");
  ModuloPredefinito = 1;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura, 0)));
  Apri(1, 1, [&](QDialog& f) {
    const auto premi = [&f](const QString& nome) {
      QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(test::Controllo<QWidget>(f, nome), &e);
    };
    const auto radio = [&f](int n) {
      return test::Controllo<QRadioButton>(f, QStringLiteral("RadioButton_%1").arg(n));
    };
    test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_St2"))->setChecked(true);
    premi(QStringLiteral("Edit_3"));
    EXPECT_TRUE(radio(3)->isChecked());
    EXPECT_TRUE(test::Controllo<QWidget>(f, QStringLiteral("CheckBox_St3"))->isHidden());
    EXPECT_FALSE(test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_St2"))->isChecked());
    auto* edit = test::Controllo<QWidget>(f, QStringLiteral("Edit_3"));
    EXPECT_EQ(edit->palette().color(QPalette::Base), f.palette().color(QPalette::Highlight));
    EXPECT_EQ(test::Controllo<QWidget>(f, QStringLiteral("Label_3"))
                  ->palette()
                  .color(QPalette::WindowText),
              QColor(Qt::red));
    premi(QStringLiteral("Label_5"));
    EXPECT_TRUE(radio(5)->isChecked());
    EXPECT_NE(edit->palette().color(QPalette::Base), f.palette().color(QPalette::Highlight));
    EXPECT_NE(test::Controllo<QWidget>(f, QStringLiteral("Label_3"))
                  ->palette()
                  .color(QPalette::WindowText),
              QColor(Qt::red));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  });
}

}  // namespace
}  // namespace qo
