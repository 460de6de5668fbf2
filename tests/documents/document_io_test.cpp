// Reading and saving whole documents: round trips of every type, main and mirror kept
// apart, repairs from the mirror, failed saves and the row history.

#include "documents/store/document_io.h"
#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/files/document_files.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/document_totals.h"
#include "foundation/files/logs.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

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

// A file of the store of doc (the invoices of 2024 unless given).
QString FileDocumentoProva(const char* est, bool specchio = false,
                           const Documento& doc = test::DocArchivio()) {
  return NomeFileDoc(doc, QString::fromLatin1(est), specchio);
}

// The key of document n of the invoices of 2024 as stored on one side.
FILEKEY_TESTFATT2f ChiaveSuFile(int n, bool specchio) {
  Documento doc = test::DocArchivio();
  doc.Numero = n;
  LeggiKeyDoc(doc, false, specchio);
  return doc.Chiave;
}

// Cuts the first overflow chain of the given owners in the main strings file after its
// first piece (its link now leads past the end). False when there is no such chain.
bool TroncaCatena(std::int32_t proprietario, std::int32_t secondo) {
  const QByteArray str = Contenuto(FileDocumentoProva("STR"));
  for (qint64 r = 1; (r + 1) * DimRecStringheDoc <= str.size(); ++r) {
    const char* p = str.constData() + r * DimRecStringheDoc;
    if (qFromLittleEndian<qint32>(p + 4) == proprietario &&
        qFromLittleEndian<qint32>(p + 8) == secondo && p[12] == 1) {
      ScriviIntero(FileDocumentoProva("STR"), r * DimRecStringheDoc, 99999);
      return true;
    }
  }
  return false;
}

class LetturaSalvataggioTest : public test::ArchivioDocTest {};

