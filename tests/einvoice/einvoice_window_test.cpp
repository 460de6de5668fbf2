// The e-invoice window of a document, opened as the document editor and the batch output open
// it, driven through the scripted interaction port: the document's data shown, the file
// created by the writer and validated by the official schema, phase 1 recorded in the year
// folder; a document that cannot make a valid file shows the error list and leaves no file.

#include "document_header/einvoice_editor_record.h"
#include "document_output/batch_output.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/editing_marks.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/store_files.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/einvoice_commands.h"
#include "einvoice/einvoice_windows.h"
#include "einvoice/window/attachment_commands.h"
#include "einvoice/window/document_xml_services.h"
#include "einvoice/window/document_xml_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "support/kill_points.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "writer_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

class FinestraFatturaXml : public test::AmbienteTest {
 protected:
  // Invoices 7, 8 and 9 of 2024 stored, each with its e-invoice data and its own file
  // progressive, and the output choice of all three ("Crea XML" from the outputs).
  void TreFattureInUscita(DatiUscitaDoc& uscita) {
    for (const char* est : {"KEY", "TST", "DTT"})
      ASSERT_TRUE(platform::SalvaFileIntero(
          NomeFileDoc(TipoDocFattura, 2024, 0, QString::fromLatin1(est), false), {}));
    for (const int n : {7, 8, 9}) {
      Documento d = doc_;
      d.Numero = n;
      Rec_TestFatt2v& t = d.Testata.REC;
      t.NumDoc = t.NUM_FATT = n;
      t.ALFN_FATT2 = QString::number(n);
      DatiFatturaElettronica dati = test::DatiFEDiProva();
      dati.Ed_ProgrFile1 = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
      t.sFattutaPa = ComponiDatiFatturaElettronica(dati, 2);
      ASSERT_TRUE(ScriviDocumento(d, false, true));
    }
    uscita.Tipo = TipoDocFattura;
    uscita.Anno = 2024;
    uscita.Modo = 3;
    uscita.UnSoloDocumento = false;
    uscita.DaNumero = 7;
    uscita.ANumero = 9;
  }
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso("Archivi");
    DirFattureElettroniche = Percorso("FattureXml");
    for (const QString& d : {DirArchivi, DirFattureElettroniche}) ASSERT_TRUE(QDir().mkpath(d));
    VersioneFatturaPa = 2;
    DatiMittenteFE = test::AziendaDiProva();
    XmlMessaggioOkOk = true;
    XmlTipoAnteprima = 5;  // "Nessuna anteprima"
    Documento& doc = doc_;
    doc = test::FatturaDiProva();
    doc.Testata.REC.NOMECLIFATT = 1;
    AggiungiRighe();
    doc.Testata.REC.NomeDoc = QStringLiteral("Fattura");
    doc.Testata.REC.sFattutaPa = ComponiDatiFatturaElettronica(test::DatiFEDiProva(), 2);
    clienti_.a.PElemtr = clienti_.Aggiungi({{1, "Bianchi Forniture"}});
    ArchivioClienti = &clienti_.a;
    salvaPrima_ = ServiziFinestraFEInstallati().SalvaDocumento;
    ServiziFinestraFEInstallati().SalvaDocumento = [this](Documento&) {
      ++salvataggi_;
      return true;
    };
  }
  void TearDown() override {
    ArchivioClienti = nullptr;
    ServiziFinestraFEInstallati().SalvaDocumento = salvaPrima_;
    AmbienteTest::TearDown();
  }
  // Two rows at 22%, with the header's totals worked out by hand: 3 x 10.00 + 1 x 20.50.
  void AggiungiRighe() {
    Documento& doc = doc_;
    for (const auto& [descrizione, quantita, prezzo] :
         {std::tuple{"Risme di carta A4", 3.0, 10.0}, std::tuple{"Toner nero", 1.0, 20.5}}) {
      Rec_DettFatt2v r;
      r.DSCR = QString::fromUtf8(descrizione);
      r.CodArt = QStringLiteral("ART");
      r.QTA1 = quantita;
      r.PRZ = prezzo;
      r.IVA3 = 22;
      r.UM3 = QStringLiteral("pz");
      doc.Righe.Accoda(r);
    }
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.ALQ_IVA[1] = 22;
    t.TOTALI_IMP[1] = 50.5;
    t.TOT_IMPONIBILE = 50.5;
    t.TOT_IMPOSTA = 11.11;
    t.TOT_FATTURA = 61.61;
  }
  QString PercorsoAtteso() const {
    return DirFattureElettroniche + QStringLiteral("/IT00743110157_00007.xml");
  }

  // The document the window is handed and its e-invoice record, built here: the editor's
  // document and record are not set.
  Documento doc_;
  DatiFatturaElettronica dati_;
  test::RegistroProva clienti_{AClienti7, {{1, 40}}};
  std::function<bool(Documento&)> salvaPrima_;
  int salvataggi_ = 0;
};

TEST_F(FinestraFatturaXml, DalDocumentoMostraIDatiCreaUnFileValidoERegistraLaFase1) {
  QO_SALTA_SENZA_ORACOLI();
  QString codiceMostrato, cliente, errori, albero;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    codiceMostrato = Controllo<QLineEdit>(f, "Ed_CodUf1")->text();
    cliente = Controllo<QLabel>(f, "Label_Cliente")->text();
    EXPECT_TRUE(Controllo<QWidget>(f, "BitBtn1_CreaXml")->isVisibleTo(&f));
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_StXml")->isVisibleTo(&f));  // no file yet
    EXPECT_EQ(Controllo<QLabel>(f, "Label_Ed_CodUf1")->text(), "Codice SdI");
    Clicca(f, "BitBtn1_CreaXml");
    errori = Controllo<QPlainTextEdit>(f, "Memo_Err")->toPlainText();
    auto* alberoXml = Controllo<QTreeWidget>(f, "JvTreeView1");
    albero = alberoXml->topLevelItem(0)->child(0)->text(0);
    EXPECT_EQ(Controllo<QTabWidget>(f, "PageControl1")->currentWidget()->objectName(), "TabSheet3_Xml");
    EXPECT_TRUE(Controllo<QWidget>(f, "Button_StXml")->isVisibleTo(&f));
    EXPECT_EQ(Controllo<QLineEdit>(f, "Edit_nfXml1")->text(), PercorsoAtteso());
    Clicca(f, "Button_Salva");
  };
  int azione = 0;
  ApriDocXmlDaDocumento(doc_, dati_, azione);

  EXPECT_EQ(codiceMostrato, "ABC1234");
  EXPECT_EQ(cliente, "Bianchi Forniture S.p.A.");
  EXPECT_EQ(azione, 10);
  EXPECT_EQ(ErroriCreazioneXml, 0) << errori.toStdString();
  EXPECT_TRUE(albero.startsWith("FatturaElettronica (versione=\"FPR12\"")) << albero.toStdString();
  ASSERT_TRUE(QFile::exists(PercorsoAtteso()));
  QFile f(PercorsoAtteso());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  EXPECT_TRUE(test::ErroriSchema(xml).isEmpty()) << test::ErroriSchema(xml).join('\n').toStdString();
  EXPECT_EQ(test::ValoreXPath(xml, "//ImportoTotaleDocumento"), "61.61");
  EXPECT_EQ(test::ValoriXPath(xml, "//DettaglioLinee/PrezzoTotale"), QStringList({"30.00", "20.50"}));
  EXPECT_EQ(doc_.Testata.REC.nf_Xml, "IT00743110157_00007");
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains("creata con successo!"));

  // Phase 1 in the year folder, with the copy of the file.
  const QString anno = CartellaAnnoFE(2024);
  EXPECT_TRUE(QFile::exists(anno + QStringLiteral("/IT00743110157_00007.xml")));
  ASSERT_TRUE(LeggiFasiDocXml(NomeFileFasiDoc(doc_, anno)));
  EXPECT_TRUE(FasiDocCorrente.fase1);
  EXPECT_EQ(FasiDocCorrente.fileXml, "IT00743110157_00007.xml");
  EXPECT_FALSE(FasiDocCorrente.fase2);
  EXPECT_FALSE(FasiDocCorrente.fase3);
  // Closing stored the data text back into the header.
  EXPECT_FALSE(doc_.Testata.REC.sFattutaPa.isEmpty());
  EXPECT_EQ(doc_.Testata.REC.Tp_0no_1PA_2B2B, 2);
}

