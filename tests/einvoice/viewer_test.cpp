// Viewing e-invoices: the official style sheets applied through libxslt to the official
// samples, the viewer window on a file, the version of a file, and signed files opened with
// OpenSSL's CMS routines (their content compared with what the openssl program gives).

#include "einvoice/viewer/document_viewer.h"
#include "einvoice/viewer/signed_file_reader.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "writer_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The signed content as the openssl program gives it (base 64 decoded first by coreutils).
QByteArray ContenutoOpenssl(const QString& firmato, const QString& cartella) {
  QString der = firmato;
  if (firmato.contains(QStringLiteral(".base64."))) {
    der = cartella + QStringLiteral("/firmato.der");
    QProcess b;
    b.setStandardInputFile(firmato);
    b.setStandardOutputFile(der);
    b.start(QStringLiteral("base64"), {QStringLiteral("-d"), QStringLiteral("-i")});
    EXPECT_TRUE(b.waitForFinished(30000));
  }
  QProcess p;
  p.start(QStringLiteral("openssl"), {QStringLiteral("cms"), QStringLiteral("-verify"), QStringLiteral("-noverify"),
                                      QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"), der});
  EXPECT_TRUE(p.waitForFinished(30000));
  return p.readAllStandardOutput();
}

class Visualizzatore : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirFattureElettroniche = Percorso("FattureXml");
    ASSERT_TRUE(QDir().mkpath(DirFattureElettroniche));
    ASSERT_TRUE(QDir().mkpath(PercorsoHelp(QString())));
    platform::ImpostaApriConProgrammaAssociato([this](const QUrl& u) {
      aperti_ << u.toLocalFile();
      return true;
    });
  }
  // The official style sheets installed in the Help folder under the names the program uses.
  void InstallaFogli() {
    QFile::copy(test::PercorsoOracolo("fatturapa/xsl/Foglio_di_stile_fatturaordinaria_v1.2.2.xsl"),
                PercorsoHelp(QStringLiteral("fatturapa_v1.2.xsl")));
  }
  QStringList aperti_;
};

TEST_F(Visualizzatore, IlFoglioDiStileUfficialeMostraICampioniUfficiali) {
  QO_SALTA_SENZA_ORACOLI();
  const QString foglio =
      test::PercorsoOracolo("fatturapa/xsl/Foglio_di_stile_fatturaordinaria_v1.2.2.xsl");
  const QDir campioni(test::PercorsoOracolo("fatturapa/samples/invoices"));
  int visti = 0;
  for (const QString& nome : campioni.entryList({QStringLiteral("*.xml")})) {
    SCOPED_TRACE(nome.toStdString());
    const QByteArray xml = test::LeggiFile(campioni.filePath(nome));
    QString errore;
    const QByteArray html = TrasformaXml(xml, foglio, errore);
    ASSERT_FALSE(html.isEmpty()) << errore.toStdString();
    // The total of every body is in the page.
    for (const QString& totale : test::ValoriXPath(xml, "//ImportoTotaleDocumento"))
      EXPECT_TRUE(html.contains(totale.toUtf8()));
    EXPECT_EQ(VersioneFatturaPaFile(campioni.filePath(nome), false), "2");
    ++visti;
  }
  EXPECT_GE(visti, 9);
  QString errore;
  EXPECT_TRUE(TrasformaXml("<non", foglio, errore).isEmpty());
  EXPECT_FALSE(errore.isEmpty());
}

