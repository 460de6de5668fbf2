// From a wrong e-invoice setting of the customer to a valid file, without deleting the invoice,
// as a person goes through the program's own windows: the customer marked "E" (an entity) with
// a private party's 7-character code makes an invoice "verso PA" that the writer refuses; the
// person corrects the customer ("P"), the invoice is posted (and so protected), and then, in the
// invoice's e-invoice window: "Modifica / Sblocca", "Aggiorna dati Cliente", "Crea XML" and
// "Salva doc." give the file, checked by validate-fatturapa, and a stored invoice to private
// parties.

#include "document_header/einvoice_editor_record.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "document_lines/editor/line_editor_windows.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_header/number_chooser_window.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/settings/company_identity.h"
#include "registry/values/field_queries.h"
#include "registry/windows/search_window.h"
#include "shell/main_window.h"
#include "shell/service_installation.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>

#include <memory>

#include <gtest/gtest.h>

namespace qo {
namespace {

class CorrezioneFatturaElettronica : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    AzzeraFinestreDocumento();
    porta().gestori.erase(QStringLiteral("FormMfat3"));
    InstallaServiziFattureElettroniche();
    FinestreEditor().DatiFE = [](int& passo) {
      ApriDocXmlDaDocumento(DocumentoAttivo(), DatiFatturaElettronicaAttivi, passo);
    };
    DirFattureElettroniche = DirDati + QStringLiteral("/FattureXml");
    ASSERT_TRUE(QDir().mkpath(DirFattureElettroniche));
    VersioneFatturaPa = 2;
    XmlMessaggioOkOk = false;
    XmlTipoAnteprima = 5;  // "Nessuna anteprima"
    RecDatiMittenteFE& a = DatiMittenteFE;
    a.IdPaeseTrasmittente = a.IdPaese = a.NazioneSede = QStringLiteral("IT");
    a.IdCodiceTrasmittente = a.IdCodice = QStringLiteral("00743110157");
    a.Denominazione = QStringLiteral("Cartoleria Rossi S.r.l.");
    a.IndirizzoSede = QStringLiteral("Via Roma");
    a.CapSede = QStringLiteral("20121");
    a.ComuneSede = QStringLiteral("Milano");
    a.ProvinciaSede = QStringLiteral("MI");
    a.RegimeFiscale = 0;
    // The customer as typed, with the wrong kind: "E" and a private party's code.
    ELEM* cliente = ArchivioClienti->PE;
    for (const auto& [numero, valore] :
         {std::pair{3, "Via Verdi 3"}, std::pair{4, "Torino"}, std::pair{5, "TO"},
          std::pair{6, "10121"}, std::pair{9, "01234560157"}, std::pair{53, "ABC1234"},
          std::pair{57, "E"}})
      AggiornaCampoElementoNum(cliente, ArchivioClienti, numero, QString::fromUtf8(valore));
    REC_254 articolo;
    PreparaTestoRecord(articolo, true);
    for (const auto& [numero, valore] : {std::pair{1, "A001"}, std::pair{3, "Vite M8"},
                                         std::pair{4, "PZ"}, std::pair{5, "22"}, std::pair{6, "0,50"}})
      ScriviCampoNum(articolo, QString::fromUtf8(valore), ArchivioArticoli, numero);
    std::int32_t codice = NuovoCodiceInterno(ArchivioArticoli);
    ASSERT_GE(SalvaNuovaAnagrafica(ArchivioArticoli, articolo.s, codice), 0);
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    auto facoltativo = porta().Facoltativo();
    porta().gestori[QStringLiteral("TFormNumFat")] = [](QDialog& d) {
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
    porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      f.DrawGrid1->setCurrentCell(1, 2);
      test::Clicca(f, QStringLiteral("BitBtn3"));
    };
    porta().gestori[QStringLiteral("FormMfat1")] = [](QDialog& d) {
      test::Clicca(d, QStringLiteral("BitBtn2"));
    };
    finestra_ = std::make_unique<TForm1>();
  }
  void TearDown() override {
    finestra_.reset();
    EditorDocumentiTest::TearDown();
  }
  void Comando(const char* nome) { finestra_->Voce(QString::fromLatin1(nome))->trigger(); }