TEST_F(FinestraFatturaXml, UnDocumentoIncompletoMostraGliErroriENonLasciaFile) {
  QO_SALTA_SENZA_ORACOLI();
  // The customer has neither VAT number nor tax code, and is missing from the registry.
  doc_.Testata.REC.PartitaIva.clear();
  doc_.Testata.REC.CodiceFisc.clear();
  doc_.Testata.REC.NOMECLIFATT = 99;
  QString errori, pagina;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    Clicca(f, "BitBtn1_CreaXml");
    errori = Controllo<QPlainTextEdit>(f, "Memo_Err")->toPlainText();
    pagina = Controllo<QTabWidget>(f, "PageControl1")->currentWidget()->objectName();
    Clicca(f, "BitBtn2");
  };
  EXPECT_FALSE(ApriDocXml(doc_, dati_, 0));
  EXPECT_EQ(pagina, "TabSheet2_Err");
  EXPECT_GT(ErroriCreazioneXml, 0);
  EXPECT_TRUE(errori.contains("Codice 00417")) << errori.toStdString();
  EXPECT_TRUE(errori.contains("Destinatario documento \"Bianchi Forniture S.p.A.\" non trovato"))
      << errori.toStdString();
  EXPECT_TRUE(errori.contains(" -> ")) << errori.toStdString();
  EXPECT_FALSE(QFile::exists(PercorsoAtteso()));
  EXPECT_FALSE(porta().testiMostrati().join('\n').contains("creata con successo!"));
  // No phase 1 for a file that does not exist.
  EXPECT_FALSE(QFile::exists(NomeFileFasiDoc(doc_, CartellaAnnoFE(2024))));
  EXPECT_EQ(AzioneDocXml, -10);
  // The error list is kept for this document, and only for it.
  const QStringList salvati = CaricaErroriXml(ErroriDocXml.value(0));
  EXPECT_FALSE(salvati.isEmpty());
  EXPECT_TRUE(CaricaErroriXml(QStringLiteral("Documento Elettronico in formato Xml -> altro")).isEmpty());
}

// The window reads and marks the editing marks of the document in hand with nothing of the
// editor installed: a document that may not be changed shows " <<<Doc. Protetto>>>" and keeps
// its header's e-invoice data as they were; a changed one shows " [modific.]" and "Annulla".
TEST_F(FinestraFatturaXml, TheWindowReadsTheDocumentsEditingMarksWithNothingInstalled) {
  struct Caso {
    const char* nome;
    bool modificabile;
    bool modificato;
    const char* coda;
    const char* chiudi;
  };
  const Caso casi[] = {{"protetto", false, false, " <<<Doc. Protetto>>>", "Chiudi"},
                       {"modificato", true, true, " [modific.]", "Annulla"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    DocModificabileOk = c.modificabile;
    DettaglioModificato = c.modificato;
    OraUltimaModifica = c.modificato ? 45300.5 : 0.0;
    const QString datiPrima = doc_.Testata.REC.sFattutaPa;
    QString titolo, chiudi;
    porta().gestori["FormDocXml"] = [&](QDialog& f) {
      titolo = f.windowTitle();
      chiudi = Controllo<QPushButton>(f, "BitBtn2")->text();
      Clicca(f, "BitBtn2");
    };
    ApriDocXml(doc_, dati_, 0);
    EXPECT_TRUE(titolo.endsWith(QString::fromUtf8(c.coda))) << titolo.toStdString();
    EXPECT_EQ(chiudi, QString::fromUtf8(c.chiudi));
    if (!c.modificabile) {
      EXPECT_EQ(doc_.Testata.REC.sFattutaPa, datiPrima);
      EXPECT_FALSE(DettaglioModificato);
    }
  }
  // Data stored into the header of a document that may be changed mark it changed, stamped.
  DocModificabileOk = true;
  DettaglioModificato = false;
  OraUltimaModifica = 0.0;
  doc_.Testata.REC.sFattutaPa.clear();
  SalvaDatiDocXml(doc_, test::DatiFEDiProva(), false, QString());
  EXPECT_FALSE(doc_.Testata.REC.sFattutaPa.isEmpty());
  EXPECT_TRUE(DettaglioModificato);
  EXPECT_GT(OraUltimaModifica, 0.0);
}

TEST_F(FinestraFatturaXml, DalleUsciteInSerieSenzaErroriSiChiudeDaSolaESalvaIlNome) {
  QO_SALTA_SENZA_ORACOLI();
  bool datiVisibili = true, dettaglio = true;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    auto* pagine = Controllo<QTabWidget>(f, "PageControl1");
    datiVisibili = pagine->isTabVisible(pagine->indexOf(Controllo<QWidget>(f, "TabSheet1_Test")));
    dettaglio = Controllo<QWidget>(f, "Button_Dett")->isVisibleTo(&f);
    XmlMessaggioOkOk = false;
    Controllo<QCheckBox>(f, "CheckBox_Ok")->setChecked(false);
    Clicca(f, "BitBtn1_CreaXml");  // closes the window by itself
  };
  EXPECT_TRUE(ApriDocXml(doc_, dati_, 1));
  EXPECT_FALSE(datiVisibili);
  EXPECT_FALSE(dettaglio);
  EXPECT_EQ(salvataggi_, 1);  // the file name changed: the document is saved
  EXPECT_TRUE(QFile::exists(PercorsoAtteso()));
}

// The window works on the document and the record it is handed: the current document of the
// editor (here another one, of another type) is neither read nor changed.
TEST_F(FinestraFatturaXml, LavoraSulDocumentoCheLeVieneDatoNonSuQuelloCorrente) {
  QO_SALTA_SENZA_ORACOLI();
  Documento doc = doc_;
  Documento altro;
  altro.Tipo = TipoDocFatturaAcquisto;
  altro.Anno = 2023;
  altro.Numero = 3;
  altro.Testata = TestataDocNuova();
  altro.Testata.REC.NUM_FATT = 3;
  altro.Testata.REC.sFattutaPa = QStringLiteral("non valido");
  DocumentoAttivo() = altro;
  DatiFatturaElettronicaAttivi = DatiFatturaElettronica();
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    XmlMessaggioOkOk = false;
    Controllo<QCheckBox>(f, "CheckBox_Ok")->setChecked(false);
    Clicca(f, "BitBtn1_CreaXml");
  };
  DatiFatturaElettronica dati;
  EXPECT_TRUE(ApriDocXml(doc, dati, 1)) << ErroriDocXml.join('\n').toStdString();
  EXPECT_EQ(dati.Ed_CodUf1, "ABC1234");  // the handed document's own data
  EXPECT_EQ(doc.Testata.REC.nf_Xml, "IT00743110157_00007");
  ASSERT_TRUE(QFile::exists(PercorsoAtteso()));
  QFile f(PercorsoAtteso());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  EXPECT_TRUE(test::ErroriSchema(xml).isEmpty())
      << test::ErroriSchema(xml).join('\n').toStdString();
  EXPECT_EQ(test::ValoreXPath(xml, "//ImportoTotaleDocumento"), "61.61");
  EXPECT_TRUE(QFile::exists(NomeFileFasiDoc(doc, CartellaAnnoFE(2024))));
  // The current document and the shared record are as they were.
  EXPECT_TRUE(DocumentoAttivo() == altro);
  EXPECT_TRUE(DatiFatturaElettronicaAttivi == DatiFatturaElettronica());
  EXPECT_FALSE(QDir(CartellaAnnoFE(2023)).exists());
}

