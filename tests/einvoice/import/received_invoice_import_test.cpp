// Received e-invoices imported as purchase documents: the official samples (ordinary,
// simplified and signed) give the supplier, rows, VAT and totals that the file holds, worked
// out here from the XML with libxml2's XPath, never from our reader; the same file twice is
// refused as a duplicate; the invalid and hostile samples are refused with a reason, the
// hostile ones at once; a broken signature imports nothing; the acquisition record is
// written only after the save.

#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/einvoice_commands.h"
#include "einvoice/import/document_import.h"
#include "einvoice/import/document_import_window.h"
#include "einvoice/import/duplicate_index.h"
#include "einvoice/import/fatturapa_reader.h"
#include "einvoice/import/received_invoice_data.h"
#include "einvoice/import/received_xml.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "platform/radio_group.h"
#include "registry/standard_registries_fixture.h"
#include "support/processor_time.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace qo {
namespace {

// The string value of an XPath expression on an XML text (libxml2, not our reader).
class XPathFile {
 public:
  explicit XPathFile(const QByteArray& xml)
      : doc_(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET)) {}
  ~XPathFile() {
    if (doc_) xmlFreeDoc(doc_);
  }
  bool Valido() const { return doc_ != nullptr; }
  QString S(const QString& espressione) const {
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc_);
    xmlXPathObjectPtr r = xmlXPathEvalExpression(
        reinterpret_cast<const xmlChar*>(espressione.toUtf8().constData()), ctx);
    QString s;
    if (r != nullptr) {
      xmlChar* t = xmlXPathCastToString(r);
      s = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
      xmlFree(t);
      xmlXPathFreeObject(r);
    }
    xmlXPathFreeContext(ctx);
    return s;
  }
  double N(const QString& espressione) const {
    const QString s = S(QStringLiteral("number(") + espressione + QStringLiteral(")"));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && !std::isnan(v) ? v : 0.0;
  }

 private:
  xmlDocPtr doc_;
};

QByteArray LeggiTutto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImportazioneFeTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    NumTentativiRete = 2;
    ScalaAttesaTentativi = 0.01;
    DirFattureElettroniche = DirDati + QStringLiteral("/FattureXml");
    ASSERT_TRUE(QDir().mkpath(DirFattureElettroniche));
    ricevute_ = DirDati + QStringLiteral("/Ricevute");
    ASSERT_TRUE(QDir().mkpath(ricevute_));
    DatiMittenteFE.IdCodice.clear();
    GiornoLavoro = 15;
    MeseLavoro = 6;
    BollettariCorrenti.fill(0);
    p_ = ParametriImportazionePredefiniti();
    p_.CheckBox7 = true;   // new suppliers inserted without the question
    p_.RadioGroup3 = 0;   // the file stays where it is
    p_.RadioGroup5 = 2;   // nothing shown after the import
  }

  // The store of purchase invoices of a year, empty.
  void CreaArchivio(int anno) {
    TipoDocAttivo = TipoDocFatturaAcquisto;
    AnnoDocAttivo = anno;
    ImpostaBollettario(0);
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(QString::fromLatin1(est), false));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    }
  }

  // A sample copied into the received folder (the file may be moved or deleted by an import).
  QString Copia(const QString& oracolo) {
    const QString sorgente = test::PercorsoOracolo(oracolo);
    const QString dest = ricevute_ + u'/' + QFileInfo(sorgente).fileName();
    QFile::remove(dest);
    EXPECT_TRUE(QFile::copy(sorgente, dest));
    QFile::setPermissions(dest, QFile::ReadOwner | QFile::WriteOwner);
    return dest;
  }

  ContestoImportazioneDoc Contesto(int anno) {
    ContestoImportazioneDoc c;
    c.tipo = TipoDocFatturaAcquisto;
    c.anno = anno;
    AnnoLavoro = anno;
    return c;
  }

  static int AnnoDi(const XPathFile& x) {
    return x.S(QStringLiteral("substring(/*/FatturaElettronicaBody[1]/DatiGenerali/DatiGeneraliDocumento/Data,1,4)")).toInt();
  }

  static QStringList FileNellaCartella(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Files, QDir::Name);
  }

  QString ricevute_;
  ParametriImportazioneDoc p_;
};

// --- The element tree.

TEST(AlberoXmlRicevutoTest, PathsSiblingsValuesAndTheFirstChildRule) {
  AlberoXmlRicevuto a;
  const QByteArray xml =
      "<?xml version=\"1.0\"?><p:R xmlns:p=\"urn:x\" versione=\"FPR12\"><A><B>uno</B><B> due\n </B>"
      "<C x=\"1\"><D>dentro</D></C><E>a &amp; b &lt;c&gt;</E></A></p:R>";
  ASSERT_TRUE(a.Carica(xml).isEmpty());
  EXPECT_EQ(a.NomeRadice(), QStringLiteral("R"));
  EXPECT_EQ(a.AttributoRadice(QStringLiteral("versione")), QStringLiteral("FPR12"));
  EXPECT_EQ(a.Valore(QStringLiteral("R,A,B")), QStringLiteral("uno"));
  EXPECT_EQ(a.Valore(QStringLiteral("R,A,B#1")), QStringLiteral("uno"));
  EXPECT_EQ(a.Valore(QStringLiteral("R,A,B#2")), QStringLiteral("due"));
  EXPECT_EQ(a.Valore(QStringLiteral("R,A,B#3"), QStringLiteral("manca")), QStringLiteral("manca"));
  EXPECT_EQ(a.Valore(QStringLiteral("R,A,C")), QStringLiteral("dentro"));  // the first child's value
  EXPECT_EQ(a.Valore(QStringLiteral("R,A,E")), QStringLiteral("a & b <c>"));
  EXPECT_EQ(a.TestoNodo(a.Trova(QStringLiteral("R,A,C"))), QStringLiteral("C (x=\"1\")"));
}

TEST(AlberoXmlRicevutoTest, DatesNamesAndProgressives) {
  EXPECT_EQ(DataXmlInItaliano(QStringLiteral("2017-01-18")), QStringLiteral("18/01/2017"));
  EXPECT_EQ(DataXmlInItaliano(QStringLiteral("2017-01-18T10:20:00")), QStringLiteral("18/01/2017"));
  EXPECT_EQ(NomeNudoFileFE(QStringLiteral("/a/b/IT01234567890_FPA01.xml.p7m")), QStringLiteral("IT01234567890_FPA01"));
  EXPECT_EQ(ProgressivoDaNomeFile(QStringLiteral("IT01234567890_FPA01")), QStringLiteral("FPA01"));
  EXPECT_EQ(ProgressivoDaNomeFile(QStringLiteral("IT0123456789")), QStringLiteral("56789"));
  EXPECT_EQ(ProgressivoDaNomeFile(QStringLiteral("IT01_a-b")), QStringLiteral("IT01_a-b").right(5));
}