TEST_F(Visualizzatore, LaFinestraMostraLaFatturaElaSalvaInHtml) {
  QO_SALTA_SENZA_ORACOLI();
  InstallaFogli();
  const QString xml = Percorso("IT01234567890_FPR02.xml");
  ASSERT_TRUE(QFile::copy(test::PercorsoOracolo("fatturapa/samples/invoices/IT01234567890_FPR02.xml"), xml));
  QString pagina, testo;
  porta().fileScelti.push_back(Percorso("copia.html"));
  porta().gestori["FormVsXml3"] = [&](QDialog& f) {
    auto* pagine = test::Controllo<QTabWidget>(f, "pgcStylesheets");
    pagina = pagine->currentWidget()->objectName();
    testo = test::Controllo<QTextBrowser>(f, "brsOutput")->toPlainText();
    test::Clicca(f, "Button_SalvaHtml");
    f.reject();
  };
  VisualizzaDocumentoXml(xml, false, QStringLiteral("Fat_2_2024"), true, true);
  EXPECT_EQ(pagina, "tabHTML");
  EXPECT_TRUE(testo.contains(QStringLiteral("SOCIETA' ALPHA SRL"))) << testo.left(400).toStdString();
  EXPECT_TRUE(QFile::exists(PercorsoCopiaHtml(xml, QStringLiteral("Fat_2_2024"))));
  EXPECT_TRUE(test::LeggiFile(Percorso("copia.html")).contains("<html"));
}

TEST_F(Visualizzatore, VersioneDelFileDaiSuoiSegni) {
  struct Caso {
    const char* nome;
    QByteArray testo;
    const char* versione;
  };
  const Caso casi[] = {
      {"uno_uno", "<p:FatturaElettronica versione=\"1.1\">", "1"},
      {"uno_uno_e_fpa12", "<p:FatturaElettronica versione=\"1.1\" x=\"FPA12\">", "2"},
      {"uno_zero", "<?xml-stylesheet href=\"fatturapa_v1.0.xsl\"?>", "0"},
      {"nessuno", "<a/>", "2"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString p = Percorso(QString::fromLatin1(c.nome) + QStringLiteral(".xml"));
    ASSERT_TRUE(platform::SalvaFileIntero(p, c.testo));
    EXPECT_EQ(VersioneFatturaPaFile(p, false), c.versione);
    EXPECT_EQ(VersioneFatturaPaFile(p, true), "2");
  }
  EXPECT_TRUE(FoglioStileFileXml(Percorso("uno_uno.xml"), false).endsWith("/fatturapa_v1.1.xsl"));
  EXPECT_TRUE(FoglioStileFileXml(Percorso("uno_uno.xml"), true).endsWith("/FoglioStileTabellare.xsl"));
}

TEST_F(Visualizzatore, FileFirmatiComeLiDaOpenssl) {
  QO_SALTA_SENZA_ORACOLI();
  const QDir firmati(test::PercorsoOracolo("fatturapa/samples/signed"));
  for (const QString& nome : firmati.entryList({QStringLiteral("*.p7m")})) {
    SCOPED_TRACE(nome.toStdString());
    const QString firmato = firmati.filePath(nome);
    const QByteArray atteso = ContenutoOpenssl(firmato, Percorso(QString()));
    ASSERT_FALSE(atteso.isEmpty());
    const QString uscita = Percorso(QStringLiteral("Temp.xml"));
    ASSERT_TRUE(EstraiContenutoP7m(firmato, uscita));
    EXPECT_EQ(test::LeggiFile(uscita), atteso);
    EXPECT_TRUE(test::BenFormato(atteso));
  }
  // The DER file: its signature verifies and it carries its signer's certificate.
  TPKCS7 p;
  p.Open(firmati.filePath(QStringLiteral("IT01234567890_FPR03.xml.p7m")));
  ASSERT_TRUE(Pkcs7CaricatoOk);
  EXPECT_TRUE(p.VerifyData());
  ASSERT_GE(p.CountCertificate(), 1);
  auto certificato = p.getCert(0);
  ASSERT_NE(certificato, nullptr);
  EXPECT_FALSE(certificato->Subject().isEmpty());
  EXPECT_TRUE(certificato->NotBefore().isValid());
  EXPECT_LT(certificato->NotBefore(), certificato->NotAfter());
}

TEST_F(Visualizzatore, FileFirmatoDanneggiatoONonFirmato) {
  QO_SALTA_SENZA_ORACOLI();
  const QString buono = test::PercorsoOracolo("fatturapa/samples/signed/IT01234567890_FPR03.xml.p7m");
  const QString uscita = PercorsoFileTmp(QStringLiteral("Temp.xml"));
  ASSERT_TRUE(EstraiContenutoP7m(buono, uscita));
  // Half a signed file: nothing is extracted, and the earlier content is not left behind.
  const QByteArray dati = test::LeggiFile(buono);
  const QString danneggiato = Percorso("rotto.xml.p7m");
  ASSERT_TRUE(platform::SalvaFileIntero(danneggiato, dati.left(dati.size() / 2)));
  EXPECT_FALSE(EstraiContenutoP7m(danneggiato, uscita));
  EXPECT_FALSE(QFile::exists(uscita));
  TPKCS7 p;
  p.Open(danneggiato);
  EXPECT_FALSE(Pkcs7CaricatoOk);
  try {
    p.SaveContent(uscita);
    ADD_FAILURE() << "nessuna eccezione";
  } catch (const EOpenSSL& e) {
    EXPECT_EQ(e.Messaggio(), "No PKCS7 content.");
  }
  // Shown to the person: a clear message, and no viewer.
  VisualizzaFileFattura(danneggiato);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("rotto.xml.p7m")) << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(aperti_.isEmpty());

  // A text of two lines that is no Base64 is not taken for Base64.
  const QString breve = Percorso("breve.txt");
  ASSERT_TRUE(platform::SalvaFileIntero(breve, "<a>uno</a>\r\n<b/>\r\n"));
  EXPECT_FALSE(FileSembraBase64(breve));
  EXPECT_TRUE(FileSembraBase64(test::PercorsoOracolo("fatturapa/samples/signed/IT01234567890_FPR04.base64.xml.p7m")));
}