// "Crea XML" of the output window over two stored invoices in a row, the first naming an order
// and the second without e-invoice data of its own (the default data apply): each gets its own
// file from its own header and number, the second without the first's order; neither the
// editor's document nor its e-invoice record is read or changed.
TEST_F(FinestraFatturaXml, DalleUsciteInSerieOgniDocumentoHaIlSuoFile) {
  QO_SALTA_SENZA_ORACOLI();
  DatiFatturaElettronica predefiniti = test::DatiFEDiProva();
  ASSERT_TRUE(SalvaDatiFEDefault(PercorsoParDocXml(), predefiniti));
  // Each window's error list as its create command left it: the window closes at once, but the
  // list is still there for whoever reads it.
  QStringList elenchi;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    XmlMessaggioOkOk = false;
    Controllo<QCheckBox>(f, "CheckBox_Ok")->setChecked(false);
    Clicca(f, "BitBtn1_CreaXml");  // closes the window by itself
    elenchi << Controllo<QPlainTextEdit>(f, "Memo_Err")->toPlainText();
  };
  const Documento base = doc_;
  // The invoices' store of the year, empty, so that no save asks to create it.
  for (const char* est : {"KEY", "TST", "DTT"})
    ASSERT_TRUE(platform::SalvaFileIntero(
        NomeFileDoc(TipoDocFattura, 2024, 0, QString::fromLatin1(est), false), {}));
  for (const bool tieni : {true, false}) {
    SCOPED_TRACE(tieni ? "tabelle tenute" : "tabelle azzerate");
    // Kept or not, the default data loaded for the second give it their own (empty) tables.
    XmlMantieniTabelleOk = tieni;
    // The first invoice (7) names an order; the second (8) has no e-invoice data.
    Documento primo = base;
    DatiFatturaElettronica conOrdine = test::DatiFEDiProva();
    conOrdine.CheckBox_212 = true;
    conOrdine.StringGrid_212.ImpostaCella(ColRifDocumento, 1, QStringLiteral("ORD-77"));
    primo.Testata.REC.sFattutaPa = ComponiDatiFatturaElettronica(conOrdine, 2);
    Documento secondo = base;
    secondo.Numero = 8;
    Rec_TestFatt2v& t2 = secondo.Testata.REC;
    t2.NumDoc = 8;
    t2.NUM_FATT = 8;
    t2.ALFN_FATT2 = QStringLiteral("8");
    t2.sFattutaPa.clear();
    for (Documento* d : {&primo, &secondo}) ASSERT_TRUE(ScriviDocumento(*d, false, true));
    // The editor holds another document, of another type.
    const Documento editore = DocumentoAttivo() = [] {
      Documento altro;
      altro.Tipo = TipoDocDdt;
      altro.Anno = 2023;
      altro.Numero = 3;
      altro.Testata = TestataDocNuova();
      return altro;
    }();
    DatiFatturaElettronicaAttivi = DatiFatturaElettronica();

    DatiUscitaDoc uscita;
    uscita.Tipo = TipoDocFattura;
    uscita.Anno = 2024;
    uscita.Modo = 3;
    uscita.UnSoloDocumento = false;
    uscita.DaNumero = 7;
    uscita.ANumero = 8;
    EXPECT_EQ(CreaXmlDocumenti(uscita), (QList<int>{7, 8}))
        << ErroriDocXml.join('\n').toStdString();

    QStringList ordini;
    for (const int n : {7, 8}) {
      const std::optional<Documento> letto = LeggiDocumento(TipoDocFattura, 2024, 0, n);
      ASSERT_TRUE(letto);
      // The file name each window gave was saved into that document's header.
      const QString nome = letto->Testata.REC.nf_Xml.trimmed();
      ASSERT_FALSE(nome.isEmpty()) << n;
      QFile f(DirFattureElettroniche + u'/' + nome + QStringLiteral(".xml"));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
      const QByteArray xml = f.readAll();
      EXPECT_TRUE(test::ErroriSchema(xml).isEmpty())
          << n << test::ErroriSchema(xml).join('\n').toStdString();
      EXPECT_EQ(test::ErroriValidatoreFatturaPA(f.fileName()), QString()) << n;
      EXPECT_EQ(test::ValoreXPath(xml, "//DatiGeneraliDocumento/Numero"), QString::number(n));
      ordini << test::ValoreXPath(xml, "//DatiOrdineAcquisto/IdDocumento");
    }
    EXPECT_EQ(ordini, (QStringList{"ORD-77", "<assente>"}));
    ASSERT_EQ(elenchi.size(), 2);
    for (const QString& elenco : elenchi)
      EXPECT_TRUE(elenco.contains(QStringLiteral(
          "Nessun errore riscontrato nella creazione del formato elettronico del documento")))
          << elenco.toStdString();
    elenchi.clear();
    EXPECT_TRUE(DocumentoAttivo() == editore);
    EXPECT_TRUE(DatiFatturaElettronicaAttivi == DatiFatturaElettronica());
    for (const QString& file : QDir(DirFattureElettroniche).entryList(QDir::Files))
      QFile::remove(DirFattureElettroniche + u'/' + file);
  }
}

// "Crea XML" of the output window over three stored invoices with the disk full from each of
// its writes on: an invoice the run reports created has its file whole in the e-invoice folder
// and in the year folder, and its document names it; no document and no phase record ever
// names a file that is not there whole; each invoice not created is told; and the run made
// again with room on the disk creates all three with the same bytes.
TEST_F(FinestraFatturaXml, DalleUsciteADiscoPienoNessunDocumentoNominaUnFileAssente) {
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    Controllo<QCheckBox>(f, "CheckBox_Ok")->setChecked(false);
    Clicca(f, "BitBtn1_CreaXml");  // closes the window by itself
  };
  XmlMessaggioOkOk = false;
  const QList<int> numeri{7, 8, 9};
  DatiUscitaDoc uscita;
  ASSERT_NO_FATAL_FAILURE(TreFattureInUscita(uscita));
  const QString radice = DirProgramma;
  const test::Fotografia prima = test::FotografaCartella(radice);
  const auto leggi = [](const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // Each invoice's header before any run: one not created is left so.
  std::map<int, Rec_TestFatt2v> intatte;
  for (const int n : numeri) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    ASSERT_TRUE(d);
    intatte[n] = d->Testata.REC;
  }

  // The whole run: the bytes of each invoice's file.
  int scritture = 0;
  {
    test::ContatoreScritture contatore;
    ASSERT_EQ(CreaXmlDocumenti(uscita), numeri) << ErroriDocXml.join('\n').toStdString();
    scritture = contatore.Numero();
  }
  std::map<int, QByteArray> attesi;
  for (const int n : numeri) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    ASSERT_TRUE(d);
    attesi[n] = leggi(DirFattureElettroniche + u'/' + d->Testata.REC.nf_Xml.trimmed() + ".xml");
    ASSERT_FALSE(attesi[n].isEmpty()) << n;
  }

  // What the folder holds after a run that created creati.
  const auto controlla = [&](const QList<int>& creati, int n) {
    for (const int numero : numeri) {
      SCOPED_TRACE(testing::Message() << "scrittura " << n << ", fattura " << numero);
      const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, numero);
      ASSERT_TRUE(d);
      const QString nome = d->Testata.REC.nf_Xml.trimmed();
      if (creati.contains(numero)) EXPECT_FALSE(nome.isEmpty());
      // Not created: told, and its document as it was.
      if (!creati.contains(numero)) EXPECT_TRUE(d->Testata.REC == intatte[numero]);
      if (!nome.isEmpty()) {
        EXPECT_EQ(leggi(DirFattureElettroniche + u'/' + nome + ".xml"), attesi[numero]);
        EXPECT_EQ(leggi(CartellaAnnoFE(2024) + u'/' + nome + ".xml"), attesi[numero]);
      }
      QStringList righe;
      const QString fasi = NomeFileFasiDoc(*d, CartellaAnnoFE(2024));
      if (!QFile::exists(fasi)) continue;
      ASSERT_TRUE(platform::LeggiRigheTesto(fasi, righe));
      RecFasiDocXml rec;
      LeggiRigheFasiDocXml(righe, 0, rec);
      if (!rec.fase1) continue;
      EXPECT_EQ(rec.fileXml, nome + ".xml");
      EXPECT_EQ(leggi(CartellaAnnoFE(2024) + u'/' + rec.fileXml), attesi[numero]);
    }
  };
  int nonCreate = 0;
  for (int n = 1; n <= scritture; ++n) {
    test::RipristinaCartella(radice, prima);
    const std::size_t messaggi = porta().messaggi.size();
    QList<int> creati;
    {
      test::DiscoPienoDallaScrittura pieno(n);
      creati = CreaXmlDocumenti(uscita);
    }
    controlla(creati, n);
    // No temporary of the batch's files or phase records is left behind.
    for (const QString& c : {DirFattureElettroniche, CartellaAnnoFE(2024)})
      EXPECT_EQ(QDir(c).entryList({QStringLiteral("*") + platform::SuffissoCopiaParziale},
                                  QDir::Files | QDir::Hidden),
                QStringList())
          << n;
    if (creati != numeri) {
      ++nonCreate;
      EXPECT_GT(porta().messaggi.size(), messaggi) << n;
    }
    // Made again with room on the disk: every invoice created, none twice.
    EXPECT_EQ(CreaXmlDocumenti(uscita), numeri) << n;
    controlla(numeri, n);
  }
  EXPECT_GT(nonCreate, 0);
}