  // The invoice as stored, with its e-invoice data loaded into dati.
  static std::optional<Documento> FatturaSalvata(DatiFatturaElettronica& dati) {
    std::optional<Documento> doc = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
    if (doc) CaricaDatiFatturaElettronica(doc->Testata.REC.sFattutaPa, dati);
    return doc;
  }

  std::unique_ptr<TForm1> finestra_;
};

TEST_F(CorrezioneFatturaElettronica, UnaFatturaContabilizzataSiCorreggeSbloccandolaEAggiornandoIlCliente) {
  QO_SALTA_SENZA_ORACOLI();
  // 1. The invoice typed; its e-invoice window shows "Fattura verso PA" and the writer refuses
  // the 7-character code; "Salva doc." stores the data as they are.
  int dettaglio = 0;
  porta().gestori[QStringLiteral("FormMfat3")] = [&](QDialog& d) {
    if (++dettaglio == 1) {
      AggiungiRiga(QStringLiteral("A001"), 10, 0.5)();
      test::Clicca(d, QStringLiteral("Button_FtPa"));
    } else {
      test::Clicca(d, QStringLiteral("BitBtn1"));
    }
  };
  QString errori;
  bool pubblica = false;
  porta().gestori[QStringLiteral("FormDocXml")] = [&](QDialog& f) {
    pubblica = test::Controllo<QRadioButton>(f, "RadioButton_UPA6")->isChecked();
    test::Clicca(f, "BitBtn1_CreaXml");
    errori = test::Controllo<QPlainTextEdit>(f, "Memo_Err")->toPlainText();
    test::Clicca(f, "Button_Salva");
  };
  Comando("Inserisci_Fat_Vd");
  EXPECT_TRUE(pubblica);
  EXPECT_TRUE(errori.contains(QStringLiteral("Dimensione max errata -> CodiceDestinatario (ABC1234) [6...6]")))
      << errori.toStdString();
  DatiFatturaElettronica dati;
  std::optional<Documento> salvata = FatturaSalvata(dati);
  ASSERT_TRUE(salvata);
  EXPECT_TRUE(dati.RadioButton_UPA6);

  // 2. The person corrects the customer: "P". The stored invoice keeps its own data.
  ASSERT_NE(ArchivioClienti->PE, nullptr);
  AggiornaCampoElementoNum(ArchivioClienti->PE, ArchivioClienti, 57, QStringLiteral("P"));

  // 3. The invoice is posted: its header carries the mark a posting of the statement of account
  // leaves, which protects it.
  salvata = FatturaSalvata(dati);
  ASSERT_TRUE(salvata);
  salvata->Testata.REC.ScaricatoMag = AggiornatoEstrattoConto;
  ASSERT_TRUE(SalvaDocumento(*salvata));

  // 4. Opened again: its e-invoice window is protected; "Sblocca", "Aggiorna dati Cliente",
  // "Crea XML", "Salva doc.".
  dettaglio = 0;
  porta().gestori[QStringLiteral("FormMfat3")] = [&](QDialog& d) {
    if (++dettaglio == 1)
      test::Clicca(d, QStringLiteral("Button_FtPa"));
    else
      test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  QString titoloProtetto, titoloSbloccato;
  bool aggiornaAttivoPrima = true, aggiornaAttivoDopo = false, privatoDopo = false, sbloccaVisibile = false;
  errori.clear();
  porta().gestori[QStringLiteral("FormDocXml")] = [&](QDialog& f) {
    titoloProtetto = f.windowTitle();
    aggiornaAttivoPrima = test::Controllo<QWidget>(f, "Button_AggCli")->isEnabled();
    auto* sblocca = f.findChild<QAction*>(QStringLiteral("Sblocca1"));
    ASSERT_NE(sblocca, nullptr);
    sbloccaVisibile = sblocca->isVisible();
    sblocca->trigger();
    titoloSbloccato = f.windowTitle();
    aggiornaAttivoDopo = test::Controllo<QWidget>(f, "Button_AggCli")->isEnabled();
    test::Clicca(f, "Button_AggCli");
    privatoDopo = test::Controllo<QRadioButton>(f, "RadioButton_Prv6")->isChecked();
    test::Clicca(f, "BitBtn1_CreaXml");
    errori = test::Controllo<QPlainTextEdit>(f, "Memo_Err")->toPlainText();
    test::Clicca(f, "Button_Salva");
  };
  Comando("Modifica_Fat_Vd");
  EXPECT_TRUE(titoloProtetto.contains(QStringLiteral("<<<Doc. Protetto>>>"))) << titoloProtetto.toStdString();
  EXPECT_FALSE(aggiornaAttivoPrima);
  EXPECT_TRUE(sbloccaVisibile);
  EXPECT_FALSE(titoloSbloccato.contains(QStringLiteral("Protetto"))) << titoloSbloccato.toStdString();
  EXPECT_TRUE(aggiornaAttivoDopo);
  EXPECT_TRUE(privatoDopo);
  EXPECT_EQ(ErroriCreazioneXml, 0) << errori.toStdString();

  // The stored invoice: to private parties, still posted, its file named and valid.
  salvata = FatturaSalvata(dati);
  ASSERT_TRUE(salvata);
  EXPECT_FALSE(dati.RadioButton_UPA6);
  EXPECT_EQ(salvata->Testata.REC.Tp_0no_1PA_2B2B, 2);
  EXPECT_NE(salvata->Testata.REC.ScaricatoMag, 0);
  const QString file = DirFattureElettroniche + QLatin1Char('/') + salvata->Testata.REC.nf_Xml +
                       QStringLiteral(".xml");
  ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  QProcess validatore;
  validatore.start(test::PercorsoOracolo(QStringLiteral("../tools/validate-fatturapa")), {file});
  ASSERT_TRUE(validatore.waitForFinished(60000));
  EXPECT_EQ(validatore.exitCode(), 0) << validatore.readAll().toStdString();
  QFile xml(file);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  const QByteArray testo = xml.readAll();
  EXPECT_TRUE(testo.contains("<FormatoTrasmissione>FPR12</FormatoTrasmissione>"));
  EXPECT_TRUE(testo.contains("<CodiceDestinatario>ABC1234</CodiceDestinatario>"));
}

// From the batch output (no rows editor) the virtual stamp's new total is split by the header's
// payment code: two instalments (code 102) whose amounts add up to the new total.
TEST_F(CorrezioneFatturaElettronica,
       SenzaEditorLeScadenzeDelNuovoTotaleVengonoDalCodiceDiPagamento) {
  ModoDocXml = 1;
  Documento doc;
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.DGG = 3;
  t.DMM = 5;
  t.DAA = 2024;
  t.COPASC9 = 102;
  t.TOT_IMPOSTA = 33.11;
  const QString testo = ServiziFinestraFEInstallati().ScadenzeDelTotale(t, 185.61);
  const QStringList campi = testo.split(QLatin1Char('|'));
  ASSERT_GE(campi.size(), 5) << testo.toStdString();
  EXPECT_EQ(campi[0], "2");
  double somma = 0;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(campi[2 * i - 1].size(), 10) << testo.toStdString();  // dd/mm/yyyy
    somma += QLocale(QLocale::Italian).toDouble(campi[2 * i]);
  }
  EXPECT_NEAR(somma, 185.61, 0.001) << testo.toStdString();
  t.COPASC9 = 400;  // no due dates: the ones stored stay
  EXPECT_TRUE(ServiziFinestraFEInstallati().ScadenzeDelTotale(t, 185.61).isEmpty());
}

}  // namespace
}  // namespace qo