// Every hostile sample is refused with a reason, well within a second; the one that is a
// schema-valid invoice with 19,801 Causale lines is read, as quickly.
TEST(AlberoXmlRicevutoTest, HostileSamplesAreRefusedAtOnce) {
  QO_SALTA_SENZA_ORACOLI();
  const QString cartella = test::PercorsoOracolo(QStringLiteral("fatturapa/samples/malicious"));
  const QStringList nomi = QDir(cartella).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  ASSERT_EQ(nomi.size(), 8);
  for (const QString& nome : nomi) {
    SCOPED_TRACE(nome.toStdString());
    test::CronometroProcessore t;
    AlberoXmlRicevuto a;
    const QString motivo = a.Carica(LeggiTutto(cartella + u'/' + nome));
    if (nome == QLatin1String("jumbo_Causale.xml")) {
      EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
      EXPECT_TRUE(ControllaStrutturaFatturaPA(a).isEmpty());
      EXPECT_EQ(static_cast<int>(a.FigliDiNome(a.Trova(QStringLiteral(
                                                   "FatturaElettronica,FatturaElettronicaBody,DatiGenerali,"
                                                   "DatiGeneraliDocumento")),
                                               QStringLiteral("Causale"))
                                     .size()),
                19801);
    } else {
      EXPECT_FALSE(motivo.isEmpty());
      EXPECT_EQ(a.NumeroNodi(), 0);
    }
    EXPECT_LT(t.elapsed(), 1000);
  }
}

// Every invalid sample is refused: unreadable, or a mandatory block missing.
TEST(AlberoXmlRicevutoTest, InvalidSamplesAreRefusedWithTheMissingElement) {
  QO_SALTA_SENZA_ORACOLI();
  const QString cartella = test::PercorsoOracolo(QStringLiteral("fatturapa/samples/invalid"));
  const QStringList nomi = QDir(cartella).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  ASSERT_EQ(nomi.size(), 19);
  for (const QString& nome : nomi) {
    SCOPED_TRACE(nome.toStdString());
    AlberoXmlRicevuto a;
    QString motivo = a.Carica(LeggiTutto(cartella + u'/' + nome));
    if (motivo.isEmpty()) motivo = ControllaStrutturaFatturaPA(a);
    // A missing FormatoTrasmissione is read as "FPA12" (an invoice to a public
    // administration), as the reader's default says: the file is accepted.
    if (nome == QLatin1String("missing_FormatoTrasmissione.xml")) {
      EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
      continue;
    }
    ASSERT_FALSE(motivo.isEmpty());
    if (nome.startsWith(QLatin1String("missing_"))) {
      // The element named by the file: its last part after "missing_".
      const QString elemento = nome.mid(8).chopped(4).section(u'_', -1);
      EXPECT_TRUE(motivo.contains(u'<' + elemento + u'>')) << motivo.toStdString();
    }
  }
  // The sound samples pass the same check.
  const QString buone = test::PercorsoOracolo(QStringLiteral("fatturapa/samples/invoices"));
  for (const QString& nome : QDir(buone).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
    SCOPED_TRACE(nome.toStdString());
    AlberoXmlRicevuto a;
    ASSERT_TRUE(a.Carica(LeggiTutto(buone + u'/' + nome)).isEmpty());
    EXPECT_TRUE(ControllaStrutturaFatturaPA(a).isEmpty()) << ControllaStrutturaFatturaPA(a).toStdString();
  }
}

TEST(AlberoXmlRicevutoTest, AnotherVersionOfTheFormatIsNamed) {
  AlberoXmlRicevuto a;
  ASSERT_TRUE(a.Carica("<p:FatturaElettronica xmlns:p=\"urn:x\" versione=\"FPA11\"><A/></p:FatturaElettronica>").isEmpty());
  EXPECT_TRUE(ControllaStrutturaFatturaPA(a).contains(QStringLiteral("versione del formato non gestita (FPA11)")));
}