// "Crea XML" of the output window over three stored invoices, libxml2 without memory while the
// second one's window creates it: the program goes on, that invoice is told as not created with
// the reason in its error list, and has no file; the other two are created as usual. The same
// document's own "Crea XML" says that it failed.
TEST_F(FinestraFatturaXml, SenzaMemoriaPerLoScrittoreLaFatturaNonECreataELeAltreSi) {
  XmlMessaggioOkOk = false;
  int finestre = 0;
  QString errori;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    Controllo<QCheckBox>(f, "CheckBox_Ok")->setChecked(false);
    if (++finestre != 2) {
      Clicca(f, "BitBtn1_CreaXml");  // closes the window by itself
      return;
    }
    {
      const test::MemoriaLibxmlEsaurita esaurita(1, true);
      Clicca(f, "BitBtn1_CreaXml");
    }
    errori = Controllo<QPlainTextEdit>(f, "Memo_Err")->toPlainText();
    EXPECT_EQ(Controllo<QTabWidget>(f, "PageControl1")->currentWidget()->objectName(),
              "TabSheet2_Err");
    Clicca(f, "BitBtn2");
  };
  DatiUscitaDoc uscita;
  ASSERT_NO_FATAL_FAILURE(TreFattureInUscita(uscita));
  const QString motivo = QString::fromUtf8(MotivoScritturaXmlFallita);
  EXPECT_EQ(CreaXmlDocumenti(uscita), (QList<int>{7, 9}));
  EXPECT_EQ(finestre, 3);
  EXPECT_TRUE(errori.contains(QStringLiteral("Impossibile scrivere il file ") +
                              DirFattureElettroniche +
                              QStringLiteral("/IT00743110157_00008.xml: ") + motivo))
      << errori.toStdString();
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QString::fromLatin1(MessaggioErroriXml)));
  for (const int n : {7, 8, 9}) {
    SCOPED_TRACE(n);
    const QString nome = QStringLiteral("IT00743110157_%1.xml").arg(n, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(QFile::exists(DirFattureElettroniche + u'/' + nome), n != 8);
    EXPECT_EQ(QFile::exists(CartellaAnnoFE(2024) + u'/' + nome), n != 8);
  }

  // The document's own "Crea XML" (from the editor) says that it failed, and writes nothing.
  std::optional<Documento> otto = LeggiDocumento(TipoDocFattura, 2024, 0, 8);
  ASSERT_TRUE(otto);
  // Its document names no file.
  EXPECT_EQ(otto->Testata.REC.nf_Xml.trimmed(), QString());
  DatiFatturaElettronica dati;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    {
      const test::MemoriaLibxmlEsaurita esaurita(1, true);
      Clicca(f, "BitBtn1_CreaXml");
    }
    errori = Controllo<QPlainTextEdit>(f, "Memo_Err")->toPlainText();
    Clicca(f, "BitBtn2");
  };
  const std::size_t messaggi = porta().messaggi.size();
  EXPECT_FALSE(ApriDocXml(*otto, dati, 0));
  EXPECT_GT(ErroriCreazioneXml, 0);
  EXPECT_TRUE(errori.contains(motivo)) << errori.toStdString();
  EXPECT_GT(porta().messaggi.size(), messaggi);
  EXPECT_FALSE(QFile::exists(DirFattureElettroniche + u'/' + "IT00743110157_00008.xml"));
  EXPECT_FALSE(porta().testiMostrati().join('\n').contains("creata con successo!"));
}