// Every type, two documents saved, read back from the main files and from the mirror,
// then one of them changed (other rows, other texts) and read back again.
TEST_F(LetturaSalvataggioTest, EveryTypeSavesReadsAndRewritesWholeDocuments) {
  for (int tipo : {1, 2, 3, 4, 5, 6, 7, 30}) {
    SCOPED_TRACE(tipo);
    Documento doc = test::DocArchivio(tipo);
    CreaArchivioVuoto(doc);
    ASSERT_TRUE(Salva(doc, 1, 1));
    ASSERT_TRUE(Salva(doc, 2, 2));
    EXPECT_EQ(Verifica(doc, 1, 1), "");
    EXPECT_EQ(Verifica(doc, 2, 2), "");
    EXPECT_EQ(VerificaSpecchio(doc, 1, 1), "");
    for (int v : {3, 4}) {  // longer, then shorter
      ASSERT_TRUE(Salva(doc, 1, v));
      EXPECT_EQ(Verifica(doc, 1, v), "");
      EXPECT_EQ(VerificaSpecchio(doc, 1, v), "");
      EXPECT_EQ(Verifica(doc, 2, 2), "");
      EXPECT_EQ(VerificaSpecchio(doc, 2, 2), "");
    }
    EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
  }
  // Types 1 and 30 share their files; purchase types name the suppliers' archive.
  EXPECT_EQ(QFileInfo(FileDocumentoProva("KEY", false, test::DocArchivio(30))).fileName(),
            QStringLiteral("FT_24A1.KEY"));
  EXPECT_EQ(QFileInfo(FileDocumentoProva("KEY", true, test::DocArchivio(5))).fileName(),
            QStringLiteral("FF_24A2.KE_"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

// The rows file's last size: one line of digits ended by CR LF, on each side, the record
// count of that side's rows file after each save that appends rows; a smaller number written
// over a longer one leaves nothing of the old line behind.
TEST_F(LetturaSalvataggioTest, LastRowFileSizeIsOneLineOnEachSide) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 3));
  ASSERT_TRUE(Salva(doc, 2, 2));
  for (bool specchio : {false, true}) {
    SCOPED_TRACE(specchio);
    const qint64 record =
        QFileInfo(FileDocumentoProva("DTT", specchio)).size() / DimRecDettaglioDoc;
    EXPECT_EQ(Contenuto(FileDocumentoProva("DAT", specchio)), QByteArray::number(record) + "\r\n");
    EXPECT_EQ(LeggiUltimaDimensioneDtt(doc, specchio), record);
    ScriviUltimaDimensioneDtt(doc, 12345, specchio);
    ScriviUltimaDimensioneDtt(doc, 7, specchio);
    EXPECT_EQ(Contenuto(FileDocumentoProva("DAT", specchio)), QByteArray("7\r\n"));
    EXPECT_EQ(LeggiUltimaDimensioneDtt(doc, specchio), 7);
  }
  // A store without the file gets it.
  ASSERT_TRUE(QFile::remove(FileDocumentoProva("DAT")));
  ScriviUltimaDimensioneDtt(doc, 42, false);
  EXPECT_EQ(Contenuto(FileDocumentoProva("DAT")), QByteArray("42\r\n"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

// The first save of a store offers to create each of its main files.
TEST_F(LetturaSalvataggioTest, NewStoreAsksToCreateItsFilesAndNumbersPastTheEndAreFree) {
  for (int i = 0; i < 3; ++i) porta().Rispondi(1);
  Documento doc = test::DocArchivio();
  ASSERT_TRUE(Salva(doc, 12, 1));
  EXPECT_EQ(porta().messaggi.size(), 3u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("anno '24")));
  for (int n = 0; n < 12; ++n) {
    const FILEKEY_TESTFATT2f k = ChiaveSuFile(n, false);
    EXPECT_TRUE(ChiaveLibera(k)) << n;
  }
  FILEKEY_TESTFATT2f k;
  QFile f(FileDocumentoProva("KEY"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray tutto = f.readAll();
  ASSERT_EQ(tutto.size(), 13 * DimRecKeyDoc);
  ASSERT_TRUE(SpacchettaChiave(tutto.mid(7 * DimRecKeyDoc, DimRecKeyDoc), k));
  EXPECT_EQ(k.NumDocu, 7);
  EXPECT_EQ(k.STATO1, 'A');
  EXPECT_EQ(Verifica(doc, 12, 1), "");
  doc.Numero = 13;  // past the end: an empty document
  ASSERT_TRUE(LeggiDocumento(doc));
  EXPECT_EQ(doc.Chiave.REC.NUMRECTEST, NessunRecordDoc);
  EXPECT_EQ(doc.Righe.Testa, nullptr);
}

// The mirror numbers its records on its own: after a save the key in memory must still
// point into the main files, or a later save of the same document overwrites another
// document's header there.
TEST_F(LetturaSalvataggioTest, MainAndMirrorKeepTheirOwnRecordNumbers) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  // A mirror one record ahead, as after a repair that appended in it.
  QFile(FileDocumentoProva("KEY", true)).open(QIODevice::WriteOnly);
  QByteArray estraneo(DimRecTestataDoc, '\0');
  qToLittleEndian<qint32>(999, estraneo.data());
  qToLittleEndian<qint32>(999, estraneo.data() + OffsetNumDocFile);
  ASSERT_TRUE(platform::SalvaFileIntero(FileDocumentoProva("TST", true), estraneo));

  ASSERT_TRUE(Salva(doc, 2, 1));
  ASSERT_TRUE(Salva(doc, 1, 1));
  // The person keeps working on document 1 while another document is saved.
  Documento doc1 = doc;
  const FILEKEY_TESTFATT2f chiave1 = doc1.Chiave;
  const FileRec_TestFatt2v testata1 = doc1.Testata;
  EXPECT_EQ(chiave1.REC.NUMRECTEST, ChiaveSuFile(1, false).REC.NUMRECTEST);
  EXPECT_NE(ChiaveSuFile(1, true).REC.NUMRECTEST, ChiaveSuFile(1, false).REC.NUMRECTEST);
  ASSERT_TRUE(Salva(doc, 3, 1));

  test::DocumentoProva modificato = test::CreaDocumentoProva(1, 1);
  modificato.testata.REC.DestFattNom1 = QStringLiteral("Intestazione cambiata");
  test::ImpostaDocumento(doc1, modificato, 1);
  doc1.Chiave = chiave1;
  doc1.Testata = testata1;
  doc1.Testata.REC.DestFattNom1 = QStringLiteral("Intestazione cambiata");
  ASSERT_TRUE(SalvaDocumento(doc1));
  test::ImpostaDocumento(doc1, modificato, 1);
  doc1.Chiave = chiave1;
  ASSERT_TRUE(SalvaDocumentoCompleto(doc1, false));

  EXPECT_EQ(Verifica(doc, 3, 1), "");
  EXPECT_EQ(VerificaSpecchio(doc, 3, 1), "");
  EXPECT_EQ(Verifica(doc, 2, 1), "");
  doc.Numero = 1;
  ASSERT_TRUE(LeggiDocumento(doc));
  EXPECT_EQ(test::DifferenzeDocumento(doc, modificato, 1), "");
  EXPECT_EQ(VerificaSpecchio(doc, 1, 1).find("testata diversa"),
            0u);                                                    // the mirror holds the change
  EXPECT_EQ(LeggiIntero(FileDocumentoProva("TST", true), 0), 999);  // and its own record 0
  EXPECT_TRUE(porta().messaggi.empty());
}

// A save that cannot write the main files says so and leaves the number, key and header
// as they were; the next read gives the document as it was before that save.
TEST_F(LetturaSalvataggioTest, FailedSaveIsReportedAndTheStoreReadsAsBefore) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  doc.Numero = 1;
  ASSERT_TRUE(LeggiDocumento(doc));
  ASSERT_TRUE(
      QFile::rename(FileDocumentoProva("DTT"), FileDocumentoProva("DTT") + QStringLiteral(".via")));
  ASSERT_TRUE(QDir().mkpath(FileDocumentoProva("DTT")));  // the rows cannot be written

  test::ImpostaDocumento(doc, test::CreaDocumentoProva(1, 2), 1, false);
  const FILEKEY_TESTFATT2f chiavePrima = doc.Chiave;
  EXPECT_FALSE(SalvaDocumentoCompleto(doc, false));
  EXPECT_EQ(doc.Numero, 1);
  EXPECT_EQ(ImpaccaChiave(doc.Chiave), ImpaccaChiave(chiavePrima));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(
      porta().messaggi.back().testo.contains(QStringLiteral("Nel salvataggio del documento N.1")));
  EXPECT_TRUE(QFile::exists(NomeFileSalvataggioInCorso(doc)));

  ASSERT_TRUE(QDir(FileDocumentoProva("DTT")).removeRecursively());
  ASSERT_TRUE(
      QFile::rename(FileDocumentoProva("DTT") + QStringLiteral(".via"), FileDocumentoProva("DTT")));
  porta().messaggi.clear();
  EXPECT_EQ(Verifica(doc, 1, 1), "");  // the header rewritten by the failed save is put back
  EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
  EXPECT_EQ(ImpaccaChiave(ChiaveSuFile(1, false)).mid(0, 16),
            ImpaccaChiave(ChiaveSuFile(1, true)).mid(0, 16));
  EXPECT_TRUE(porta().messaggi.empty());
}

// Totals that dropped a fifth VAT rate keep the document out of the store: both saves are
// refused and the stored copy stays as it was. Reading a saved document clears the state.
TEST_F(LetturaSalvataggioTest, IncompleteVatSummaryIsNeverSaved) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  const QByteArray tst = Contenuto(FileDocumentoProva("TST"));
  const QByteArray dtt = Contenuto(FileDocumentoProva("DTT"));

  test::ImpostaDocumento(doc, test::CreaDocumentoProva(1, 2), 1, false);
  doc.RiepilogoIvaIncompleto = true;  // as the totals leave it
  EXPECT_FALSE(SalvaDocumentoCompleto(doc, false));
  EXPECT_FALSE(SalvaDocumento(doc));
  EXPECT_EQ(Contenuto(FileDocumentoProva("TST")), tst);
  EXPECT_EQ(Contenuto(FileDocumentoProva("DTT")), dtt);

  doc.Numero = 1;
  ASSERT_TRUE(LeggiDocumento(doc));
  EXPECT_FALSE(doc.RiepilogoIvaIncompleto);
  porta().messaggi.clear();
  EXPECT_EQ(Verifica(doc, 1, 1), "");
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
         ScriviIntero(FileDocumentoProva("TST"),
                      qint64(recTestata(2)) * DimRecTestataDoc + OffsetNumDocFile, 77);
       }},
      {"chiave oltre la fine delle testate", 2,
       [] { ScriviIntero(FileDocumentoProva("KEY"), 2 * DimRecKeyDoc + 16, 999); }},
      {"righe nella catena di un altro documento", 2,
       [&] { ScriviIntero(FileDocumentoProva("KEY"), 2 * DimRecKeyDoc + 20, recRiga(1)); }},
      {"catena di righe ad anello", 1,
       [&] {
         ScriviIntero(FileDocumentoProva("DTT"), qint64(recRiga(1)) * DimRecDettaglioDoc,
                      recRiga(1));
       }},
      {"file delle righe troncato", 3,
       [&] {
         QFile f(FileDocumentoProva("DTT"));
         ASSERT_TRUE(f.resize(f.size() - DimRecDettaglioDoc));
       }},
      {"file delle chiavi troncato", 3,
       [] {
         QFile f(FileDocumentoProva("KEY"));
         ASSERT_TRUE(f.resize(3 * DimRecKeyDoc));
       }},
      {"testo di una riga troncato", 2, [] { ASSERT_TRUE(TroncaCatena(2, 3)); }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    for (const char* est :
         {"KEY", "TST", "DTT", "STR", "DAT", "KE_", "TS_", "DT_", "ST_", "DA_", "DSV", "DSw"})
      QFile::remove(FileDocumentoProva(est));
    Documento doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(Salva(doc, n, n + 1));  // 1 and 3 with chains
    c.danneggia();
    porta().messaggi.clear();
    EXPECT_EQ(Verifica(doc, c.documento, c.documento + 1), "");
    EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
    // The main files alone now hold it whole.
    doc.Numero = c.documento;
    LeggiKeyDoc(doc, false, false);
    LeggiTestataCorrente(doc, false, false);
    EXPECT_EQ(LeggiDettaglioCorrente(doc, true, false, false, false), QString());
    EXPECT_EQ(test::DifferenzeDocumento(doc, test::CreaDocumentoProva(c.documento, c.documento + 1),
                                        c.documento),
              "");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Verifica(doc, n, n + 1), "") << n;
  }
}