// A file whose root has the name of an invoice but not the namespace of the FatturaPA schema of
// its version is not an invoice: the reason names the namespace found and the one expected.
TEST(AlberoXmlRicevutoTest, AWrongNamespaceIsNotAnInvoice) {
  QO_SALTA_SENZA_ORACOLI();
  const QByteArray buona = LeggiTutto(
      test::PercorsoOracolo(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPR02.xml")));
  const QByteArray ns = "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2";
  ASSERT_TRUE(buona.contains(ns));
  const struct {
    const char* nome;
    QByteArray xml;
    const char* trovato;
  } casi[] = {
      {"altro namespace", QByteArray(buona).replace(ns, "http://example.com/fatture/v1.2"),
       "\"http://example.com/fatture/v1.2\""},
      {"namespace della semplificata",
       QByteArray(buona).replace(ns,
                                 "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0"),
       "\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0\""},
      {"nessun namespace", QByteArray(buona).replace("p:FatturaElettronica", "FatturaElettronica"),
       "vuoto"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    AlberoXmlRicevuto a;
    ASSERT_TRUE(a.Carica(c.xml).isEmpty());
    const QString motivo = ControllaStrutturaFatturaPA(a);
    EXPECT_EQ(motivo,
              QStringLiteral("il file non è una fattura elettronica valida: l'elemento radice "
                             "<FatturaElettronica> ha lo spazio dei nomi ") +
                  QString::fromLatin1(c.trovato) + QStringLiteral(" invece di \"") +
                  QString::fromLatin1(ns) + QLatin1Char('"'));
  }
  AlberoXmlRicevuto a;
  ASSERT_TRUE(a.Carica(buona).isEmpty());
  EXPECT_EQ(a.NamespaceRadice(), QString::fromLatin1(ns));
  EXPECT_TRUE(ControllaStrutturaFatturaPA(a).isEmpty());
}

// --- Importing the official samples.

struct Campione {
  const char* file;
  bool firmato;
};

class ImportazioneCampioni : public ImportazioneFeTest, public ::testing::WithParamInterface<Campione> {};

TEST_P(ImportazioneCampioni, TheSampleBecomesAPurchaseDocumentThatMatchesTheFile) {
  QO_SALTA_SENZA_ORACOLI();
  const Campione c = GetParam();
  const QString percorso = Copia(QString::fromLatin1(c.file));
  // The expected values come from the XML itself: the plain sample, or for a signed one its
  // content as openssl gives it.
  QByteArray xml = LeggiTutto(percorso);
  if (c.firmato) xml = DecodificaFatturaFirmata(percorso).xml;
  ASSERT_FALSE(xml.isEmpty());
  const XPathFile x(xml);
  ASSERT_TRUE(x.Valido());
  const bool semplificata = x.S(QStringLiteral("local-name(/*)")) == QLatin1String("FatturaElettronicaSemplificata");
  const int anno = AnnoDi(x);
  CreaArchivio(anno);

  const RisultatoImportazioneDoc r = ImportaFatturaElettronica(percorso, p_, Contesto(anno));
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato) << r.motivo.toStdString();
  ASSERT_EQ(r.numero, 1);
  const std::optional<Documento> letto = LeggiDocumento(TipoDocFatturaAcquisto, anno, 0, 1);
  ASSERT_TRUE(letto.has_value());
  const Rec_TestFatt2v& t = letto->Testata.REC;

  // The supplier: name, VAT number, and a new element of the registry carrying them.
  const QString ced = QStringLiteral("/*/FatturaElettronicaHeader/CedentePrestatore/") +
                      (semplificata ? QString() : QStringLiteral("DatiAnagrafici/"));
  const QString anag = semplificata ? ced : ced + QStringLiteral("Anagrafica/");
  QString nome = x.S(anag + QStringLiteral("Denominazione"));
  if (nome.isEmpty()) nome = x.S(anag + QStringLiteral("Cognome")) + u' ' + x.S(anag + QStringLiteral("Nome"));
  const QString piva = x.S(ced + QStringLiteral("IdFiscaleIVA/IdCodice"));
  EXPECT_EQ(t.DestFattNom1, nome);
  EXPECT_EQ(t.PartitaIva, piva);
  EXPECT_TRUE(t.FatturaPaOk);
  Ricarica(ArchivioFornitori);
  ASSERT_NE(ArchivioFornitori->PE, nullptr);
  const ELEM* fornitore = ArchivioFornitori->PE;
  EXPECT_EQ(t.NOMECLIFATT, fornitore->CodiceInt);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioFornitori, fornitore, 9).trimmed(), piva);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioFornitori, fornitore, 1).trimmed().toUpper(),
            nome.left(LeggiCampoElementoNumPulito(ArchivioFornitori, fornitore, 1).trimmed().size()).toUpper());

  // Number and date.
  const QString gen = QStringLiteral("/*/FatturaElettronicaBody[1]/DatiGenerali/DatiGeneraliDocumento/");
  QString numero = x.S(gen + QStringLiteral("Numero"));
  while (numero.startsWith(u'0')) numero.remove(0, 1);
  EXPECT_EQ(t.ALFN_FATT2, numero);
  const QDate data = QDate::fromString(x.S(gen + QStringLiteral("Data")), QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(QDate(t.DAA, t.DMM, t.DGG), data);

  // Rows of the first body: description, quantity, price and rate. A long description goes on
  // in description-only rows (no quantity, no price, the blank row's default rate), which are
  // not lines of the file.
  const QString righe = semplificata ? QStringLiteral("/*/FatturaElettronicaBody[1]/DatiBeniServizi")
                                     : QStringLiteral("/*/FatturaElettronicaBody[1]/DatiBeniServizi/DettaglioLinee");
  const int n = int(x.N(QStringLiteral("count(") + righe + u')'));
  std::vector<const ARTC*> importate;
  for (const ARTC& a : letto->Righe)
    if (a.REC.PRZ != 0 || a.REC.QTA1 != 0) importate.push_back(&a);
  std::string elenco;
  for (const ARTC* a : importate)
    elenco += a->REC.DSCR.toStdString() + " | " + std::to_string(a->REC.PRZ) + " | " + std::to_string(a->REC.IVA3) + "\n";
  ASSERT_EQ(int(importate.size()), n) << elenco;
  double imponibile = 0, imposta = 0;
  for (int i = 1; i <= n; ++i) {
    SCOPED_TRACE(i);
    const QString l = righe + u'[' + QString::number(i) + QStringLiteral("]/");
    const Rec_DettFatt2v& rr = importate[std::size_t(i - 1)]->REC;
    EXPECT_TRUE(rr.DSCR.startsWith(x.S(l + QStringLiteral("Descrizione")).left(20)));
    if (semplificata) {
      const double aliquota = x.N(l + QStringLiteral("DatiIVA/Aliquota"));
      const double importo = x.N(l + QStringLiteral("Importo"));
      const double prezzo = aliquota != 0 ? importo / (1 + aliquota / 100) : importo - x.N(l + QStringLiteral("DatiIVA/Imposta"));
      EXPECT_NEAR(rr.PRZ, prezzo, 0.005);
      EXPECT_DOUBLE_EQ(rr.QTA1, 1.0);
      imponibile += prezzo;
      imposta += importo - prezzo;
    } else {
      const double q = x.S(l + QStringLiteral("Quantita")).isEmpty() ? 1.0 : x.N(l + QStringLiteral("Quantita"));
      EXPECT_NEAR(rr.QTA1, q, 1e-9);
      EXPECT_NEAR(rr.PRZ, x.N(l + QStringLiteral("PrezzoUnitario")), 1e-9);
      EXPECT_NEAR(rr.IVA3, x.N(l + QStringLiteral("AliquotaIVA")), 1e-9);
    }
  }
  // VAT summary and total of the first body. The document is rebuilt from the lines, so its
  // taxable amount is the lines' total per rate and its tax that amount at the rate; where the
  // file's summary agrees with its lines its tax is the summary's. (The FPR03 sample's summary
  // says 27.00 where its lines make 25.00.)
  if (!semplificata) {
    std::map<double, double> perAliquota;
    for (int i = 1; i <= n; ++i) {
      const QString l = righe + u'[' + QString::number(i) + QStringLiteral("]/");
      perAliquota[x.N(l + QStringLiteral("AliquotaIVA"))] += x.N(l + QStringLiteral("PrezzoTotale"));
    }
    imponibile = 0;
    imposta = 0;
    for (const auto& [aliquota, base] : perAliquota) {
      imponibile += base;
      imposta += std::round(base * aliquota) / 100.0;
    }
    const QString riep = QStringLiteral("/*/FatturaElettronicaBody[1]/DatiBeniServizi/DatiRiepilogo/");
    if (std::fabs(x.N(QStringLiteral("sum(") + riep + QStringLiteral("ImponibileImporto)")) - imponibile) < 0.005)
      imposta = x.N(QStringLiteral("sum(") + riep + QStringLiteral("Imposta)"));
  }
  EXPECT_NEAR(t.TOT_IMPONIBILE, imponibile, 0.005);
  EXPECT_NEAR(t.TOT_IMPOSTA, imposta, 0.005);
  const QString totale = x.S(gen + QStringLiteral("ImportoTotaleDocumento"));
  EXPECT_NEAR(t.TOT_FATTURA, totale.isEmpty() ? imponibile + imposta : totale.toDouble(), 0.005);

  // Payments: one due date per detail that has one, in the file's order, without gaps.
  const int scadenze = int(x.N(QStringLiteral(
      "count(/*/FatturaElettronicaBody[1]/DatiPagamento/DettaglioPagamento[DataScadenzaPagamento])")));
  if (scadenze > 0) {
    EXPECT_TRUE(t.sScadDoc.startsWith(QString::number(scadenze) + u'|')) << t.sScadDoc.toStdString();
  }

  // The acquisition record: phases 1 and 2, the acquired file the signed one when signed.
  RecDatiAcqXml rec;
  Documento d = *letto;
  ASSERT_TRUE(LeggiDatiAcqXml(NomeFileFasiDoc(d, CartellaAnnoFE(anno)), rec));
  EXPECT_TRUE(rec.Fase1);
  EXPECT_TRUE(rec.Fase2);
  EXPECT_EQ(rec.Protocollo, QStringLiteral("1"));
  EXPECT_EQ(rec.FileAcquisito, c.firmato ? QFileInfo(percorso).fileName() : NomeNudoFileFE(percorso) + QStringLiteral(".xml"));
  EXPECT_TRUE(QFile::exists(CartellaAnnoFE(anno) + u'/' + rec.FileAcquisito));

  // The same file again: refused as a duplicate, nothing more in the store.
  const RisultatoImportazioneDoc di = ImportaFatturaElettronica(percorso, p_, Contesto(anno));
  EXPECT_EQ(di.esito, EsitoImportazioneDoc::Duplicato);
  EXPECT_EQ(di.numero, 1);
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, anno, 0).value_or(0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Campioni, ImportazioneCampioni,
    ::testing::Values(Campione{"fatturapa/samples/invoices/IT01234567890_FPA01.xml", false},
                      Campione{"fatturapa/samples/invoices/IT01234567890_FPA02.xml", false},
                      Campione{"fatturapa/samples/invoices/IT01234567890_FPA03.xml", false},
                      Campione{"fatturapa/samples/invoices/IT01234567890_FPR01.xml", false},
                      Campione{"fatturapa/samples/invoices/IT01234567890_FPR02.xml", false},
                      Campione{"fatturapa/samples/invoices/IT01234567890_FPR03.xml", false},
                      Campione{"fatturapa/samples/invoices/IT02780790107_11009.xml", false},
                      Campione{"fatturapa/samples/invoices/ITHVQWPH73P42H501Y_00023.xml", false},
                      Campione{"fatturapa/samples/invoices/ITHVQWPH73P42H501Y_X0024.xml", false},
                      Campione{"fatturapa/samples/signed/IT01234567890_FPR03.xml.p7m", true},
                      Campione{"fatturapa/samples/signed/IT01234567890_FPR03.base64.xml.p7m", true},
                      Campione{"fatturapa/samples/signed/IT01234567890_FPR04.base64.xml.p7m", true}),
    [](const ::testing::TestParamInfo<Campione>& i) {
      QString n = QFileInfo(QString::fromLatin1(i.param.file)).fileName();
      n.replace(u'.', u'_');
      return n.toStdString();
    });