// "Crea XML" of the output window over three stored invoices, the program killed just before
// each of its writes and started again (the interrupted act recovered, the store read): each
// invoice is either created whole - its document names its file, the file is whole in the
// e-invoice folder and in the year folder, its phase record names it - or left as it was - its
// header as before, no file of its name, no phase record; never a file without the name in its
// document, or a name without its file. Made again after the kill, the run creates all three
// with the same bytes.
TEST_F(FinestraFatturaXml, DalleUsciteUccisoAOgniScritturaOgniFatturaCreataInteraOIntatta) {
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    Controllo<QCheckBox>(f, "CheckBox_Ok")->setChecked(false);
    Clicca(f, "BitBtn1_CreaXml");  // closes the window by itself
  };
  XmlMessaggioOkOk = false;
  const QList<int> numeri{7, 8, 9};
  DatiUscitaDoc uscita;
  ASSERT_NO_FATAL_FAILURE(TreFattureInUscita(uscita));
  const auto leggi = [](const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  std::map<int, Rec_TestFatt2v> intatte;
  for (const int n : numeri) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->Testata.REC.nf_Xml.trimmed().isEmpty());
    intatte[n] = d->Testata.REC;
  }
  const QString radice = DirProgramma;
  const test::Fotografia prima = test::FotografaCartella(radice);

  // The whole run: each invoice's file name and bytes.
  int scritture = 0;
  {
    test::ContatoreScritture contatore;
    ASSERT_EQ(CreaXmlDocumenti(uscita), numeri) << ErroriDocXml.join('\n').toStdString();
    scritture = contatore.Numero();
  }
  std::map<int, QString> nomi;
  std::map<int, QByteArray> attesi;
  for (const int n : numeri) {
    const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, n);
    ASSERT_TRUE(d);
    nomi[n] = d->Testata.REC.nf_Xml.trimmed() + QStringLiteral(".xml");
    attesi[n] = leggi(DirFattureElettroniche + u'/' + nomi[n]);
    ASSERT_FALSE(attesi[n].isEmpty()) << n;
  }

  int create = 0, intatteDopo = 0, uccisePrimaDeiNomi = 0;
  // The temporary files of the batch's save left in the two folders.
  const auto temporanei = [&] {
    QStringList t;
    for (const QString& c : {DirFattureElettroniche, CartellaAnnoFE(2024)})
      t << QDir(c).entryList({QStringLiteral("*") + platform::SuffissoCopiaParziale},
                             QDir::Files | QDir::Hidden);
    return t;
  };
  const auto controlla = [&](int n) {
    for (const int numero : numeri) {
      SCOPED_TRACE(testing::Message() << "scrittura " << n << ", fattura " << numero);
      const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, numero);
      ASSERT_TRUE(d);
      const QString nome = d->Testata.REC.nf_Xml.trimmed();
      const QString fasi = NomeFileFasiDoc(*d, CartellaAnnoFE(2024));
      RecFasiDocXml rec;
      if (QFile::exists(fasi)) {
        QStringList righe;
        ASSERT_TRUE(platform::LeggiRigheTesto(fasi, righe));
        LeggiRigheFasiDocXml(righe, 0, rec);
      }
      if (nome.isEmpty()) {
        ++intatteDopo;
        EXPECT_TRUE(d->Testata.REC == intatte[numero]);
        EXPECT_FALSE(QFile::exists(DirFattureElettroniche + u'/' + nomi[numero]));
        EXPECT_FALSE(QFile::exists(CartellaAnnoFE(2024) + u'/' + nomi[numero]));
        EXPECT_FALSE(rec.fase1);
      } else {
        ++create;
        EXPECT_EQ(nome + QStringLiteral(".xml"), nomi[numero]);
        EXPECT_EQ(leggi(DirFattureElettroniche + u'/' + nomi[numero]), attesi[numero]);
        EXPECT_EQ(leggi(CartellaAnnoFE(2024) + u'/' + nomi[numero]), attesi[numero]);
        EXPECT_TRUE(rec.fase1);
        EXPECT_EQ(rec.fileXml, nomi[numero]);
      }
    }
  };
  for (int n = 1; n <= scritture; ++n) {
    test::RipristinaCartella(radice, prima);
    EXPECT_TRUE(test::UccisaInFiglio([&] { CreaXmlDocumenti(uscita); }, n)) << n;
    // Killed once the files were written under their temporary names and before any took its
    // own: no file under its name yet, and no document names one.
    const auto finali = [&] {
      int k = 0;
      for (const int numero : numeri)
        for (const QString& c : {DirFattureElettroniche, CartellaAnnoFE(2024)})
          k += QFile::exists(c + u'/' + nomi[numero]) ? 1 : 0;
      return k;
    };
    const bool traScrittureENomi = !temporanei().isEmpty() && finali() == 0;
    if (traScrittureENomi) ++uccisePrimaDeiNomi;
    // The next start: the interrupted act undone before anything reads the archives.
    RecuperaAttiInterrotti(false);
    const int intattePrima = intatteDopo;
    controlla(n);
    if (HasFatalFailure()) return;
    if (traScrittureENomi) EXPECT_EQ(intatteDopo - intattePrima, int(numeri.size())) << n;
    // Made again, as the person would: every invoice created, with the same bytes.
    EXPECT_EQ(CreaXmlDocumenti(uscita), numeri) << n;
    for (const int numero : numeri)
      EXPECT_EQ(leggi(DirFattureElettroniche + u'/' + nomi[numero]), attesi[numero]) << n;
  }
  // Killed before the act kept them, the invoices are left as they were; killed after, whole.
  EXPECT_GT(intatteDopo, 0);
  EXPECT_GT(create, 0);
  // The batch's files are all written before the first of them takes its name.
  EXPECT_GT(uccisePrimaDeiNomi, 0);
}

// The warning that errors were found comes when the "Errori" page already lists them.
TEST_F(FinestraFatturaXml, IlMessaggioDegliErroriVieneDopoLElenco) {
  doc_.Testata.REC.PartitaIva.clear();
  doc_.Testata.REC.CodiceFisc.clear();
  struct PortaOsservata : test::PortaScriptata {
    std::function<void(QDialog&)> allaDomanda;
    int MostraModale(QDialog& f) override {
      if (f.objectName() == QLatin1String("TFormDomand") && allaDomanda) allaDomanda(f);
      return PortaScriptata::MostraModale(f);
    }
  };
  auto nuova = std::make_unique<PortaOsservata>();
  PortaOsservata& osservata = *nuova;
  auto precedente = platform::InstallaPorta(std::move(nuova));
  QString elencoAlMessaggio, paginaAlMessaggio;
  osservata.allaDomanda = [&](QDialog& messaggio) {
    const QString testo = test::Controllo<QLabel>(messaggio, "Label1")->text();
    if (!testo.contains(QStringLiteral("Vi sono degli errori"))) return;
    elencoAlMessaggio =
        FormDocXml->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Err"))->toPlainText();
    paginaAlMessaggio = FormDocXml->findChild<QTabWidget*>(QStringLiteral("PageControl1"))
                            ->currentWidget()
                            ->objectName();
  };
  osservata.gestori["FormDocXml"] = [&](QDialog& f) {
    Clicca(f, "BitBtn1_CreaXml");
    Clicca(f, "BitBtn2");
  };
  ApriDocXml(doc_, dati_, 0);
  const QStringList testi = osservata.testiMostrati();
  platform::InstallaPorta(std::move(precedente));
  EXPECT_EQ(testi
                .filter(QStringLiteral(
                    "Vi sono degli errori nella creazione del documento in formato Xml"))
                .size(),
            1)
      << testi.join('\n').toStdString();
  EXPECT_TRUE(elencoAlMessaggio.contains(QStringLiteral("Codice 00417")))
      << elencoAlMessaggio.toStdString();
  EXPECT_EQ(paginaAlMessaggio, "TabSheet2_Err");
}

// The document-type list follows the invoice's format and keeps the type of the record: the
// simplified format offers TD07, TD08 and TD09 (the simplified invoice's document types), the
// ordinary one starts with TD01, one window opened after the other on the same window object;
// closing leaves the record on the first type of its list, not on no type at all.
TEST_F(FinestraFatturaXml, LaListaDeiTipiSegueIlFormatoEMantieneIlTipo) {
  const QStringList semplificata = {QStringLiteral("TD07 Fattura semplificata"),
                                    QStringLiteral("TD08 Nota di Credito semplificata"),
                                    QStringLiteral("TD09 Nota di Debito semplificata")};
  const struct {
    const char* nome;
    bool semplificata;
  } casi[] = {{"ordinaria", false},
              {"semplificata", true},
              {"di nuovo semplificata", true},
              {"di nuovo ordinaria", false}};
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    doc_.Testata.REC.FE_SemplificataOk = k.semplificata;
    QStringList voci;
    QString scelto;
    porta().gestori["FormDocXml"] = [&](QDialog& f) {
      auto* tipo = Controllo<QComboBox>(f, "Cb_TipDoc4");
      voci.clear();
      for (int i = 0; i < tipo->count(); ++i) voci << tipo->itemText(i);
      scelto = tipo->currentText();
      Clicca(f, "BitBtn2");
    };
    ApriDocXml(doc_, dati_, 0);
    if (k.semplificata) {
      EXPECT_EQ(voci, semplificata);
      EXPECT_EQ(scelto, semplificata.front());
    } else {
      ASSERT_GT(voci.size(), 3);
      EXPECT_TRUE(voci.front().startsWith(QStringLiteral("TD01"))) << voci.front().toStdString();
      EXPECT_TRUE(scelto.startsWith(QStringLiteral("TD01"))) << scelto.toStdString();
    }
    EXPECT_EQ(dati_.Cb_TipDoc4, 0);
  }
}

// A new deferred invoice (sub-type 10) opens on TD24 and is written so; the file validates.
TEST_F(FinestraFatturaXml, UnaNuovaFatturaDifferitaSiScriveComeTD24) {
  QO_SALTA_SENZA_ORACOLI();
  DatiFatturaElettronica predefiniti = test::DatiFEDiProva();
  ASSERT_TRUE(SalvaDatiFEDefault(PercorsoParDocXml(), predefiniti));
  doc_.Testata.REC.sFattutaPa.clear();
  doc_.Testata.REC.TipoDocForn2 = 10;
  QString tipo;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    tipo = Controllo<QComboBox>(f, "Cb_TipDoc4")->currentText();
    Clicca(f, "BitBtn1_CreaXml");
    Clicca(f, "BitBtn2");
  };
  EXPECT_TRUE(ApriDocXml(doc_, dati_, 0)) << ErroriDocXml.join('\n').toStdString();
  EXPECT_TRUE(tipo.startsWith("TD24")) << tipo.toStdString();
  const QByteArray xml = TestoXmlDocXml.toUtf8();
  EXPECT_EQ(test::ValoreXPath(xml, "//TipoDocumento"), "TD24");
  EXPECT_TRUE(test::ErroriSchema(xml).isEmpty())
      << test::ErroriSchema(xml).join('\n').toStdString();
}