// A signed file sent as Base64 text, as the import and the viewer read it: line ends and
// blanks are passed over, any other character outside the alphabet refuses the text, and the
// viewer also refuses a text that is not whole groups of four characters (expected bytes
// from Python's base64 module).
TEST(Base64FileFirmato, AlfabetoRigorosoEGruppiInteri) {
  for (const bool blocchiInteri : {false, true}) {
    EXPECT_EQ(DecodificaBase64Firmato("QUJD\r\nRA==", blocchiInteri), QByteArray("ABCD"));
    EXPECT_EQ(DecodificaBase64Firmato(" QUJD\tRA== \n", blocchiInteri), QByteArray("ABCD"));
    EXPECT_TRUE(DecodificaBase64Firmato("QUJ*RA==", blocchiInteri).isEmpty());
    EXPECT_TRUE(DecodificaBase64Firmato("<a>QUJDRA==</a>", blocchiInteri).isEmpty());
    EXPECT_TRUE(DecodificaBase64Firmato(" \r\n", blocchiInteri).isEmpty());
  }
  EXPECT_TRUE(DecodificaBase64Firmato("QUJDRA", true).isEmpty());
}

TEST(DateAsn1, TempiUtcEGeneralizzati) {
  EXPECT_EQ(LeggiDataAsn1(23, "491231235959Z"), QDateTime(QDate(2049, 12, 31), QTime(23, 59, 59)));
  EXPECT_EQ(LeggiDataAsn1(23, "500101000000Z"), QDateTime(QDate(1950, 1, 1), QTime(0, 0, 0)));
  EXPECT_EQ(LeggiDataAsn1(24, "20240315101500Z"), QDateTime(QDate(2024, 3, 15), QTime(10, 15, 0)));
  EXPECT_THROW(LeggiDataAsn1(23, "4912"), EOpenSSL);
  EXPECT_THROW(LeggiDataAsn1(23, "49123A235959Z"), EOpenSSL);
  EXPECT_THROW(LeggiDataAsn1(4, "491231235959Z"), EOpenSSL);
}

}  // namespace
}  // namespace qo