// A refused file leaves the store, the registry and the year folder as they were.
TEST_F(ImportazioneFeTest, RefusedFilesLeaveNothingBehind) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2017);
  // A signed file whose content was altered: its signature no longer verifies.
  QByteArray firmato = LeggiTutto(test::PercorsoOracolo(QStringLiteral("fatturapa/samples/signed/IT01234567890_FPR03.xml.p7m")));
  const int pos = firmato.indexOf("SOCIETA");
  ASSERT_GT(pos, 0);
  firmato[pos] = 'X';
  const QString alterato = ricevute_ + QStringLiteral("/IT01234567890_FPR99.xml.p7m");
  { QFile f(alterato); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write(firmato); }
  const QStringList files{alterato, Copia(QStringLiteral("fatturapa/samples/invalid/missing_DatiGeneraliDocumento_Numero.xml")),
                          Copia(QStringLiteral("fatturapa/samples/malicious/billion_laughs.xml")),
                          Copia(QStringLiteral("fatturapa/samples/malicious/jumbo_FatturaElettronicaHeader.xml"))};
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    porta().messaggi.clear();
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    const RisultatoImportazioneDoc r = ImportaFatturaElettronica(f, p_, Contesto(2017));
    EXPECT_EQ(r.esito, EsitoImportazioneDoc::Rifiutato);
    EXPECT_FALSE(r.motivo.isEmpty());
    ASSERT_FALSE(porta().messaggi.empty());
    EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("non riuscita"))) << porta().messaggi.back().testo.toStdString();
  }
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("troppo lungo")));
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, 2017, 0).value_or(0), 1);
  Ricarica(ArchivioFornitori);
  EXPECT_EQ(ArchivioFornitori->PE, nullptr);
  EXPECT_FALSE(QDir(CartellaAnnoFE(2017)).exists() && !FileNellaCartella(CartellaAnnoFE(2017)).isEmpty());
}

// A received file with the wrong namespace is refused through the import with the reason, and
// nothing is saved.
TEST_F(ImportazioneFeTest, AFileWithTheWrongNamespaceIsRefused) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2017);
  const QString f = Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPR02.xml"));
  QByteArray xml = LeggiTutto(f);
  xml.replace("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2", "urn:altro");
  {
    QFile scritto(f);
    ASSERT_TRUE(scritto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    scritto.write(xml);
  }
  const RisultatoImportazioneDoc r = ImportaFatturaElettronica(f, p_, Contesto(2017));
  EXPECT_EQ(r.esito, EsitoImportazioneDoc::Rifiutato);
  EXPECT_TRUE(r.motivo.contains(QStringLiteral("spazio dei nomi \"urn:altro\"")))
      << r.motivo.toStdString();
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral("spazio dei nomi")))
      << porta().messaggi.back().testo.toStdString();
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, 2017, 0).value_or(0), 1);
}

// A received invoice of another year is left out, its year reported, when duplicates are
// excluded; otherwise the reader moves its date into the import year (with the error that says
// so) and it is saved there with no year question left to ask.
TEST_F(ImportazioneFeTest, AnotherYearIsLeftOutOrItsDateMovesIntoTheImportYear) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2018);
  const QString f = Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPA01.xml"));  // 2017
  AnnoDocAltroAnno = 0;
  EXPECT_EQ(ImportaFatturaElettronica(f, p_, Contesto(2018)).esito, EsitoImportazioneDoc::AltroAnno);
  EXPECT_EQ(AnnoDocAltroAnno, 2017);
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, 2018, 0).value_or(0), 1);

  p_.RadioGroup4 = 0;
  const RisultatoImportazioneDoc r = ImportaFatturaElettronica(f, p_, Contesto(2018));
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato) << r.motivo.toStdString();
  const std::optional<Documento> d = LeggiDocumento(TipoDocFatturaAcquisto, 2018, 0, r.numero);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(QDate(d->Testata.REC.DAA, d->Testata.REC.DMM, d->Testata.REC.DGG), QDate(2018, 1, 1));
  const QString testi = porta().testiMostrati().join(u'\n');
  EXPECT_TRUE(testi.contains(QStringLiteral("La data (18/01/2017) del documento N.123 non rientra nell’anno contabile "
                                            "attivo (2018). La data del documento verrà sostituita con la data: 01/01/2018")))
      << testi.toStdString();
  EXPECT_FALSE(testi.contains(QStringLiteral("diverso anno contabile")));
}

// A new supplier refused at the question keeps the placeholder code; nothing enters the registry.
TEST_F(ImportazioneFeTest, ANewSupplierRefusedKeepsThePlaceholderCode) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2017);
  p_.CheckBox7 = false;
  porta().Rispondi(RispostaNo);
  const RisultatoImportazioneDoc r =
      ImportaFatturaElettronica(Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPA01.xml")), p_, Contesto(2017));
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato);
  const std::optional<Documento> d = LeggiDocumento(TipoDocFatturaAcquisto, 2017, 0, r.numero);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Testata.REC.NOMECLIFATT, 9999993);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(QStringLiteral("Trovato un nuovo Fornitore: \"ALPHA SRL\" Vuoi inserirlo")));
}

// An existing supplier is matched by VAT number: no new element, its code on the document.
TEST_F(ImportazioneFeTest, AKnownSupplierIsMatchedByVatNumber) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2017);
  Aggiungi(ArchivioFornitori, {{1, "Alpha (nome nostro)"}, {9, "01234567890"}});
  Ricarica(ArchivioFornitori);
  const int codice = ArchivioFornitori->PE->CodiceInt;
  const RisultatoImportazioneDoc r =
      ImportaFatturaElettronica(Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPA01.xml")), p_, Contesto(2017));
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato);
  EXPECT_EQ(LeggiDocumento(TipoDocFatturaAcquisto, 2017, 0, r.numero)->Testata.REC.NOMECLIFATT, codice);
  Ricarica(ArchivioFornitori);
  EXPECT_EQ(ArchivioFornitori->PE->Psucc, nullptr);
}

// --- Reader rules on small files.