// The virtual stamp duty charged to the customer, by the document type's setting or by the
// customer's field 70 "Addebitare importo bollo (S/N)": the total, the due dates and the payment
// rows all take the 2,00, so the file's payment adds up to its total. Worked out by hand: rows
// 3 x 10,00 + 1 x 20,50 + 1 x 100,00 at 22% give 150,50 + 33,11 = 183,61, above the threshold of
// 77,47; with the stamp 185,61, due in two instalments of 92,81 and 92,80.
TEST_F(FinestraFatturaXml, IlBolloAddebitatoEntraNelTotaleNelleScadenzeENeiPagamenti) {
  QO_SALTA_SENZA_ORACOLI();
  const struct {
    const char* nome;
    bool tipo;            // the type's setting "addebita l'importo del bollo al Cliente"
    const char* campo70;  // the customer's field 70
    bool addebitato;
  } casi[] = {{"impostazione del tipo", true, "", true},
              {"solo il campo 70 del cliente", false, "S", true},
              {"campo 70 minuscolo", false, "si", true},
              {"nessuno dei due", false, "N", false}};
  // The stamp duty is out of the VAT's scope: its code -15 is "N1" in the articles' VAT table.
  test::RegistroProva articoli{AArticoli78, {{1, 10}, {5, 6, 1, 0}}};
  articoli.a.DatiCampi[2].NFTAB = QStringLiteral("AliquoteIva");
  ArchivioArticoli = &articoli.a;
  {
    QString codice;
    FormattaNumero(CodFormatoIva, false, codice, -15.0);
    QFile tabella(PercorsoTabella(QStringLiteral("AliquoteIva")));
    ASSERT_TRUE(tabella.open(QIODevice::WriteOnly));
    tabella.write(
        (codice.trimmed() + QStringLiteral("\r\nN1 Escluse art. 15 DPR 633/72\r\n")).toLatin1());
  }
  IvaSpeseBolliIniz = -15;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    test::RegistroProva clienti{AClienti7, {{1, 40}, {70, 1}}};
    clienti.a.PElemtr = clienti.Aggiungi({{1, "Bianchi Forniture"}, {70, c.campo70}});
    ArchivioClienti = &clienti.a;
    BolloFEOk = true;
    SogliaBolloFE = 77.47;
    BolloFESoloEsenti = false;
    BolloACliente = c.tipo;
    Documento& doc = doc_;
    doc.Testata.REC.SPEBOLLI = 0;
    doc.Righe = RigheDocumento();
    AggiungiRighe();
    Rec_DettFatt2v r;
    r.DSCR = QStringLiteral("Consulenza");
    r.CodArt = QStringLiteral("ART");
    r.QTA1 = 1;
    r.PRZ = 100;
    r.IVA3 = 22;
    r.UM3 = QStringLiteral("pz");
    doc.Righe.Accoda(r);
    CalcolaTotaliDocumento(doc);
    ASSERT_NEAR(doc.Testata.REC.TOT_FATTURA, 183.61, 0.001);
    doc.Testata.REC.sScadDoc = QStringLiteral("2|30/06/2024|91,81|31/07/2024|91,80|");
    DatiFatturaElettronica d = test::DatiFEDiProva();
    d.CheckBox_24 = true;
    d.Ed_21162 = QStringLiteral("2,00");
    // The payment rows the window took from the due dates before the stamp.
    for (int riga : {1, 2}) {
      d.StringGrid_242.ImpostaCella(ColPagModalita, riga, QStringLiteral("MP05"));
      d.StringGrid_242.ImpostaCella(
          ColPagDataScad, riga,
          riga == 1 ? QStringLiteral("30/06/2024") : QStringLiteral("31/07/2024"));
      d.StringGrid_242.ImpostaCella(ColPagImporto, riga,
                                    riga == 1 ? QStringLiteral("91,81") : QStringLiteral("91,80"));
    }
    doc.Testata.REC.sFattutaPa = ComponiDatiFatturaElettronica(d, 2);
    doc.Testata.REC.nf_Xml.clear();
    // The rows editor's instalments for the new total, as the document editor gives them.
    double totaleScadenze = 0;
    ServiziFinestraFEInstallati().ScadenzeDelTotale = [&](const Rec_TestFatt2v&, double totale) {
      totaleScadenze = totale;
      return QStringLiteral("2|30/06/2024|92,81|31/07/2024|92,80|");
    };
    porta().gestori["FormDocXml"] = [&](QDialog& f) {
      Clicca(f, "BitBtn1_CreaXml");
      Clicca(f, "BitBtn2");
    };
    EXPECT_TRUE(ApriDocXml(doc_, dati_, 0)) << ErroriDocXml.join('\n').toStdString();
    const Rec_TestFatt2v& t = doc_.Testata.REC;
    const QByteArray xml = TestoXmlDocXml.toUtf8();
    EXPECT_TRUE(test::ErroriSchema(xml).isEmpty())
        << test::ErroriSchema(xml).join('\n').toStdString();
    EXPECT_EQ(test::ErroriValidatoreFatturaPA(DirFattureElettroniche + QLatin1Char('/') + t.nf_Xml +
                                              QStringLiteral(".xml")),
              QString());
    EXPECT_EQ(test::ValoreXPath(xml, "//DatiBollo/BolloVirtuale"), "SI");
    double pagato = 0;
    for (const QString& v : test::ValoriXPath(xml, "//DettaglioPagamento/ImportoPagamento"))
      pagato += v.toDouble();
    if (c.addebitato) {
      EXPECT_NEAR(t.SPEBOLLI, 2.00, 0.001);
      EXPECT_NEAR(t.TOT_FATTURA, 185.61, 0.001);
      EXPECT_NEAR(totaleScadenze, 185.61, 0.001);
      EXPECT_EQ(t.sScadDoc, "2|30/06/2024|92,81|31/07/2024|92,80|");
      EXPECT_EQ(test::ValoreXPath(xml, "//ImportoTotaleDocumento"), "185.61");
      EXPECT_EQ(test::ValoriXPath(xml, "//DettaglioPagamento/ImportoPagamento"),
                QStringList({"92.81", "92.80"}));
      EXPECT_NEAR(pagato, 185.61, 0.001);
    } else {
      EXPECT_NEAR(t.SPEBOLLI, 0.0, 0.001);
      EXPECT_EQ(test::ValoreXPath(xml, "//ImportoTotaleDocumento"), "183.61");
      EXPECT_NEAR(pagato, 183.61, 0.001);
    }
    ArchivioClienti = nullptr;
    porta().gestori.erase("FormDocXml");
    porta().messaggi.clear();
    QFile::remove(DirFattureElettroniche + QLatin1Char('/') + t.nf_Xml + QStringLiteral(".xml"));
  }
  ArchivioArticoli = nullptr;
}

TEST_F(FinestraFatturaXml, IlDuplicatoRifiutatoNonCambiaNullaENonScriveIlFile) {
  // The name is registered for another document of the register.
  ASSERT_TRUE(RegistraNomeFileFE(QStringLiteral("IT00743110157_00007"), 2024, 99, 0));
  porta().Rispondi(2);  // "Confermi comunque la creazione ..." no
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    Clicca(f, "BitBtn1_CreaXml");
    Clicca(f, "BitBtn2");
  };
  ApriDocXml(doc_, dati_, 0);
  EXPECT_TRUE(porta().messaggi.at(0).testo.startsWith("Nome file duplicato: IT00743110157_00007"));
  EXPECT_TRUE(doc_.Testata.REC.nf_Xml.isEmpty());
  EXPECT_FALSE(QFile::exists(PercorsoAtteso()));
}