// When neither side holds a document whole the person is told which document of which
// store, and nothing is written.
TEST_F(LetturaSalvataggioTest, DocumentDamagedOnBothSidesIsReportedAndNothingIsWritten) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int n = 1; n <= 2; ++n) ASSERT_TRUE(Salva(doc, n, 1));
  for (bool specchio : {false, true}) {
    const qint64 rec = ChiaveSuFile(2, specchio).REC.NUMRECTEST;
    ScriviIntero(FileDocumentoProva("TST", specchio), rec * DimRecTestataDoc + OffsetNumDocFile,
                 55);
  }
  std::vector<QByteArray> prima;
  for (const char* est : {"KEY", "TST", "DTT", "KE_", "TS_", "DT_"})
    prima.push_back(Contenuto(FileDocumentoProva(est)));
  doc.Numero = 2;
  EXPECT_FALSE(LeggiDocumento(doc));
  ASSERT_FALSE(porta().messaggi.empty());
  const QString testo = porta().messaggi.back().testo;
  EXPECT_TRUE(testo.contains(QStringLiteral("N.2"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("FT_24A1"))) << testo.toStdString();
  int i = 0;
  for (const char* est : {"KEY", "TST", "DTT", "KE_", "TS_", "DT_"})
    EXPECT_EQ(Contenuto(FileDocumentoProva(est)), prima[i++]) << est;
  EXPECT_EQ(Verifica(doc, 1, 1), "");
}

