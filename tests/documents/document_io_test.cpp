// Reading and saving whole documents: round trips of every type, main and mirror kept
// apart, repairs from the mirror, failed saves and the row history.

#include "documents/store/document_io.h"
#include "documents/store/document_totals.h"
#include "foundation/logs.h"
#include "platform/file_io.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

std::int32_t LeggiIntero(const QString& percorso, qint64 pos) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(pos)) return -1;
  const QByteArray b = f.read(4);
  return b.size() == 4 ? qFromLittleEndian<qint32>(b.constData()) : -1;
}

void ScriviIntero(const QString& percorso, qint64 pos, std::int32_t v) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(pos));
  char b[4];
  qToLittleEndian<qint32>(v, b);
  ASSERT_EQ(f.write(b, 4), 4);
}

QByteArray Contenuto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString File(const char* est, bool specchio = false) {
  return NomeFileDoc(QString::fromLatin1(est), specchio);
}

// The key of document n as stored on one side.
FILEKEY_TESTFATT2f ChiaveSuFile(int n, bool specchio) {
  const std::int32_t salvato = NumDocAttivo;
  const FILEKEY_TESTFATT2f inMemoria = ChiaveDocAttiva;
  NumDocAttivo = n;
  LeggiKeyDoc(false, specchio);
  const FILEKEY_TESTFATT2f k = ChiaveDocAttiva;
  NumDocAttivo = salvato;
  ChiaveDocAttiva = inMemoria;
  return k;
}

class LetturaSalvataggioTest : public test::ArchivioDocTest {};