TEST_F(FinestraFatturaXml, BlocchiETastiSeguonoIDati) {
  DatiFatturaElettronica d = test::DatiFEDiProva();
  d.CheckBox_151 = true;  // third intermediary: the issuer is fixed on TZ
  d.CheckBox_BlocXml = true;
  doc_.Testata.REC.sFattutaPa = ComponiDatiFatturaElettronica(d, 2);
  doc_.Testata.REC.sDati_SdI = ComponiDatiSdiFE(d);
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    EXPECT_TRUE(Controllo<QWidget>(f, "BitBtn1_BlocXml")->isVisibleTo(&f));
    EXPECT_FALSE(Controllo<QWidget>(f, "BitBtn1_CreaXml")->isVisibleTo(&f));
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_contr1")->isEnabled());
    auto* emittente = Controllo<QWidget>(f, "RadioGroup_16");
    EXPECT_FALSE(emittente->isEnabled());
    EXPECT_TRUE(Controllo<QWidget>(f, "Ed_15111_IdP")->isVisibleTo(&f));
    // Private parties: the exchange system's code, the PEC field and the code button.
    Clicca(f, "RadioButton_UPA6");
    EXPECT_EQ(Controllo<QLabel>(f, "Label_Ed_CodUf1")->text(), "Codice Ufficio");
    EXPECT_FALSE(Controllo<QWidget>(f, "Ed_PecCl1")->isVisibleTo(&f));
    Clicca(f, "RadioButton_Prv6");
    EXPECT_TRUE(Controllo<QWidget>(f, "Ed_PecCl1")->isVisibleTo(&f));
    test::Scrivi(f, "Ed_IT6", "DE");
    Clicca(f, "Button_IndPA");
    EXPECT_EQ(Controllo<QLineEdit>(f, "Ed_CodUf1")->text(), "XXXXXXX");
    // The window fits the screen with every caption whole.
    EXPECT_EQ(test::DifettiAdattamento(f).join('\n'), QString());
    Clicca(f, "BitBtn2");
  };
  ApriDocXml(doc_, dati_, 0);
  EXPECT_EQ(dati_.Ed_CodUf1, "XXXXXXX");
  EXPECT_EQ(dati_.RadioGroup_16, 2);
}

TEST_F(FinestraFatturaXml, UnaRispostaDeiDatiAggiuntiviDiventaLaCausaleDellaRigaCorrente) {
  Rec_TestFatt2v& t = doc_.Testata.REC;
  t.DOMANDE3[1] = QStringLiteral("Ordine cliente");
  t.RISPOSTE3[1] = QStringLiteral("  ORD 15/2024\t");
  t.DOMANDE3[2] = QStringLiteral(" ");  // question and answer both blank: left out
  t.RISPOSTE3[2] = QString();
  t.DOMANDE3[3] = QStringLiteral("Commessa");
  t.RISPOSTE3[3] = QStringLiteral("C-77");
  const QString tabella = PercorsoTabella(QStringLiteral("TabDtAgg"), true);
  QStringList titoli, valori, commenti;
  porta().gestori["FormTabell"] = [&](QDialog& d) {
    auto& f = static_cast<TFormTabell&>(d);
    titoli << f.windowTitle().section(QStringLiteral("   "), 0, 0).right(15)
           << f.StringGrid1_Vis->Cella(0, 0);
    for (int r = 1; r < f.StringGrid1_Vis->rowCount(); ++r) {
      if (f.StringGrid1_Vis->Cella(0, r).isEmpty() && f.StringGrid1_Vis->Cella(1, r).isEmpty()) continue;
      valori << f.StringGrid1_Vis->Cella(0, r);
      commenti << f.StringGrid1_Vis->Cella(1, r);
    }
    f.StringGrid1_Vis->setCurrentCell(2, 0);
    f.BitBtn1Click();
  };
  QString causale, titolo;
  porta().gestori["FormDocXml"] = [&](QDialog& f) {
    if (!Controllo<QCheckBox>(f, "CheckBox_AltriDoc")->isChecked()) Clicca(f, "CheckBox_AltriDoc");
    EXPECT_TRUE(Controllo<QWidget>(f, "Button_CausaleDtAgg")->isVisibleTo(&f));
    auto* griglia = Controllo<platform::Griglia>(f, "StringGrid_Causale");
    griglia->setCurrentCell(2, 0);
    Clicca(f, "Button_CausaleDtAgg");
    causale = griglia->Cella(0, 2);
    titolo = f.windowTitle();
    Clicca(f, "BitBtn2");
  };
  int azione = 0;
  ApriDocXmlDaDocumento(doc_, dati_, azione);
  EXPECT_EQ(titoli, QStringList({"Dati Aggiuntivi", "Risposte"}));
  EXPECT_EQ(valori, QStringList({"ORD 15/2024", "C-77"}));
  EXPECT_EQ(commenti, QStringList({"Ordine cliente", "Commessa"}));
  EXPECT_EQ(causale, "C-77");
  EXPECT_EQ(dati_.StringGrid_Causale.Cella(1, 2), "C-77");
  // The table only carried the answers to the chooser.
  EXPECT_FALSE(QFile::exists(tabella));
}

// Without the document editor (the shell installs its routines) each editor command of the
// window says it is not installed, like the other service tables, and gives the least result:
// go on after a change, no due dates for a new total.
TEST(ServiziFinestraFatturaXml, SenzaEditorDiconoNonInstallati) {
  AzzeraStatoFinestraDocXml();
  QStringList righe;
  platform::ImpostaRegistroNonCostruiti([&righe](const QString& riga) { righe << riga; });
  ServiziFinestraFE& s = ServiziFinestraFEInstallati();
  s.RichiediPdfCortesia();
  EXPECT_TRUE(s.VerificaModificaDopoXml(QStringLiteral("f.xml")));
  Documento sette;
  sette.Numero = 7;
  s.ContabilizzaFattura(sette);
  s.ParametriAccountPec();
  s.MostraSpeseBolli(2.0);
  EXPECT_TRUE(s.ScadenzeDelTotale(TestataDocNuova().REC, 122.0).isEmpty());
  platform::ImpostaRegistroNonCostruiti({});
  const QStringList attese = {"RichiediPdfCortesia",    "VerificaModificaDopoXml(\"f.xml\")",
                              "ContabilizzaFattura(7)", "ParametriAccountPec",
                              "MostraSpeseBolli(2)",    "ScadenzeDelTotale(122)"};
  ASSERT_EQ(righe.size(), attese.size()) << righe.join('\n').toStdString();
  for (qsizetype i = 0; i < attese.size(); ++i)
    EXPECT_TRUE(righe[i].startsWith(QStringLiteral("Non ancora costruito: ") + attese[i] +
                                    QStringLiteral(" (")))
        << righe[i].toStdString();
}