// The history takes the rows of a save that changed them, and only then.
TEST_F(LetturaSalvataggioTest, HistoryGrowsOnlyWhenRowsChange) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  const auto righeStorico = [] {
    return QFile(FileDocumentoProva("DSV")).size() / DimRecDettaglioDoc;
  };
  ASSERT_TRUE(Salva(doc, 1, 1));
  const int n = static_cast<int>(test::CreaDocumentoProva(1, 1).righe.size());
  EXPECT_EQ(righeStorico(), n);
  doc.Numero = 1;
  ASSERT_TRUE(LeggiDocumento(doc));
  ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
  EXPECT_EQ(righeStorico(), n);
  ARTC* nuova = new ARTC;
  AzzeraRiga(*nuova);
  nuova->REC.DSCR = QStringLiteral("riga aggiunta");
  AccodaRiga(doc.Righe, nuova);
  ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
  EXPECT_EQ(righeStorico(), 2 * n + 1);
  EXPECT_LT(LeggiIntero(FileDocumentoProva("DSV"), 0), 0);  // the save stamp of a date in range
  EXPECT_EQ(LeggiIntero(FileDocumentoProva("DSV"), 4), 1);
}

// The check of a whole store finds a header that disagrees with its key and a row chain
// that runs into another document, and logs both in the archive error log.
TEST_F(LetturaSalvataggioTest, StoreCheckFindsAndLogsDamagedDocuments) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(Salva(doc, n, 1));
  bool danni = false;
  ControllaArchivioDoc(TipoDocFattura, 2024, 2024, danni);
  EXPECT_FALSE(danni);
  EXPECT_TRUE(RiepilogoControlloDoc.contains(QStringLiteral("2024/A")));

  ScriviIntero(FileDocumentoProva("TST"),
               qint64(ChiaveSuFile(2, false).REC.NUMRECTEST) * DimRecTestataDoc + OffsetNumDocFile,
               9);
  ScriviIntero(FileDocumentoProva("KEY"), 3 * DimRecKeyDoc + 20,
               ChiaveSuFile(1, false).REC.NUMRECDETT3);
  ControllaArchivioDoc(TipoDocFattura, 2024, 2024, danni);
  EXPECT_TRUE(danni);
  const QString log = QString::fromLatin1(Contenuto(PercorsoErrArch()));
  EXPECT_TRUE(log.contains(QStringLiteral("k=2 nella Testata (Key=2) - (Test=9)")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("k=3 Testata doc. 3 dett. 1"))) << log.toStdString();
}