QByteArray Fattura(const QString& corpo, const QString& generali = QString()) {
  return (QStringLiteral(
              "<?xml version=\"1.0\"?><p:FatturaElettronica xmlns:p=\"urn:x\" versione=\"FPR12\">"
              "<FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>1</IdCodice>"
              "</IdTrasmittente><ProgressivoInvio>1</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
              "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione><CedentePrestatore><DatiAnagrafici>"
              "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA><Anagrafica>"
              "<Denominazione>Beta Srl</Denominazione></Anagrafica></DatiAnagrafici></CedentePrestatore>"
              "<CessionarioCommittente><DatiAnagrafici><CodiceFiscale>X</CodiceFiscale></DatiAnagrafici>"
              "</CessionarioCommittente></FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali>"
              "<DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>2024-03-05</Data>"
              "<Numero>007</Numero>") +
          generali + QStringLiteral("</DatiGeneraliDocumento><FatturaPrincipale><NumeroFatturaPrincipale>9</NumeroFatturaPrincipale>"
                                    "<DataFatturaPrincipale>2024-02-01</DataFatturaPrincipale></FatturaPrincipale></DatiGenerali>") +
          corpo + QStringLiteral("</FatturaElettronicaBody></p:FatturaElettronica>"))
      .toUtf8();
}

struct Letto {
  Documento doc;
  DatiFatturaElettronica dati;
  ContestoLetturaFE ctx;
  bool ok = false;
};

Letto Leggi(const QByteArray& xml, int anno = 2024) {
  Letto l;
  AlberoXmlRicevuto a;
  EXPECT_TRUE(a.Carica(xml).isEmpty());
  OpzioniLetturaFE o;
  o.annoImportazione = anno;
  o.controllaCodiciDuplicati = false;
  l.ctx.nomeFile = QStringLiteral("IT01234567890_00001.xml");
  l.ok = LeggiFatturaElettronica(a, nullptr, o, l.doc, l.dati, l.ctx);
  return l;
}

TEST(LettoreFatturaPATest, RowsDiscountsNaturesGiftsAndSigns) {
  const Letto l = Leggi(Fattura(QStringLiteral(
      "<DatiBeniServizi>"
      "<DettaglioLinee><Descrizione>A</Descrizione><Quantita>1</Quantita><PrezzoUnitario>100</PrezzoUnitario>"
      "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10</Percentuale></ScontoMaggiorazione>"
      "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>5</Percentuale></ScontoMaggiorazione>"
      "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>2.5</Percentuale></ScontoMaggiorazione>"
      "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>"
      "<DettaglioLinee><Descrizione>B</Descrizione><Quantita>2</Quantita><PrezzoUnitario>-5</PrezzoUnitario>"
      "<ScontoMaggiorazione><Tipo>MG</Tipo><Percentuale>5</Percentuale></ScontoMaggiorazione>"
      "<AliquotaIVA>0.00</AliquotaIVA><Natura>N2.2</Natura></DettaglioLinee>"
      "<DettaglioLinee><TipoCessionePrestazione>SC</TipoCessionePrestazione><Descrizione>C</Descrizione>"
      "<PrezzoUnitario>0</PrezzoUnitario><AliquotaIVA>22</AliquotaIVA></DettaglioLinee>"
      "<DettaglioLinee><Descrizione>D</Descrizione><PrezzoUnitario>3</PrezzoUnitario><AliquotaIVA>0</AliquotaIVA>"
      "<Natura>NX</Natura></DettaglioLinee>"
      "</DatiBeniServizi>")));
  ASSERT_TRUE(l.ok);
  std::vector<Rec_DettFatt2v> r;
  for (const ARTC& a : l.doc.Righe) r.push_back(a.REC);
  ASSERT_EQ(r.size(), 4u);
  // 10 to the first discount, 5 (whole) to the second, 2.5 compounded into the first.
  EXPECT_DOUBLE_EQ(r[0].SC1, 12.25);
  EXPECT_EQ(r[0].SC2, 5);
  EXPECT_EQ(r[1].QTA1, -2);
  EXPECT_EQ(r[1].PRZ, 5);
  EXPECT_EQ(r[1].IVA3, -12);
  EXPECT_DOUBLE_EQ(r[1].SC1, -5);
  EXPECT_EQ(r[2].DSCR, QStringLiteral("C OMAGGIO"));
  EXPECT_EQ(r[3].IVA3, 0);
  // The number without its leading zeros, the main invoice's date as the window shows dates.
  EXPECT_EQ(l.doc.Testata.REC.ALFN_FATT2, QStringLiteral("7"));
  EXPECT_EQ(l.doc.Testata.REC.NUM_FATT, 7);
  EXPECT_EQ(l.dati.Ed_21112, QStringLiteral("01/02/2024"));
  EXPECT_TRUE(l.dati.CheckBox_2111);
}

// Two payment blocks of one detail each fill two consecutive rows; both due dates are listed.
TEST(LettoreFatturaPATest, PaymentBlocksLeaveNoGapRows) {
  const Letto l = Leggi(Fattura(QStringLiteral(
      "<DatiBeniServizi><DettaglioLinee><Descrizione>A</Descrizione><Quantita>1</Quantita>"
      "<PrezzoUnitario>100</PrezzoUnitario><AliquotaIVA>22</AliquotaIVA></DettaglioLinee></DatiBeniServizi>"
      "<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento><DettaglioPagamento>"
      "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2024-04-30</DataScadenzaPagamento>"
      "<ImportoPagamento>61.00</ImportoPagamento></DettaglioPagamento></DatiPagamento>"
      "<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento><DettaglioPagamento>"
      "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2024-05-31</DataScadenzaPagamento>"
      "<ImportoPagamento>61.00</ImportoPagamento></DettaglioPagamento></DatiPagamento>")));
  ASSERT_TRUE(l.ok);
  const GrigliaFE& g = l.dati.StringGrid_242;
  EXPECT_EQ(g.Cella(ColPagModalita, 1), QStringLiteral("MP05"));
  EXPECT_EQ(g.Cella(ColPagDataScad, 1), QStringLiteral("30/04/2024"));
  EXPECT_EQ(g.Cella(ColPagModalita, 2), QStringLiteral("MP05"));
  EXPECT_EQ(g.Cella(ColPagDataScad, 2), QStringLiteral("31/05/2024"));
  EXPECT_TRUE(g.Cella(ColPagModalita, 3).isEmpty());
  EXPECT_EQ(l.doc.Testata.REC.sScadDoc, QStringLiteral("2|30/04/2024|61.00|31/05/2024|61.00|"));
  EXPECT_TRUE(l.dati.CheckBox_24);
}

// Withholding: a rate near 23 reads as 11.5; mixed rows change those without withholding by 400.
TEST(LettoreFatturaPATest, WithholdingRateAndMixedRows) {
  const QString righe = QStringLiteral(
      "<DatiBeniServizi><DettaglioLinee><Descrizione>A</Descrizione><Quantita>1</Quantita><PrezzoUnitario>100</PrezzoUnitario>"
      "<AliquotaIVA>22</AliquotaIVA><Ritenuta>SI</Ritenuta></DettaglioLinee>"
      "<DettaglioLinee><Descrizione>B</Descrizione><Quantita>1</Quantita><PrezzoUnitario>10</PrezzoUnitario>"
      "<AliquotaIVA>22</AliquotaIVA></DettaglioLinee></DatiBeniServizi>");
  const Letto l = Leggi(Fattura(righe, QStringLiteral("<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>11.50"
                                                      "</ImportoRitenuta><AliquotaRitenuta>23.05</AliquotaRitenuta>"
                                                      "<CausalePagamento>A</CausalePagamento></DatiRitenuta>")));
  ASSERT_TRUE(l.ok);
  EXPECT_FLOAT_EQ(l.doc.Testata.REC.PercRitAcc, 11.5f);
  std::vector<double> iva;
  for (const ARTC& a : l.doc.Righe) iva.push_back(a.REC.IVA3);
  EXPECT_EQ(iva, (std::vector<double>{22, 422}));
}