// The rules of the window on values, with expected results from the text of the rules.
TEST(RegoleFinestraFatturaXml, TipoDocumentoDestinazioneECodiceDestinatario) {
  Rec_TestFatt2v t;
  DatiFatturaElettronica d;
  t.NotaCreditoOk = true;
  ImpostaTipoDocumentoXml(t, d);
  EXPECT_EQ(d.Cb_TipDoc4, 3);  // TD04
  EXPECT_TRUE(d.CheckBox_216);
  t.NotaCreditoOk = false;
  t.TipoDocForn2 = 10;
  ImpostaTipoDocumentoXml(t, d);
  EXPECT_EQ(d.Cb_TipDoc4, 14);  // TD24
  t.FE_SemplificataOk = true;
  ImpostaTipoDocumentoXml(t, d);
  EXPECT_EQ(d.Cb_TipDoc4, 0);
  // The document's kinds: a credit note is TD04 whatever its sub-type; the deferred invoices
  // (sub-types 2 and 10) are TD24 unless simplified (the writer then writes TD07); an immediate
  // invoice (3, 11) or any other is TD01.
  const struct {
    bool notaCredito, semplificata;
    int sottotipo, posizione;
  } tipi[] = {{false, false, 10, 14}, {false, false, 2, 14}, {false, false, 11, 0},
              {false, false, 3, 0},   {false, false, 0, 0},  {true, false, 10, 3},
              {true, false, 0, 3},    {false, true, 2, 0}};
  for (const auto& k : tipi) {
    SCOPED_TRACE(k.sottotipo);
    Rec_TestFatt2v tt;
    tt.NotaCreditoOk = k.notaCredito;
    tt.FE_SemplificataOk = k.semplificata;
    tt.TipoDocForn2 = static_cast<decltype(tt.TipoDocForn2)>(k.sottotipo);
    DatiFatturaElettronica dd;
    dd.Cb_TipDoc4 = 7;
    ImpostaTipoDocumentoXml(tt, dd);
    EXPECT_EQ(dd.Cb_TipDoc4, k.posizione);
    EXPECT_EQ(dd.CheckBox_216, k.notaCredito);
  }

  t.DestMercNom = QStringLiteral(" idem ");
  d.StringGrid_Causale.ImpostaCella(1, 1, QStringLiteral("prima"));
  EXPECT_FALSE(RiportaDestinazioneCausale(t, d));
  EXPECT_EQ(d.StringGrid_Causale.Cella(1, 1), "prima");
  t.DestMercNom = QStringLiteral("Magazzino");
  t.DestMercCit = QStringLiteral("Bologna");
  EXPECT_TRUE(RiportaDestinazioneCausale(t, d));
  EXPECT_EQ(d.StringGrid_Causale.Cella(1, 1), "Magazzino - Bologna");

  EXPECT_EQ(CodiceDestinatarioPrivati(" it "), "0000000");
  EXPECT_EQ(CodiceDestinatarioPrivati(""), "0000000");
  EXPECT_EQ(CodiceDestinatarioPrivati("fr"), "XXXXXXX");

  DatiFatturaElettronica ddt;
  EXPECT_EQ(TestoTitoloDdT(ddt), "Dati DdT");
  EXPECT_FALSE(TabellaDdtDaRicreare(ddt));
  ddt.StringGrid_218.ImpostaCella(ColDdtNumero, 1, QStringLiteral("12"));
  EXPECT_TRUE(TabellaDdtDaRicreare(ddt));
  EXPECT_EQ(TestoTitoloDdT(ddt), "Dati DdT (1 riga)");
  ddt.StringGrid_218.ImpostaCella(ColDdtData, 3, QStringLiteral("2024-03-02"));
  EXPECT_EQ(TestoTitoloDdT(ddt), "Dati DdT (3 righe)");
  ddt.StringGrid_218.ImpostaCella(ColDdtData, 1, QStringLiteral("010122"));
  EXPECT_TRUE(TabellaDdtDaRicreare(ddt));
  ddt.StringGrid_218.ImpostaCella(ColDdtData, 1, QStringLiteral("2024-03-01"));
  EXPECT_FALSE(TabellaDdtDaRicreare(ddt));
}

TEST_F(FinestraFatturaXml, IlLinkDiControlloApreLaPaginaScelta) {
  QStringList aperti;
  platform::ImpostaApriConProgrammaAssociato([&](const QUrl& u) {
    aperti << u.toString();
    return true;
  });
  XmlLinkControllo = 3 + 1;  // "Controllo Fattura Elettronica"
  ApriLinkControllo();
  XmlLinkControllo = 3 + 3;  // "Nessuno"
  ApriLinkControllo();
  platform::ImpostaApriConProgrammaAssociato(nullptr);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti[0].startsWith("https://www.agenziaentrate.gov.it/")) << aperti[0].toStdString();
}

TEST(RegoleFinestraFatturaXml, BolloVirtualeOltreLaSoglia) {
  Rec_TestFatt2v t;
  t.TOT_FATTURA = 77.47;
  EXPECT_FALSE(BolloVirtualeDovuto(t, 77.47, false));
  t.TOT_FATTURA = 77.48;
  EXPECT_TRUE(BolloVirtualeDovuto(t, 77.47, false));
  EXPECT_FALSE(BolloVirtualeDovuto(t, 0.0, false));
  // Only the VAT lines whose rate is 0 or less count with "solo per importi IVA esenti".
  t.ALQ_IVA[1] = 22;
  t.TOTALI_IMP[1] = 500;
  t.ALQ_IVA[2] = -4;
  t.TOTALI_IMP[2] = 60;
  t.ALQ_IVA[3] = 0;
  t.TOTALI_IMP[3] = 20;
  EXPECT_TRUE(BolloVirtualeDovuto(t, 77.47, true));
  t.TOTALI_IMP[3] = 17.47;
  EXPECT_FALSE(BolloVirtualeDovuto(t, 77.47, true));
}

TEST(RegoleFinestraFatturaXml, DateDelFileXml) {
  // 45400.5 is 18/04/2024 12:00; a change 30 seconds later is blue, 5 minutes later red.
  const double xml = 45400.5;
  const DateXml vicina = TestoDateXml(xml + 30.0 / 86400.0, xml);
  EXPECT_FALSE(vicina.rosso);
  EXPECT_EQ(vicina.testo, "Data Ultima Modifica 18/04/2024 12:00:30   -   Data XML 18/04/2024 12:00:00");
  const DateXml dopo = TestoDateXml(xml + 300.0 / 86400.0, xml);
  EXPECT_TRUE(dopo.rosso);
  EXPECT_TRUE(dopo.testo.endsWith("   >>> Diff. 00:05:00")) << dopo.testo.toStdString();
  // Values before 15 March 2023 are not shown.
  EXPECT_EQ(TestoDateXml(44000, 0).testo, QString());
}

TEST_F(FinestraFatturaXml, CopiaDiCortesiaAllegataComePrimoAllegato) {
  const QString pdf = Percorso("Documento 7.pdf");
  ASSERT_TRUE(platform::SalvaFileIntero(pdf, QByteArray("%PDF-1.4 prova")));
  CartellaAnnoXml = CartellaAnnoFE(2024);
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Anno = 2024;
  DatiFatturaElettronica d;
  ASSERT_TRUE(AllegaCopiaCortesiaFE(doc, pdf, d));
  EXPECT_TRUE(d.CheckBox_25);
  EXPECT_EQ(d.StringGrid_25.Cella(ColAllNome, 1), "Documento 7.pdf");
  EXPECT_EQ(d.StringGrid_25.Cella(ColAllFormato, 1), "PDF");
  EXPECT_EQ(d.StringGrid_25.Cella(ColAllDescrizione, 1), "Copia di cortesia in PDF");
  const QString copia = d.StringGrid_25.Cella(ColAllFile, 1);
  EXPECT_TRUE(copia.endsWith("_Copia_di_Cortesia.pdf")) << copia.toStdString();
  QByteArray letti;
  ASSERT_TRUE(platform::LeggiFileIntero(CartellaAnnoXml + QLatin1Char('/') + copia, letti));
  EXPECT_EQ(letti, QByteArray("%PDF-1.4 prova"));

  EXPECT_EQ(NomeAllegatoAbbreviato(QString(70, QLatin1Char('a')) + QStringLiteral(".pdf")).size(), 59);
  EXPECT_TRUE(NomeAllegatoAbbreviato(QString(70, QLatin1Char('a')) + QStringLiteral(".pdf")).endsWith(".pdf"));
}

}  // namespace
}  // namespace qo