// The check reads the store as every reader does: a key whose counterpart code is negative or
// whose state is 'V' is a free slot and is skipped, while a key in use whose header link is
// negative leads to no header and so to a header that does not carry its number. Six saved
// invoices, damaged on disk: 2 header with number 9, 3 rows starting in document 1's chain, 4
// counterpart -1 (header 99), 5 state 'V' (header 98), 6 header link -1. Checked: 1, 2, 3, 6;
// header errors 2 and 6 (an empty header carries 0), detail error 3.
TEST_F(LetturaSalvataggioTest, StoreCheckSkipsFreeSlotsAndCountsEveryKeyInUse) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int n = 1; n <= 6; ++n) ASSERT_TRUE(Salva(doc, n, 1));
  const auto numeroTestata = [](int n, std::int32_t numero) {
    ScriviIntero(
        FileDocumentoProva("TST"),
        qint64(ChiaveSuFile(n, false).REC.NUMRECTEST) * DimRecTestataDoc + OffsetNumDocFile,
        numero);
  };
  numeroTestata(2, 9);
  numeroTestata(4, 99);
  numeroTestata(5, 98);
  // Key fields: STATO1 at 15, NUMRECTEST at 16, NUMRECDETT3 at 20, NOMECLIFATT at 24.
  ScriviIntero(FileDocumentoProva("KEY"), 3 * DimRecKeyDoc + 20,
               ChiaveSuFile(1, false).REC.NUMRECDETT3);
  ScriviIntero(FileDocumentoProva("KEY"), 4 * DimRecKeyDoc + 24, -1);
  {
    QFile f(FileDocumentoProva("KEY"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(5 * DimRecKeyDoc + 15));
    ASSERT_EQ(f.write("V", 1), 1);
  }
  ScriviIntero(FileDocumentoProva("KEY"), 6 * DimRecKeyDoc + 16, -1);
  const QString titolo = TitoloArchivioDoc(TipoDocFattura);
  const QString riga = QStringLiteral(" - ") + titolo + QStringLiteral(" 2024/A(4) \r\n");

  const EsitoControlloDoc esito = ControllaArchivioDoc(TipoDocFattura, 2024, 2024);
  EXPECT_EQ(esito.documenti, 4);
  EXPECT_EQ(esito.erroriTestata, 2);
  EXPECT_EQ(esito.erroriDettaglio, 1);
  EXPECT_EQ(esito.riepilogo, riga);
  const QString log = QString::fromLatin1(Contenuto(PercorsoErrArch()));
  for (const char* atteso : {" Anno 2024/A k=2 nella Testata (Key=2) - (Test=9)",
                             " Anno 2024/A k=3 Testata doc. 3 dett. 1",
                             " Anno 2024/A k=6 nella Testata (Key=6) - (Test=0)"})
    EXPECT_TRUE(log.contains(titolo + QString::fromLatin1(atteso))) << atteso << "\n"
                                                                    << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("k=4"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("k=5"))) << log.toStdString();

  // The form with the result flag: set by the findings, the summary appended to the global;
  // a year with no KEY file adds no line.
  RiepilogoControlloDoc = QStringLiteral("prima\r\n");
  bool danni = false;
  ControllaArchivioDoc(TipoDocFattura, 2023, 2024, danni);
  EXPECT_TRUE(danni);
  EXPECT_EQ(RiepilogoControlloDoc, QStringLiteral("prima\r\n") + riga);
}

