// Every reader of XML from outside (received invoices, the certified-mail notices, the viewer's
// transformation, tree and attachments, the XML found inside a text) given the same hostile
// files: entities expanded a hundred million times, in UTF-8 and in UTF-16, an entity that reads
// a local file, an external document type, and a file one byte above the reader's limit. Each
// is refused with a reason, at once, and nothing of the entities reaches what it gives back.

#include "einvoice/safe_xml.h"
#include "einvoice/import/received_xml.h"
#include "einvoice/mailbox/pec_notices.h"
#include "einvoice/viewer/document_viewer.h"

#include "support/processor_time.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTreeWidget>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace qo {
namespace {

// An entity of 20,000 characters referenced 5,000 times: 35 kB that expand to 100,000,000.
QByteArray MiliardoDiRisate() {
  return "<?xml version=\"1.0\"?><!DOCTYPE RicevutaConsegna [<!ENTITY e \"" +
         QByteArray(20000, 'x') + "\">]><RicevutaConsegna><NomeFile>" +
         QByteArray("&e;").repeated(5000) + "</NomeFile></RicevutaConsegna>";
}

// The same declaration in UTF-16 without a byte order mark: its bytes hold no "<!DOCTYPE".
QByteArray MiliardoDiRisateUtf16() {
  const QByteArray testo =
      QByteArray(
          "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE RicevutaConsegna [<!ENTITY e \"") +
      QByteArray(20000, 'x') + "\">]><RicevutaConsegna><NomeFile>" +
      QByteArray("&e;").repeated(5000) + "</NomeFile></RicevutaConsegna>";
  QStringEncoder utf16(QStringEncoder::Utf16LE);
  return utf16.encode(QString::fromLatin1(testo));
}

// A well-formed notice of exactly dimensione bytes (its value padded).
QByteArray NotificaDiDimensione(qint64 dimensione) {
  const QByteArray inizio = "<RicevutaConsegna><NomeFile>";
  const QByteArray fine = "</NomeFile></RicevutaConsegna>";
  return inizio + QByteArray(dimensione - inizio.size() - fine.size(), 'a') + fine;
}

struct Attacco {
  QString nome;
  QByteArray dati;
};

class LettoriXmlEsterni : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    segreto_ = Percorso("segreto.txt");
    QFile f(segreto_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SEGRETO-4711");
  }
  // The hostile files for a reader whose limit is massimo bytes.
  std::vector<Attacco> Attacchi(qint64 massimo) const {
    std::vector<Attacco> a = {
        {"miliardo di risate", MiliardoDiRisate()},
        {"miliardo di risate in UTF-16", MiliardoDiRisateUtf16()},
        {"entità esterna su un file locale",
         "<?xml version=\"1.0\"?><!DOCTYPE RicevutaConsegna [<!ENTITY s SYSTEM \"file://" +
             segreto_.toUtf8() +
             "\">]><RicevutaConsegna><NomeFile>&s;</NomeFile></RicevutaConsegna>"},
        {"tipo di documento esterno",
         "<?xml version=\"1.0\"?><!DOCTYPE RicevutaConsegna SYSTEM \"http://127.0.0.1:9/x.dtd\">"
         "<RicevutaConsegna><NomeFile>a</NomeFile></RicevutaConsegna>"},
        {"un byte oltre il limite", NotificaDiDimensione(massimo + 1)},
    };
    if (test::OracoliPresenti()) {
      const QDir d(test::PercorsoOracolo(QStringLiteral("fatturapa/samples/malicious")));
      for (const char* n : {"billion_laughs.xml", "entity_expansion.xml", "quadratic_blowup.xml",
                            "recursive_entity.xml", "small_jumbo.xml", "embedded_schema.xml"}) {
        QFile f(d.filePath(QString::fromLatin1(n)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        a.push_back({QString::fromLatin1(n), f.readAll()});
      }
    }
    return a;
  }
  // Runs the reader on every hostile file: refused (false), with a reason, in under two
  // seconds, and nothing of the entities in what it gave back.
  void ProvaLettore(
      qint64 massimo,
      const std::function<bool(const QByteArray&, QString& uscita, QString& motivo)>& lettore) {
    for (const Attacco& a : Attacchi(massimo)) {
      SCOPED_TRACE(a.nome.toStdString());
      test::CronometroProcessore t;
      QString uscita, motivo;
      EXPECT_FALSE(lettore(a.dati, uscita, motivo));
      EXPECT_LT(t.elapsed(), 2000);
      EXPECT_FALSE(motivo.isEmpty());
      EXPECT_FALSE(uscita.contains(QStringLiteral("SEGRETO"))) << uscita.left(200).toStdString();
      EXPECT_FALSE(uscita.contains(QStringLiteral("xxxxxxxxxx"))) << uscita.left(200).toStdString();
      EXPECT_LT(uscita.size(), 1000);
    }
  }
  QString segreto_;
};

TEST_F(LettoriXmlEsterni, LaLetturaComuneRifiutaOgniAttaccoELeggeIlResto) {
  ProvaLettore(1024 * 1024, [](const QByteArray& dati, QString&, QString& motivo) {
    return static_cast<bool>(LeggiXmlEsterno(dati, 1024 * 1024, motivo));
  });
  QString motivo;
  EXPECT_TRUE(LeggiXmlEsterno(MiliardoDiRisate(), 1024 * 1024, motivo) == nullptr);
  EXPECT_EQ(motivo,
            QStringLiteral("il file contiene una dichiarazione DOCTYPE o ENTITY, non ammessa"));
  EXPECT_TRUE(LeggiXmlEsterno(MiliardoDiRisateUtf16(), 1024 * 1024, motivo) == nullptr);
  EXPECT_EQ(motivo,
            QStringLiteral("il file contiene una dichiarazione DOCTYPE o ENTITY, non ammessa"));
  EXPECT_TRUE(LeggiXmlEsterno(NotificaDiDimensione(101), 100, motivo) == nullptr);
  EXPECT_EQ(motivo, QStringLiteral("il file è troppo grande (101 byte, al massimo 100)"));
  EXPECT_TRUE(LeggiXmlEsterno("<a><b></a>", 100, motivo) == nullptr);
  EXPECT_TRUE(motivo.startsWith(QStringLiteral("il file non è un XML ben formato: ")))
      << motivo.toStdString();
  // A file at the limit, and the same notice in UTF-16, are read.
  EXPECT_TRUE(LeggiXmlEsterno(NotificaDiDimensione(100), 100, motivo) != nullptr)
      << motivo.toStdString();
  QStringEncoder utf16(QStringEncoder::Utf16LE);
  const QByteArray sedici = utf16.encode(QStringLiteral(
      "<?xml version=\"1.0\" "
      "encoding=\"UTF-16\"?><RicevutaConsegna><NomeFile>a</NomeFile></RicevutaConsegna>"));
  EXPECT_TRUE(LeggiXmlEsterno(sedici, 1000, motivo) != nullptr) << motivo.toStdString();
}

TEST_F(LettoriXmlEsterni, IlLettoreDelleFattureRicevute) {
  ProvaLettore(DimensioneMassimaXmlRicevuto,
               [](const QByteArray& dati, QString& uscita, QString& motivo) {
                 AlberoXmlRicevuto a;
                 motivo = a.Carica(dati);
                 uscita = a.RigheAlbero().join(u'\n');
                 return motivo.isEmpty();
               });
}

TEST_F(LettoriXmlEsterni, IlLettoreDelleNotifiche) {
  // The notice reader's limit: 8 MB.
  ProvaLettore(8 * 1024 * 1024, [](const QByteArray& dati, QString& uscita, QString& motivo) {
    QStringList righe;
    const bool letto = RigheXmlNotifica(dati, righe, motivo);
    uscita = righe.join(u'\n');
    return letto;
  });
  QStringList righe;
  QString motivo;
  ASSERT_TRUE(RigheXmlNotifica(NotificaDiDimensione(200), righe, motivo)) << motivo.toStdString();
  EXPECT_EQ(righe.size(), 1);
}

TEST_F(LettoriXmlEsterni, LaTrasformazioneEGliAllegatiDelVisualizzatore) {
  // A style sheet of our own that copies every text: whatever the reader let through would show.
  const QString foglio = Percorso("copia.xsl");
  {
    QFile f(foglio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:value-of select=\".\"/>"
        "</xsl:template></xsl:stylesheet>");
  }
  ProvaLettore(DimensioneMassimaXmlVisualizzato,
               [&](const QByteArray& dati, QString& uscita, QString& motivo) {
                 uscita = QString::fromUtf8(TrasformaXml(dati, foglio, motivo));
                 return !uscita.isEmpty();
               });
  ProvaLettore(DimensioneMassimaXmlVisualizzato,
               [](const QByteArray& dati, QString& uscita, QString& motivo) {
                 uscita = QString::fromUtf8(EstraiXmlDaTesto(dati));
                 if (uscita.isEmpty()) motivo = QStringLiteral("rifiutato");
                 return !uscita.isEmpty();
               });
  // The attachments of a hostile file: none.
  for (const Attacco& a : Attacchi(DimensioneMassimaXmlVisualizzato)) {
    SCOPED_TRACE(a.nome.toStdString());
    test::CronometroProcessore t;
    EXPECT_TRUE(AllegatiXml(a.dati).empty());
    EXPECT_LT(t.elapsed(), 2000);
  }
  // A sound file is transformed and its attachment read.
  QString motivo;
  const QByteArray buono =
      "<Fattura><Allegati><NomeAttachment>a.txt</NomeAttachment><Attachment>Y2lhbw==</Attachment>"
      "</Allegati></Fattura>";
  EXPECT_EQ(TrasformaXml(buono, foglio, motivo), QByteArray("a.txtY2lhbw=="));
  const std::vector<AllegatoXml> allegati = AllegatiXml(buono);
  ASSERT_EQ(allegati.size(), 1u);
  EXPECT_EQ(allegati[0].nome, QStringLiteral("a.txt"));
  EXPECT_EQ(allegati[0].contenuto, QByteArray("ciao"));
}

// The viewer's window given a hostile file: the reason is told, the source shown as text, the
// element tree and the transformed page left empty, at once.
TEST_F(LettoriXmlEsterni, LaFinestraDelVisualizzatore) {
  const QString foglio = Percorso("vuoto.xsl");
  {
    QFile f(foglio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>");
  }
  const QString xml = Percorso("attacco.xml");
  {
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(MiliardoDiRisate());
  }
  test::CronometroProcessore t;
  TFormVsXml3 finestra;
  EXPECT_TRUE(finestra.Carica(xml, foglio));
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_TRUE(finestra.Risultato().isEmpty());
  EXPECT_EQ(finestra.findChild<QTreeWidget*>(QStringLiteral("trvDOM"))->topLevelItemCount(), 0);
  EXPECT_EQ(finestra.findChild<QPlainTextEdit*>(QStringLiteral("memXML"))->toPlainText().size(),
            MiliardoDiRisate().size());
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(QStringLiteral(
      "File Xml non leggibile (attacco.xml): il file contiene una dichiarazione DOCTYPE")))
      << porta().messaggi.back().testo.toStdString();
}

}  // namespace
}  // namespace qo