// Every type, two documents saved, read back from the main files and from the mirror,
// then one of them changed (other rows, other texts) and read back again.
TEST_F(LetturaSalvataggioTest, EveryTypeSavesReadsAndRewritesWholeDocuments) {
  for (int tipo : {1, 2, 3, 4, 5, 6, 7, 30}) {
    SCOPED_TRACE(tipo);
    TipoDocAttivo = tipo;
    CreaArchivioVuoto();
    ASSERT_TRUE(Salva(1, 1));
    ASSERT_TRUE(Salva(2, 2));
    EXPECT_EQ(Verifica(1, 1), "");
    EXPECT_EQ(Verifica(2, 2), "");
    EXPECT_EQ(VerificaSpecchio(1, 1), "");
    for (int v : {3, 4}) {  // longer, then shorter
      ASSERT_TRUE(Salva(1, v));
      EXPECT_EQ(Verifica(1, v), "");
      EXPECT_EQ(VerificaSpecchio(1, v), "");
      EXPECT_EQ(Verifica(2, 2), "");
      EXPECT_EQ(VerificaSpecchio(2, 2), "");
    }
    EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso()));
  }
  // Types 1 and 30 share their files; purchase types name the suppliers' archive.
  TipoDocAttivo = 30;
  EXPECT_EQ(QFileInfo(File("KEY")).fileName(), QStringLiteral("FT_24A1.KEY"));
  TipoDocAttivo = 5;
  EXPECT_EQ(QFileInfo(File("KEY", true)).fileName(), QStringLiteral("FF_24A2.KE_"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

// The first save of a store offers to create each of its main files.
TEST_F(LetturaSalvataggioTest, NewStoreAsksToCreateItsFilesAndNumbersPastTheEndAreFree) {
  for (int i = 0; i < 3; ++i) porta().Rispondi(1);
  ASSERT_TRUE(Salva(12, 1));
  EXPECT_EQ(porta().messaggi.size(), 3u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("anno '24")));
  for (int n = 0; n < 12; ++n) {
    const FILEKEY_TESTFATT2f k = ChiaveSuFile(n, false);
    EXPECT_TRUE(ChiaveLibera(k)) << n;
  }
  FILEKEY_TESTFATT2f k;
  QFile f(File("KEY"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray tutto = f.readAll();
  ASSERT_EQ(tutto.size(), 13 * DimRecKeyDoc);
  ASSERT_TRUE(SpacchettaChiave(tutto.mid(7 * DimRecKeyDoc, DimRecKeyDoc), k));
  EXPECT_EQ(k.NumDocu, 7);
  EXPECT_EQ(k.STATO1, 'A');
  EXPECT_EQ(Verifica(12, 1), "");
  NumDocAttivo = 13;  // past the end: an empty document
  ASSERT_TRUE(LeggiDocumentoCompleto());
  EXPECT_EQ(ChiaveDocAttiva.REC.NUMRECTEST, NessunRecordDoc);
  EXPECT_EQ(RigheDocAttivo, nullptr);
}

// The mirror numbers its records on its own: after a save the key in memory must still
// point into the main files, or a later save of the same document overwrites another
// document's header there.
TEST_F(LetturaSalvataggioTest, MainAndMirrorKeepTheirOwnRecordNumbers) {
  CreaArchivioVuoto();
  // A mirror one record ahead, as after a repair that appended in it.
  QFile(File("KEY", true)).open(QIODevice::WriteOnly);
  QByteArray estraneo(DimRecTestataDoc, '\0');
  qToLittleEndian<qint32>(999, estraneo.data());
  qToLittleEndian<qint32>(999, estraneo.data() + OffsetNumDocFile);
  ASSERT_TRUE(platform::SalvaFileIntero(File("TST", true), estraneo));

  ASSERT_TRUE(Salva(2, 1));
  ASSERT_TRUE(Salva(1, 1));
  // The person keeps working on document 1 while another document is saved.
  const FILEKEY_TESTFATT2f chiave1 = ChiaveDocAttiva;
  const FileRec_TestFatt2v testata1 = TestataDocAttiva;
  EXPECT_EQ(chiave1.REC.NUMRECTEST, ChiaveSuFile(1, false).REC.NUMRECTEST);
  EXPECT_NE(ChiaveSuFile(1, true).REC.NUMRECTEST, ChiaveSuFile(1, false).REC.NUMRECTEST);
  ASSERT_TRUE(Salva(3, 1));

  test::DocumentoProva modificato = test::CreaDocumentoProva(1, 1);
  modificato.testata.REC.DestFattNom1 = QStringLiteral("Intestazione cambiata");
  ImpostaDocumento(modificato, 1);
  ChiaveDocAttiva = chiave1;
  TestataDocAttiva = testata1;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Intestazione cambiata");
  ASSERT_TRUE(SalvaDocumento());
  ImpostaDocumento(modificato, 1);
  ChiaveDocAttiva = chiave1;
  ASSERT_TRUE(SalvaDocumentoCompleto(false));

  EXPECT_EQ(Verifica(3, 1), "");
  EXPECT_EQ(VerificaSpecchio(3, 1), "");
  EXPECT_EQ(Verifica(2, 1), "");
  NumDocAttivo = 1;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  EXPECT_EQ(test::DifferenzeDocumento(modificato, 1), "");
  EXPECT_EQ(VerificaSpecchio(1, 1).find("testata diversa"), 0u);  // the mirror holds the change
  EXPECT_EQ(LeggiIntero(File("TST", true), 0), 999);              // and its own record 0
  EXPECT_TRUE(porta().messaggi.empty());
}

// A save that cannot write the main files says so and leaves the number, key and header
// as they were; the next read gives the document as it was before that save.
TEST_F(LetturaSalvataggioTest, FailedSaveIsReportedAndTheStoreReadsAsBefore) {
  CreaArchivioVuoto();
  ASSERT_TRUE(Salva(1, 1));
  NumDocAttivo = 1;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  ASSERT_TRUE(QFile::rename(File("DTT"), File("DTT") + QStringLiteral(".via")));
  ASSERT_TRUE(QDir().mkpath(File("DTT")));  // the rows cannot be written

  ImpostaDocumento(test::CreaDocumentoProva(1, 2), 1, false);
  const FILEKEY_TESTFATT2f chiavePrima = ChiaveDocAttiva;
  EXPECT_FALSE(SalvaDocumentoCompleto(false));
  EXPECT_EQ(NumDocAttivo, 1);
  EXPECT_EQ(ImpaccaChiave(ChiaveDocAttiva), ImpaccaChiave(chiavePrima));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(
      porta().messaggi.back().testo.contains(QStringLiteral("Nel salvataggio del documento N.1")));
  EXPECT_TRUE(QFile::exists(NomeFileSalvataggioInCorso()));

  ASSERT_TRUE(QDir(File("DTT")).removeRecursively());
  ASSERT_TRUE(QFile::rename(File("DTT") + QStringLiteral(".via"), File("DTT")));
  porta().messaggi.clear();
  EXPECT_EQ(Verifica(1, 1), "");  // the header rewritten by the failed save is put back
  EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso()));
  EXPECT_EQ(ImpaccaChiave(ChiaveSuFile(1, false)).mid(0, 16),
            ImpaccaChiave(ChiaveSuFile(1, true)).mid(0, 16));
  EXPECT_TRUE(porta().messaggi.empty());
}

// Totals that dropped a fifth VAT rate keep the document out of the store: both saves are
// refused and the stored copy stays as it was. Reading a saved document clears the state.
TEST_F(LetturaSalvataggioTest, IncompleteVatSummaryIsNeverSaved) {
  CreaArchivioVuoto();
  ASSERT_TRUE(Salva(1, 1));
  const QByteArray tst = Contenuto(File("TST"));
  const QByteArray dtt = Contenuto(File("DTT"));

  ImpostaDocumento(test::CreaDocumentoProva(1, 2), 1, false);
  RiepilogoIvaIncompletoOk = true;  // as the totals leave it
  EXPECT_FALSE(SalvaDocumentoCompleto(false));
  EXPECT_FALSE(SalvaDocumento());
  EXPECT_EQ(Contenuto(File("TST")), tst);
  EXPECT_EQ(Contenuto(File("DTT")), dtt);

  NumDocAttivo = 1;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  EXPECT_FALSE(RiepilogoIvaIncompletoOk);
  porta().messaggi.clear();
  EXPECT_EQ(Verifica(1, 1), "");
}

// Damage in the main files: the complete read takes the document from the mirror and puts
// it back into the main files, which then read whole on their own; the other documents are
// untouched.
TEST_F(LetturaSalvataggioTest, DamagedMainFilesAreRepairedFromTheMirror) {
  struct Caso {
    const char* nome;
    int documento;
    std::function<void()> danneggia;
  };
  const auto recTestata = [](int n) { return ChiaveSuFile(n, false).REC.NUMRECTEST; };
  const auto recRiga = [](int n) { return ChiaveSuFile(n, false).REC.NUMRECDETT3; };
  const std::vector<Caso> casi = {
      {"numero nella testata diverso", 2,
       [&] {
         ScriviIntero(File("TST"), qint64(recTestata(2)) * DimRecTestataDoc + OffsetNumDocFile, 77);
       }},
      {"chiave oltre la fine delle testate", 2,
       [] { ScriviIntero(File("KEY"), 2 * DimRecKeyDoc + 16, 999); }},
      {"righe nella catena di un altro documento", 2,
       [&] { ScriviIntero(File("KEY"), 2 * DimRecKeyDoc + 20, recRiga(1)); }},
      {"catena di righe ad anello", 1,
       [&] { ScriviIntero(File("DTT"), qint64(recRiga(1)) * DimRecDettaglioDoc, recRiga(1)); }},
      {"file delle righe troncato", 3,
       [&] {
         QFile f(File("DTT"));
         ASSERT_TRUE(f.resize(f.size() - DimRecDettaglioDoc));
       }},
      {"file delle chiavi troncato", 3,
       [] {
         QFile f(File("KEY"));
         ASSERT_TRUE(f.resize(3 * DimRecKeyDoc));
       }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    for (const char* est :
         {"KEY", "TST", "DTT", "STR", "DAT", "KE_", "TS_", "DT_", "ST_", "DA_", "DSV", "DSw"})
      QFile::remove(File(est));
    CreaArchivioVuoto();
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(Salva(n, n + 1));  // documents 1 and 3 with chains
    c.danneggia();
    porta().messaggi.clear();
    EXPECT_EQ(Verifica(c.documento, c.documento + 1), "");
    EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
    // The main files alone now hold it whole.
    NumDocAttivo = c.documento;
    LeggiKeyDoc(false, false);
    LeggiTestataCorrente(false, false);
    EXPECT_EQ(LeggiDettaglioCorrente(true, false, false, false), QString());
    EXPECT_EQ(test::DifferenzeDocumento(test::CreaDocumentoProva(c.documento, c.documento + 1),
                                        c.documento),
              "");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Verifica(n, n + 1), "") << n;
  }
}

// When neither side holds a document whole the person is told which document of which
// store, and nothing is written.
TEST_F(LetturaSalvataggioTest, DocumentDamagedOnBothSidesIsReportedAndNothingIsWritten) {
  CreaArchivioVuoto();
  for (int n = 1; n <= 2; ++n) ASSERT_TRUE(Salva(n, 1));
  for (bool specchio : {false, true}) {
    const qint64 rec = ChiaveSuFile(2, specchio).REC.NUMRECTEST;
    ScriviIntero(File("TST", specchio), rec * DimRecTestataDoc + OffsetNumDocFile, 55);
  }
  std::vector<QByteArray> prima;
  for (const char* est : {"KEY", "TST", "DTT", "KE_", "TS_", "DT_"})
    prima.push_back(Contenuto(File(est)));
  NumDocAttivo = 2;
  EXPECT_FALSE(LeggiDocumentoCompleto());
  ASSERT_FALSE(porta().messaggi.empty());
  const QString testo = porta().messaggi.back().testo;
  EXPECT_TRUE(testo.contains(QStringLiteral("N.2"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("FT_24A1"))) << testo.toStdString();
  int i = 0;
  for (const char* est : {"KEY", "TST", "DTT", "KE_", "TS_", "DT_"})
    EXPECT_EQ(Contenuto(File(est)), prima[i++]) << est;
  EXPECT_EQ(Verifica(1, 1), "");
}

// The history takes the rows of a save that changed them, and only then.
TEST_F(LetturaSalvataggioTest, HistoryGrowsOnlyWhenRowsChange) {
  CreaArchivioVuoto();
  const auto righeStorico = [] { return QFile(File("DSV")).size() / DimRecDettaglioDoc; };
  ASSERT_TRUE(Salva(1, 1));
  const int n = static_cast<int>(test::CreaDocumentoProva(1, 1).righe.size());
  EXPECT_EQ(righeStorico(), n);
  NumDocAttivo = 1;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  ASSERT_TRUE(SalvaDocumentoCompleto(false));
  EXPECT_EQ(righeStorico(), n);
  ARTC* nuova = new ARTC;
  AzzeraRiga(*nuova);
  nuova->REC.DSCR = QStringLiteral("riga aggiunta");
  AccodaRiga(nuova);
  ASSERT_TRUE(SalvaDocumentoCompleto(false));
  EXPECT_EQ(righeStorico(), 2 * n + 1);
  EXPECT_LT(LeggiIntero(File("DSV"), 0), 0);  // the save stamp of a date in range
  EXPECT_EQ(LeggiIntero(File("DSV"), 4), 1);
}

// The check of a whole store finds a header that disagrees with its key and a row chain
// that runs into another document, and logs both in the archive error log.
TEST_F(LetturaSalvataggioTest, StoreCheckFindsAndLogsDamagedDocuments) {
  CreaArchivioVuoto();
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(Salva(n, 1));
  bool danni = false;
  ControllaArchivioDoc(TipoDocFattura, 2024, 2024, danni);
  EXPECT_FALSE(danni);
  EXPECT_TRUE(RiepilogoControlloDoc.contains(QStringLiteral("2024/A")));

  ScriviIntero(File("TST"),
               qint64(ChiaveSuFile(2, false).REC.NUMRECTEST) * DimRecTestataDoc + OffsetNumDocFile,
               9);
  ScriviIntero(File("KEY"), 3 * DimRecKeyDoc + 20, ChiaveSuFile(1, false).REC.NUMRECDETT3);
  ControllaArchivioDoc(TipoDocFattura, 2024, 2024, danni);
  EXPECT_TRUE(danni);
  const QString log = QString::fromLatin1(Contenuto(PercorsoErrArch()));
  EXPECT_TRUE(log.contains(QStringLiteral("k=2 nella Testata (Key=2) - (Test=9)")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("k=3 Testata doc. 3 dett. 1"))) << log.toStdString();
}

}  // namespace
}  // namespace qo