// The store's routines work on the document handed to them: two documents of other types,
// years and series than the current one are saved, read part by part, numbered, looked up,
// named and checked, and the current document (a third type) is left exactly as it was.
TEST_F(LetturaSalvataggioTest, StoreRoutinesWorkOnTheDocumentHandedNotOnTheCurrentOne) {
  struct Caso {
    int tipo;
    int anno;
    int serie;
    const char* nota;  // the note's name: file code, year, series letter, archive number
  };
  const Caso casi[] = {{TipoDocFattura, 2023, 1, "Nota_FT_23B1_1.rtf"},
                       {TipoDocDdt, 2024, 0, "Nota_DT_24A1_1.rtf"}};
  std::vector<test::DocumentoProva> prove;
  for (const Caso& c : casi) {
    Documento d;
    d.Tipo = c.tipo;
    d.Anno = c.anno;
    d.Bollettario = c.serie;
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(d, QString::fromLatin1(est), false));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    prove.push_back(test::CreaDocumentoProva(1, c.tipo));
    const test::DocumentoProva& prova = prove.back();
    d.Numero = 1;
    d.Testata = prova.testata;
    for (const Rec_DettFatt2v& r : prova.righe) d.Righe.Accoda(r);
    d.Chiave = ChiaveDocAzzerata();
    d.Chiave.REC.NOMECLIFATT = prova.testata.REC.NOMECLIFATT;
    ASSERT_TRUE(ScriviDocumento(d, false, true));
    ASSERT_TRUE(ScriviUltimoNumero(d));
    // Key 2 written free, as a deleted document leaves it.
    FILEKEY_TESTFATT2f libera = ChiaveDocAzzerata();
    libera.NumDocu = 2;
    platform::FileDati chiavi;
    ASSERT_TRUE(chiavi.Apri(NomeFileDoc(d, QStringLiteral("KEY"), false),
                            platform::FileDati::Modo::LetturaScrittura));
    ASSERT_TRUE(ScriviChiaveRec(chiavi, 2, libera));
    ASSERT_TRUE(chiavi.Chiudi());
  }

  // The editor's current document, a third type, year, number and header: set here only to
  // check below that no store routine reads or changes it.
  TipoDocAttivo = TipoDocPreventivo;
  AnnoDocAttivo = 2022;
  NumDocAttivo = 7;
  AzzeraChiaveDoc();
  ChiaveDocAttiva.NumDocu = 7;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("documento corrente");
  AccodaRigaDescrizione(QStringLiteral("riga corrente"));
  const Documento corrente = DocumentoAttivo();

  for (std::size_t i = 0; i < std::size(casi); ++i) {
    const Caso& c = casi[i];
    const test::DocumentoProva& prova = prove[i];
    SCOPED_TRACE(c.nota);
    Documento letto;
    letto.Tipo = c.tipo;
    letto.Anno = c.anno;
    letto.Bollettario = c.serie;
    letto.Numero = 1;
    LeggiKeyDoc(letto, false, false);
    LeggiTestataCorrente(letto, false, false);
    EXPECT_TRUE(LeggiDettaglioCorrente(letto, true, false, false, false).isEmpty());
    EXPECT_EQ(letto.Chiave.NumDocu, 1);
    EXPECT_EQ(test::ImmagineTestata(letto.Testata.REC), test::ImmagineTestata(prova.testata.REC));
    ASSERT_EQ(letto.Righe.Conta(), static_cast<int>(prova.righe.size()));
    EXPECT_EQ(test::ImmagineRiga(letto.Righe.Testa->REC), test::ImmagineRiga(prova.righe[0]));
    EXPECT_TRUE(DocEsistente(letto));

    Documento nuovo = letto;
    ASSERT_TRUE(ProssimoNumeroDoc(nuovo));
    EXPECT_EQ(nuovo.Numero, 2);
    EXPECT_EQ(CercaDocPrecedente(letto, prova.testata.REC.NOMECLIFATT, 5), 1);
    EXPECT_EQ(QFileInfo(NomeFileNotaDoc(letto)).fileName(), QString::fromLatin1(c.nota));

    // A free key reads as the cleared key of that document alone.
    Documento libero = letto;
    libero.Numero = 2;
    LeggiKeyDoc(libero, false, false);
    EXPECT_TRUE(ChiaveLibera(libero.Chiave));
    EXPECT_EQ(libero.Chiave.NumDocu, 0);

    bool danni = false;
    ControllaArchivioDoc(c.tipo, c.anno, c.anno, danni);
    EXPECT_FALSE(danni);
  }

  EXPECT_TRUE(DocumentoAttivo() == corrente);
  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
  EXPECT_EQ(AnnoDocAttivo, 2022);
  EXPECT_EQ(NumDocAttivo, 7);
  EXPECT_EQ(ChiaveDocAttiva.NumDocu, 7);
  EXPECT_EQ(ContaRighe(), 1);
}

// A header whose overflow text cannot be read whole is damage too: it is taken from the
// mirror without a word and the main files are repaired.
TEST_F(LetturaSalvataggioTest, CutHeaderTextIsTakenFromTheMirror) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 2, 2));  // a header text beyond the record
  ASSERT_TRUE(TroncaCatena(2, 0));
  porta().messaggi.clear();
  EXPECT_EQ(Verifica(doc, 2, 2), "");
  EXPECT_TRUE(porta().messaggi.empty());
  Documento letto = test::DocArchivio();
  letto.Numero = 2;
  LeggiKeyDoc(letto, false, false);
  LeggiTestataCorrente(letto, false, false);
  EXPECT_EQ(test::ImmagineTestata(letto.Testata.REC),
            test::ImmagineTestata(test::CreaDocumentoProva(2, 2).testata.REC));
  EXPECT_TRUE(porta().messaggi.empty());
}

