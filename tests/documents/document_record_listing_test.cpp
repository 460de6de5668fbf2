// The raw records of a document book as the document-record viewer lists them, read from a
// store written by the store's own saving.

#include "documents/store/document_record_listing.h"
#include "store_test_support.h"

#include <QFile>

namespace qo {
namespace {

class RecordLibroTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    Documento doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
    ASSERT_TRUE(Salva(doc, 1, 1));
    ASSERT_TRUE(Salva(doc, 2, 2));
  }
};

TEST_F(RecordLibroTest, KeysHeadersAndRowsOfTheMainFilesAndTheMirror) {
  for (bool copia : {false, true}) {
    SCOPED_TRACE(copia);
    const RecordLibroDocumenti chiavi = LeggiRecordLibroDocumenti(1, 2024, 0, 0, copia, 0);
    ASSERT_TRUE(chiavi.aperto);
    EXPECT_EQ(chiavi.dimensioneRecord, 50);
    EXPECT_EQ(chiavi.dimensione % 50, 0);
    ASSERT_EQ(chiavi.righe.size(), size_t(chiavi.dimensione / 50));
    // Record n is document n; "N." counts the rows from 0, shown empty for 0.
    EXPECT_EQ(chiavi.righe[1][0], QStringLiteral("1"));
    EXPECT_EQ(chiavi.righe[1][1], QStringLiteral("1"));
    EXPECT_EQ(chiavi.righe[1][3], QStringLiteral("N"));
    EXPECT_EQ(chiavi.righe[2][5], QStringLiteral("2"));

    const RecordLibroDocumenti testate = LeggiRecordLibroDocumenti(1, 2024, 0, 1, copia, 0);
    ASSERT_TRUE(testate.aperto);
    EXPECT_EQ(testate.dimensioneRecord, 5126);
    ASSERT_EQ(testate.righe.size(), 2u);
    EXPECT_TRUE(testate.righe[0][0].isEmpty());
    EXPECT_EQ(testate.righe[0][1], QStringLiteral("1"));
    EXPECT_EQ(testate.righe[1][0], QStringLiteral("1"));
    EXPECT_EQ(testate.righe[1][1], QStringLiteral("2"));
    EXPECT_EQ(testate.righe[1][3], QStringLiteral("N"));
    EXPECT_TRUE(testate.righe[1][4].startsWith(QStringLiteral("Cliente 2 versione 2")));
    const test::DocumentoProva secondo = test::CreaDocumentoProva(2, 2);
    EXPECT_EQ(testate.righe[1][5], QStringLiteral("%1/%2/2024")
                                       .arg(secondo.testata.REC.DGG, 2, 10, QLatin1Char('0'))
                                       .arg(secondo.testata.REC.DMM, 2, 10, QLatin1Char('0')));

    const RecordLibroDocumenti righe = LeggiRecordLibroDocumenti(1, 2024, 0, 2, copia, 0);
    ASSERT_TRUE(righe.aperto);
    EXPECT_EQ(righe.dimensioneRecord, 380);
    QStringList codici;
    for (const QStringList& r : righe.righe)
      if (r[1] == QLatin1String("2")) codici << r[4];
    EXPECT_EQ(codici.size(), int(secondo.righe.size()));
    EXPECT_TRUE(codici.contains(QStringLiteral("ART1")));
  }
}

TEST_F(RecordLibroTest, ACancelledHeaderIsNotListedAndTheLimitCutsTheRows) {
  // The state byte closes the header record: 'A' marks an empty or cancelled document. The
  // key of document 1 names its header record.
  const qint64 record = LeggiRecordLibroDocumenti(1, 2024, 0, 0, false, 0).righe[1][2].toLongLong();
  QFile tst(NomeFileDoc(test::DocArchivio(), QStringLiteral("TST"), false));
  ASSERT_TRUE(tst.open(QIODevice::ReadWrite));
  ASSERT_TRUE(tst.seek(record * 5126 + 5125));
  ASSERT_EQ(tst.write("A", 1), 1);
  tst.close();
  const RecordLibroDocumenti testate = LeggiRecordLibroDocumenti(1, 2024, 0, 1, false, 0);
  ASSERT_EQ(testate.righe.size(), 1u);
  EXPECT_EQ(testate.righe[0][1], QStringLiteral("2"));
  // The size report still counts every record.
  EXPECT_EQ(testate.dimensione, 2 * 5126);

  EXPECT_EQ(LeggiRecordLibroDocumenti(1, 2024, 0, 0, false, 2).righe.size(), 2u);
}

// The editor's current document is set only to check that the reading leaves it alone.
TEST_F(RecordLibroTest, AMissingBookIsNotOpenedAndTheCurrentDocumentStaysAsItWas) {
  TipoDocAttivo = 4;
  AnnoDocAttivo = 2023;
  NumDocAttivo = 7;
  ImpostaBollettario(1);
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("in lavorazione");
  EXPECT_FALSE(LeggiRecordLibroDocumenti(2, 2020, 3, 0, false, 0).aperto);
  EXPECT_EQ(LeggiRecordLibroDocumenti(1, 2024, 0, 1, false, 0).righe.size(), 2u);
  EXPECT_EQ(TipoDocAttivo, 4);
  EXPECT_EQ(AnnoDocAttivo, 2023);
  EXPECT_EQ(NumDocAttivo, 7);
  EXPECT_EQ(BollettarioCorrente(), 1);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("in lavorazione"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

}  // namespace
}  // namespace qo