// The year rule of the reader: with duplicates not excluded the date moves to the first or
// last day of the import year, and the person is told.
TEST(LettoreFatturaPATest, TheYearRuleMovesTheDate) {
  AlberoXmlRicevuto a;
  ASSERT_TRUE(a.Carica(Fattura(QStringLiteral("<DatiBeniServizi><DettaglioLinee><Descrizione>A</Descrizione>"
                                              "<PrezzoUnitario>1</PrezzoUnitario><AliquotaIVA>22</AliquotaIVA>"
                                              "</DettaglioLinee></DatiBeniServizi>")))
                  .isEmpty());
  OpzioniLetturaFE o;
  o.annoImportazione = 2023;
  o.escludiDuplicati = false;
  Documento doc;
  DatiFatturaElettronica dati;
  ContestoLetturaFE ctx;
  ctx.nomeFile = QStringLiteral("f.xml");
  ASSERT_TRUE(LeggiFatturaElettronica(a, nullptr, o, doc, dati, ctx));
  EXPECT_EQ(QDate(doc.Testata.REC.DAA, doc.Testata.REC.DMM, doc.Testata.REC.DGG), QDate(2023, 12, 31));
}

// --- The acquisition record.

TEST(DatiAcquistoTest, RecordLinesRoundTripAndOlderFiles) {
  RecDatiAcqXml r;
  r.Fase1 = true;
  r.Protocollo = QStringLiteral("12");
  r.Numero = QStringLiteral("7");
  r.Data = QStringLiteral("05/03/2024");
  r.Fornitore = QStringLiteral("Beta\tSrl");
  r.Fase3 = true;
  r.FileValidazione = QStringLiteral("v.tsr");
  r.FileXml = false;
  const QStringList righe = RigheDatiAcqXml(r);
  ASSERT_EQ(righe.size(), 43);
  EXPECT_EQ(righe[0], QStringLiteral("$cFA#1"));
  EXPECT_EQ(righe[5], QStringLiteral("BetaSrl"));
  EXPECT_EQ(righe[11], QStringLiteral("1"));
  EXPECT_EQ(righe[42], QStringLiteral("ScNfilVx9Ukj"));
  bool errata = true;
  RecDatiAcqXml letto = LeggiRigheDatiAcqXml(righe, errata);
  EXPECT_FALSE(errata);
  r.Fornitore = QStringLiteral("BetaSrl");
  EXPECT_EQ(letto, r);
  EXPECT_EQ(TestoFasiAcq(letto), QStringLiteral("1-3|||"));
  // An older record without the XML line reads it as an XML file.
  QStringList vecchio = righe.mid(0, 11);
  vecchio << QStringLiteral("ScNfilVx9Ukj");
  EXPECT_TRUE(LeggiRigheDatiAcqXml(vecchio, errata).FileXml);
}

// --- The window, as a person works it.

TEST_F(ImportazioneFeTest, TheWindowImportsAChosenFileAndShowsItsTree) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2018);
  AnnoLavoro = 2018;
  ParametriImportazioneDoc salvati = p_;
  ASSERT_TRUE(SalvaParametriImportazione(PercorsoParametriImportazione(TipoDocFatturaAcquisto), salvati));
  porta().fileScelti.push_back(Copia(QStringLiteral("fatturapa/samples/invoices/ITHVQWPH73P42H501Y_00023.xml")));
  bool visto = false;
  porta().gestori[QStringLiteral("FormImpDoc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormImpDoc&>(d);
    EXPECT_FALSE(f.RadioGroup_EDI->isVisibleTo(&f));  // e-invoice mode: the source is fixed
    EXPECT_TRUE(f.CheckBox_Arch->isChecked());
    f.CheckBox3->setChecked(false);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_TRUE(f.TreeView1->toPlainText().contains(QStringLiteral("ImportoTotaleDocumento=921.10")));
    visto = true;
  };
  ImportaDocumento(TipoDocFatturaAcquisto, 0, QString(), true);
  EXPECT_TRUE(visto);
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, 2018, 0).value_or(0), 2);
}

// Two files chosen together in the dialog are imported in the dialog's order; a file dropped
// on the window is imported too; with "il documento" each one is opened in the editor.
TEST_F(ImportazioneFeTest, SeveralChosenAndDroppedFilesAreImportedAndOpened) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2017);
  AnnoLavoro = 2017;
  ParametriImportazioneDoc salvati = p_;
  salvati.RadioGroup5 = 0;  // then the document
  ASSERT_TRUE(SalvaParametriImportazione(PercorsoParametriImportazione(TipoDocFatturaAcquisto), salvati));
  std::vector<int> aperti;
  const auto servizio = ServiziImportazione().ApriDocumento;
  ServiziImportazione().ApriDocumento = [&](int tipo, int anno, int, int numero, bool contabilizza) {
    EXPECT_EQ(tipo, TipoDocFatturaAcquisto);
    EXPECT_EQ(anno, 2017);
    EXPECT_FALSE(contabilizza);
    aperti.push_back(numero);
  };
  const QString primo = Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPA01.xml"));
  const QString secondo = Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPA03.xml"));
  porta().fileScelti.push_back(primo + u'\n' + secondo);
  porta().gestori[QStringLiteral("FormImpDoc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormImpDoc&>(d);
    EXPECT_TRUE(f.acceptDrops());
    f.CheckBox3->setChecked(true);  // the window stays open after the button
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(aperti, (std::vector<int>{1, 2}));
    // A drop of the first file again (refused as a duplicate) and of a folder (ignored).
    QMimeData dati;
    dati.setUrls({QUrl::fromLocalFile(primo), QUrl::fromLocalFile(ricevute_)});
    EXPECT_EQ(FileTrascinati(&dati), QStringList{primo});
    QDropEvent rilascio(QPointF(5, 5), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &rilascio);
    f.reject();
  };
  ImportaDocumento(TipoDocFatturaAcquisto, 0, QString(), true);
  ServiziImportazione().ApriDocumento = servizio;
  EXPECT_EQ(aperti, (std::vector<int>{1, 2}));
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, 2017, 0).value_or(0), 3);
}

// The sample without FormatoTrasmissione is imported as an invoice to a public administration;
// the schema-valid invoice with 19,801 Causale lines is imported with its first 99.
TEST_F(ImportazioneFeTest, AMissingFormatAndAThousandsOfCausaleLinesImport) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2014);
  const RisultatoImportazioneDoc r = ImportaFatturaElettronica(
      Copia(QStringLiteral("fatturapa/samples/invalid/missing_FormatoTrasmissione.xml")), p_, Contesto(2014));
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato) << r.motivo.toStdString();
  const std::optional<Documento> d = LeggiDocumento(TipoDocFatturaAcquisto, 2014, 0, r.numero);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Testata.REC.Tp_0no_1PA_2B2B, 1);

  CreaArchivio(2017);
  test::CronometroProcessore t;
  const RisultatoImportazioneDoc j =
      ImportaFatturaElettronica(Copia(QStringLiteral("fatturapa/samples/malicious/jumbo_Causale.xml")), p_, Contesto(2017));
  EXPECT_EQ(j.esito, EsitoImportazioneDoc::Importato) << j.motivo.toStdString();
  EXPECT_LT(t.elapsed(), 5000);
}