// A row file that cannot be opened is damage, not "no rows": the read takes the document
// from the mirror. The repair of the main files runs under the in-progress mark, which
// stays while the repair cannot be written and is cleared once it is.
TEST_F(LetturaSalvataggioTest, UnreadableRowFileReadsFromTheMirrorAndTheRepairIsMarked) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int n = 1; n <= 2; ++n) ASSERT_TRUE(Salva(doc, n, n + 1));
  ASSERT_TRUE(
      QFile::rename(FileDocumentoProva("DTT"), FileDocumentoProva("DTT") + QStringLiteral(".via")));
  ASSERT_TRUE(QDir().mkpath(FileDocumentoProva("DTT")));

  EXPECT_EQ(Verifica(doc, 2, 3), "");
  ASSERT_TRUE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
  const QList<QByteArray> marca =
      Contenuto(NomeFileSalvataggioInCorso(doc)).simplified().split(' ');
  EXPECT_EQ(marca.value(0), "2");
  EXPECT_EQ(marca.value(1), "1");  // the main files are the side being written

  ASSERT_TRUE(QDir(FileDocumentoProva("DTT")).removeRecursively());
  ASSERT_TRUE(
      QFile::rename(FileDocumentoProva("DTT") + QStringLiteral(".via"), FileDocumentoProva("DTT")));
  porta().messaggi.clear();
  for (int n = 1; n <= 2; ++n) EXPECT_EQ(Verifica(doc, n, n + 1), "") << n;
  EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
  EXPECT_TRUE(porta().messaggi.empty());
}

// An interrupted save whose copy cannot be made now keeps its mark and touches nothing:
// a KEY that does not open is not a free key, and a side that cannot be written is not
// a source without the document. Once the files are back the copy is made.
TEST_F(LetturaSalvataggioTest, InterruptedSaveThatCannotBeCompletedKeepsItsMark) {
  struct Caso {
    const char* nome;
    const char* fase;      // the side being written when the save was cut short
    const char* bloccato;  // the file replaced by a folder
  };
  const std::vector<Caso> casi = {
      {"chiavi principali non apribili, copia verso lo specchio", "2", "KEY"},
      {"testate principali non scrivibili, copia dallo specchio", "1", "TST"},
      {"chiavi dello specchio non apribili, copia dallo specchio", "1", "KE_"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    for (const char* est : {"KEY", "TST", "DTT", "STR", "DAT", "KE_", "TS_", "DT_", "ST_", "DA_",
                            "DSV", "DSw", "INC"})
      QFile::remove(FileDocumentoProva(est));
    Documento doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
    for (int n = 1; n <= 2; ++n) ASSERT_TRUE(Salva(doc, n, 1));
    ASSERT_TRUE(platform::SalvaFileIntero(NomeFileSalvataggioInCorso(doc),
                                          QByteArray("         1 ") + c.fase + "\r\n"));
    const QString bloccato = FileDocumentoProva(c.bloccato);
    ASSERT_TRUE(QFile::rename(bloccato, bloccato + QStringLiteral(".via")));
    ASSERT_TRUE(QDir().mkpath(bloccato));

    EXPECT_FALSE(CompletaSalvataggioInterrotto(doc));
    EXPECT_TRUE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
    for (bool specchio : {false, true}) {
      if (FileDocumentoProva("KEY", specchio) == bloccato) continue;
      const FILEKEY_TESTFATT2f k = ChiaveSuFile(1, specchio);
      EXPECT_FALSE(ChiaveLibera(k)) << specchio;
      EXPECT_EQ(k.NumDocu, 1) << specchio;
    }

    ASSERT_TRUE(QDir(bloccato).removeRecursively());
    ASSERT_TRUE(QFile::rename(bloccato + QStringLiteral(".via"), bloccato));
    porta().messaggi.clear();
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(Verifica(doc, n, 1), "") << n;
    EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
    EXPECT_EQ(VerificaSpecchio(doc, 1, 1), "");
  }
}

// A number below 1 is refused before anything is written: it would overwrite document 1.
TEST_F(LetturaSalvataggioTest, SaveOfANumberBelowOneIsRefused) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  const std::vector<QString> file = {
      FileDocumentoProva("KEY"),       FileDocumentoProva("TST"),
      FileDocumentoProva("DTT"),       FileDocumentoProva("STR"),
      FileDocumentoProva("KEY", true), FileDocumentoProva("TST", true),
      FileDocumentoProva("DTT", true)};
  std::vector<QByteArray> prima;
  for (const QString& f : file) prima.push_back(Contenuto(f));
  for (int numero : {0, -3}) {
    for (bool completo : {false, true}) {
      SCOPED_TRACE(std::to_string(numero) + (completo ? " completo" : " testata"));
      porta().messaggi.clear();
      UltimoErrore.clear();  // the same error is otherwise not shown twice within 3 seconds
      test::ImpostaDocumento(doc, test::CreaDocumentoProva(1, 2), numero);
      EXPECT_FALSE(completo ? SalvaDocumentoCompleto(doc, false) : SalvaDocumento(doc));
      EXPECT_FALSE(porta().messaggi.empty());
      EXPECT_FALSE(QFile::exists(NomeFileSalvataggioInCorso(doc)));
      for (size_t i = 0; i < file.size(); ++i)
        EXPECT_EQ(Contenuto(file[i]), prima[i]) << file[i].toStdString();
    }
  }
  EXPECT_EQ(Verifica(doc, 1, 1), "");
}

// Row texts with characters beyond 16 bits (stored as one byte each): the part past the
// record still goes to the strings file and reads back, wherever those characters are.
TEST_F(LetturaSalvataggioTest, RowTextWithCharactersBeyondSixteenBitsKeepsItsOverflow) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  struct Caso {
    const char* nome;
    QString descrizione;  // at most 160 UTF-16 units, the field's width
  };
  const std::vector<Caso> casi = {
      {"due in testa", emoji + emoji + QString(156, QLatin1Char('x'))},
      {"a cavallo del taglio", QString(156, QLatin1Char('y')) + emoji + emoji},
      {"in ogni parte",
       emoji + QString(100, QLatin1Char('z')) + emoji + QString(52, QLatin1Char('w'))},
  };
  const QString colonna = QStringLiteral("colonna ") + QString(60, QLatin1Char('c'));
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  test::DocumentoProva d = test::CreaDocumentoProva(1, 1);
  d.righe.clear();
  for (const Caso& c : casi) {
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("A1");
    r.DSCR = c.descrizione;
    r.UM3 = QStringLiteral("pz");
    r.ColAgg2[1] = colonna;
    r.QTA1 = 1;
    d.righe.push_back(r);
  }
  test::ImpostaDocumento(doc, d, 1);
  ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
  for (bool specchio : {false, true}) {
    Documento letto = test::DocArchivio();
    letto.Numero = 1;
    LeggiKeyDoc(letto, false, specchio);
    LeggiTestataCorrente(letto, false, specchio);
    ASSERT_EQ(LeggiDettaglioCorrente(letto, true, false, false, specchio), QString());
    const ARTC* p = letto.Righe.Testa;
    for (const Caso& c : casi) {
      SCOPED_TRACE(std::string(c.nome) + (specchio ? " specchio" : ""));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->REC.DSCR.toStdString(),
                platform::DaWindows1252(platform::AWindows1252(c.descrizione)).toStdString());
      EXPECT_EQ(p->REC.UM3, QStringLiteral("pz"));
      EXPECT_EQ(p->REC.ColAgg2[1], colonna);
      p = p->Pasucc;
    }
  }
}

// The rows of listed documents read the texts that overflow into the strings file with
// the owners the save gives them (the document and the row's position): whole, and without
// a word about damage.
TEST_F(LetturaSalvataggioTest, ListedRowsReadTheirOverflowTexts) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(Salva(doc, n, 3));  // 2 has a row that overflows
  ElemElencoDoc* lista = nullptr;
  CaricaElencoDocumenti(TipoDocFattura, lista, 0, 99, QString(), true, false, 0, 2024, 2024, 0, 0,
                        0, 0, 0, 0, 0, 0, 99999999);
  RigheDocumento righe;
  CaricaRigheElenco(righe, TipoDocFattura, lista, 2024, 2024, QString());
  LiberaLista(lista);
  std::vector<std::string> lette, attese;
  for (const ARTC* p = righe.Testa; p; p = p->Pasucc) lette.push_back(test::ImmagineRiga(p->REC));
  for (int n = 1; n <= 3; ++n)
    for (const Rec_DettFatt2v& r : test::CreaDocumentoProva(n, 3).righe)
      attese.push_back(test::ImmagineRiga(r));
  EXPECT_EQ(lette, attese);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

// The mirror KEY, which says that the mirror is there, is made only once every other file
// was copied.
TEST_F(LetturaSalvataggioTest, MirrorKeyIsCopiedOnlyAfterEveryOtherCopyWorked) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  for (const char* est : {"KE_", "TS_", "DT_", "ST_", "DA_"})
    QFile::remove(FileDocumentoProva(est));
  ASSERT_TRUE(QDir().mkpath(FileDocumentoProva("DT_")));  // the rows cannot be copied
  CreaCopieSpecchio(doc);
  EXPECT_FALSE(QFile::exists(FileDocumentoProva("KE_")));

  ASSERT_TRUE(QDir(FileDocumentoProva("DT_")).removeRecursively());
  CreaCopieSpecchio(doc);
  EXPECT_TRUE(QFile::exists(FileDocumentoProva("KE_")));
  EXPECT_EQ(Contenuto(FileDocumentoProva("DT_")), Contenuto(FileDocumentoProva("DTT")));
  EXPECT_EQ(VerificaSpecchio(doc, 1, 1), "");
}

}  // namespace
}  // namespace qo