// The automatic import of the certified-mail lists: each listed file of the received-invoice
// folder, asked first when "con conferma" is on, imported with its exchange-system reference;
// a refused one is skipped.
TEST_F(ImportazioneFeTest, TheCertifiedMailListsAreImportedWithTheirReference) {
  QO_SALTA_SENZA_ORACOLI();
  CreaArchivio(2017);
  AnnoLavoro = 2017;
  ASSERT_TRUE(SalvaParametriImportazione(PercorsoParametriImportazione(TipoDocFatturaAcquisto), p_));
  CartellaFeRicevute = ricevute_;
  Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPA01.xml"));
  Copia(QStringLiteral("fatturapa/samples/invoices/IT01234567890_FPA03.xml"));
  ListaFileFeRicevute = QStringLiteral("IT01234567890_FPA01.xml|IT01234567890_FPA03.xml|");
  ListaRifSdiFeRicevute = QStringLiteral("7339338|7339339|");
  ListaDateFeRicevute = QStringLiteral("20/01/2017|21/01/2017|");
  porta().Rispondi(RispostaSi);
  porta().Rispondi(RispostaNo);
  ImportaDocumento(TipoDocFatturaAcquisto, 1, QString(), true, true);
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, 2017, 0).value_or(0), 2);
  const std::optional<Documento> d = LeggiDocumento(TipoDocFatturaAcquisto, 2017, 0, 1);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Testata.REC.nf_Xml, QStringLiteral("IT01234567890_FPA01"));
  const QStringList sdi = d->Testata.REC.sDati_SdI.split(u'|');
  EXPECT_EQ(sdi.value(8), QStringLiteral("7339338"));
  EXPECT_EQ(sdi.value(10), QStringLiteral("20/01/2017"));
}

// The received-invoice folder is a last-used value: saved with the others and read back.
TEST_F(ImportazioneFeTest, TheReceivedInvoiceFolderIsKeptBetweenSessions) {
  CartellaFeRicevute = ricevute_;
  ASSERT_TRUE(SaveUltima());
  CartellaFeRicevute.clear();
  EXPECT_TRUE(RicaricaUltima());
  EXPECT_EQ(CartellaFeRicevute, ricevute_);
}

TEST_F(ImportazioneFeTest, ParameterFileRoundTripAndTheEanLineInverted) {
  ParametriImportazioneDoc p = ParametriImportazionePredefiniti();
  p.RadioGroup4 = 0;
  p.Edit2 = QStringLiteral("/ricevute");
  p.CheckBox_EAN = false;
  const QString percorso = PercorsoParametriImportazione(TipoDocFatturaAcquisto);
  ASSERT_TRUE(SalvaParametriImportazione(percorso, p));
  ParametriImportazioneDoc letto;
  ASSERT_TRUE(LeggiParametriImportazione(percorso, letto));
  EXPECT_EQ(letto, p);
  // An older file without the last line reads the EAN priority as checked; copy and move both
  // saved as checked read with move unchecked.
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
  f.close();
  righe = righe.mid(0, 24);
  righe[17] = QStringLiteral("1");
  righe[18] = QStringLiteral("1");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(righe.join(QStringLiteral("\r\n")).toLatin1());
  f.close();
  ParametriImportazioneDoc vecchio;
  vecchio.CheckBox_EAN = false;
  ASSERT_TRUE(LeggiParametriImportazione(percorso, vecchio));
  EXPECT_TRUE(vecchio.CheckBox_EAN);
  EXPECT_TRUE(vecchio.CheckBox_CpXml);
  EXPECT_FALSE(vecchio.CheckBox_SpXml);
  EXPECT_DOUBLE_EQ(MassimoAbbuono(QStringLiteral("0")), 0.99);
  EXPECT_DOUBLE_EQ(MassimoAbbuono(QStringLiteral("1,50")), 1.5);
}


// --- A run of imports checks duplicates through an index kept in memory.

namespace {

// A small purchase invoice of a supplier (by VAT number), with its number and date.
QByteArray FatturaFornitore(const QString& partitaIva, const QString& nome, int numero, const QString& data) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:FatturaElettronica versione=\"FPR12\" "
             "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\"><FatturaElettronicaHeader>"
             "<DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdTrasmittente>"
             "<ProgressivoInvio>%2</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
             "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione><CedentePrestatore><DatiAnagrafici>"
             "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>%3"
             "</Denominazione></Anagrafica><RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede><Indirizzo>Via Roma 1"
             "</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Nazione>IT</Nazione></Sede></CedentePrestatore>"
             "<CessionarioCommittente><DatiAnagrafici><CodiceFiscale>RSSMRA80A01F205X</CodiceFiscale><Anagrafica>"
             "<Denominazione>Cartoleria</Denominazione></Anagrafica></DatiAnagrafici><Sede><Indirizzo>Via Po 2</Indirizzo>"
             "<CAP>10100</CAP><Comune>Torino</Comune><Nazione>IT</Nazione></Sede></CessionarioCommittente>"
             "</FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento>"
             "<TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>%4</Data><Numero>%2</Numero>"
             "<ImportoTotaleDocumento>122.00</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>"
             "<DatiBeniServizi><DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Carta</Descrizione>"
             "<Quantita>1.00</Quantita><PrezzoUnitario>100.00</PrezzoUnitario><PrezzoTotale>100.00</PrezzoTotale>"
             "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee><DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA>"
             "<ImponibileImporto>100.00</ImponibileImporto><Imposta>22.00</Imposta></DatiRiepilogo></DatiBeniServizi>"
             "</FatturaElettronicaBody></p:FatturaElettronica>")
      .arg(partitaIva, QString::number(numero), nome, data)
      .toUtf8();
}

}  // namespace

class IndiceDuplicatiTest : public ImportazioneFeTest {
 protected:
  QString Scrivi(const QString& nome, const QByteArray& xml) {
    const QString percorso = ricevute_ + u'/' + nome;
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    return percorso;
  }
  // Six invoices of two suppliers; the fifth is the third sent again under another file name.
  QStringList Fatture() {
    QStringList f;
    f << Scrivi(QStringLiteral("IT01111111111_00001.xml"), FatturaFornitore(QStringLiteral("01111111111"), QStringLiteral("Alfa Srl"), 1, QStringLiteral("2024-03-05")));
    f << Scrivi(QStringLiteral("IT01111111111_00002.xml"), FatturaFornitore(QStringLiteral("01111111111"), QStringLiteral("Alfa Srl"), 2, QStringLiteral("2024-03-06")));
    f << Scrivi(QStringLiteral("IT02222222222_00001.xml"), FatturaFornitore(QStringLiteral("02222222222"), QStringLiteral("Beta Spa"), 1, QStringLiteral("2024-03-05")));
    f << Scrivi(QStringLiteral("IT02222222222_00002.xml"), FatturaFornitore(QStringLiteral("02222222222"), QStringLiteral("Beta Spa"), 2, QStringLiteral("2024-04-01")));
    f << Scrivi(QStringLiteral("IT02222222222_0000A.xml"), FatturaFornitore(QStringLiteral("02222222222"), QStringLiteral("Beta Spa"), 1, QStringLiteral("2024-03-05")));
    f << Scrivi(QStringLiteral("IT01111111111_00003.xml"), FatturaFornitore(QStringLiteral("01111111111"), QStringLiteral("Alfa Srl"), 3, QStringLiteral("2024-05-02")));
    return f;
  }
};

// In one run every file is imported once: the files met again, and the invoice sent again
// under another name, are refused as duplicates of the documents saved earlier in the run,
// exactly as without the run.
TEST_F(IndiceDuplicatiTest, ARunRefusesTheDuplicatesOfWhatItSavedBefore) {
  for (const bool conSessione : {false, true}) {
    SCOPED_TRACE(conSessione ? "in una sessione" : "senza sessione");
    // The store of the year emptied, its next number too.
    for (const char* est : {"KEY", "TST", "DTT", "STR", "NID"})
      QFile::remove(NomeFileDoc(TipoDocFatturaAcquisto, 2024, 0, QString::fromLatin1(est), false));
    CreaArchivio(2024);
    const QStringList f = Fatture();
    std::vector<std::pair<EsitoImportazioneDoc, int>> esiti;
    {
      std::optional<SessioneImportazioneDoc> sessione;
      if (conSessione) sessione.emplace();
      for (const QString& file : f + f) {
        const RisultatoImportazioneDoc r = ImportaFatturaElettronica(file, p_, Contesto(2024));
        esiti.emplace_back(r.esito, r.numero);
      }
    }
    const std::vector<std::pair<EsitoImportazioneDoc, int>> attesi{
        {EsitoImportazioneDoc::Importato, 1}, {EsitoImportazioneDoc::Importato, 2},
        {EsitoImportazioneDoc::Importato, 3}, {EsitoImportazioneDoc::Importato, 4},
        {EsitoImportazioneDoc::Duplicato, 3}, {EsitoImportazioneDoc::Importato, 5},
        {EsitoImportazioneDoc::Duplicato, 1}, {EsitoImportazioneDoc::Duplicato, 2},
        {EsitoImportazioneDoc::Duplicato, 3}, {EsitoImportazioneDoc::Duplicato, 4},
        {EsitoImportazioneDoc::Duplicato, 3}, {EsitoImportazioneDoc::Duplicato, 5}};
    EXPECT_EQ(esiti, attesi);
    EXPECT_EQ(ProssimoNumeroDoc(TipoDocFatturaAcquisto, 2024, 0).value_or(0), 6);
  }
}

// The index answers every criterion as the scan of the store does, also after documents are
// saved, changed or cancelled by others than the run (once told), and on a store of another year.
TEST_F(IndiceDuplicatiTest, EveryCriterionGivesWhatTheStoreScanGives) {
  CreaArchivio(2024);
  {
    SessioneImportazioneDoc sessione;
    for (const QString& file : Fatture()) ImportaFatturaElettronica(file, p_, Contesto(2024));
  }
  Ricarica(ArchivioFornitori);
  const int alfa = ArchivioFornitori->PE->CodiceInt;
  const int beta = ArchivioFornitori->PE->Psucc->CodiceInt;
  struct Domanda {
    int codice, proprio, giorno;
    bool fileFE;
    const char* file;
    const char* nome1;
    const char* numero;
    int mese;
  };
  const std::vector<Domanda> domande{
      {0, 0, 0, true, "IT01111111111_00002.xml", "", "", 0},
      {0, 0, 0, true, "it02222222222_00001", "", "", 0},
      {0, 0, 0, true, "IT02222222222_00009.xml", "", "", 0},
      {0, 0, 0, true, "", "", "", 0},
      {0, 2, 0, true, "IT01111111111_00002", "", "", 0},
      {alfa, 0, 6, false, "", "ALFA SRL", "2", 3},
      {alfa, 2, 6, false, "", "ALFA SRL", "2", 3},
      {beta, 0, 5, false, "", "BETA SPA", "1", 3},
      {beta, 0, 5, false, "", "beta spa ", "7", 3},
      {alfa, 0, 1, false, "", "GAMMA", "3", 4},
  };
  Documento archivio;
  archivio.Tipo = TipoDocFatturaAcquisto;
  archivio.Anno = 2024;
  auto confronta = [&] {
    IndiceDuplicatiDoc indice;
    int trovati = 0;
    for (const int criterio : {1, 2, 3, 4, 5}) {
      for (const bool alfanumerico : {false, true}) {
        CriterioDuplicati = criterio;
        NumeroAlfanumerico = alfanumerico;
        for (const Domanda& d : domande) {
          SCOPED_TRACE(testing::Message() << "criterio " << criterio << " alfanumerico " << alfanumerico << " file "
                                          << d.file << " codice " << d.codice << " numero " << d.numero);
          const auto argomenti = std::make_tuple(
              d.codice, d.proprio, d.giorno, d.fileFE, QString::fromLatin1(d.file), QStringLiteral("Cartoleria"),
              QStringLiteral("VIA PO 2"), QStringLiteral("TORINO"), QString::fromLatin1(d.nome1), QString(),
              QString::fromLatin1(d.numero), d.mese, 2024);
          const int atteso = std::apply(
              [&](auto... a) { return CercaDocumentoDuplicato(archivio, a...); }, argomenti);
          const int trovato =
              std::apply([&](auto... a) { return indice.Cerca(archivio, a...); }, argomenti);
          EXPECT_EQ(trovato, atteso);
          trovati += atteso > 0;
        }
      }
    }
    EXPECT_GE(trovati, 20);  // the table finds documents under every criterion, not only none
    CriterioDuplicati = 0;
    NumeroAlfanumerico = false;
  };
  confronta();
  // Document 3 changed and document 1 cancelled by others: a run told of it reads them again.
  IndiceDuplicatiDoc indice;
  EXPECT_EQ(indice.Cerca(archivio, 0, 0, 0, true, QStringLiteral("IT02222222222_00001.xml"), {}, {},
                         {}, {}, {}, {}, 0, 0),
            3);
  std::optional<Documento> d = LeggiDocumento(TipoDocFatturaAcquisto, 2024, 0, 3);
  ASSERT_TRUE(d.has_value());
  d->Testata.REC.nf_Xml = QStringLiteral("IT09999999999_00001.xml");
  ASSERT_TRUE(ScriviDocumento(*d, true, true));
  indice.DocumentoScritto(archivio, 3);
  EXPECT_EQ(indice.Cerca(archivio, 0, 0, 0, true, QStringLiteral("IT02222222222_00001.xml"), {}, {},
                         {}, {}, {}, {}, 0, 0),
            0);
  EXPECT_EQ(indice.Cerca(archivio, 0, 0, 0, true, QStringLiteral("IT09999999999_00001.xml"), {}, {},
                         {}, {}, {}, {}, 0, 0),
            3);
  confronta();
  // A store of another year: the index reads that one.
  CreaArchivio(2025);
  archivio.Anno = 2025;
  EXPECT_EQ(indice.Cerca(archivio, 0, 0, 0, true, QStringLiteral("IT09999999999_00001.xml"), {}, {},
                         {}, {}, {}, {}, 0, 0),
            0);
}

}  // namespace
}  // namespace qo
