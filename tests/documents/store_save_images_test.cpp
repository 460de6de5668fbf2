// A store after a fixed sequence of saves, repairs and copies, byte for byte: the records
// each save reuses or appends (headers, row chains, overflow chains of the strings file,
// keys past the end, the mirror's own record numbers, the history) are part of the stored
// files, and the reference files in tests/fixtures/documents/archivio_salvataggi hold
// them. The references change only when the test runs with QO_RIGENERA_IMMAGINI=1.

#include "documents/store/document_io.h"
#include "documents/store/store_files.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

QString File(const char* est, bool specchio = false) {
  return NomeFileDoc(test::DocArchivio(), QString::fromLatin1(est), specchio);
}

QByteArray ContenutoImmagine(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The history's save stamps follow the clock: they are blanked before the comparison.
QByteArray SenzaTimbri(QByteArray storico) {
  for (qint64 r = 0; (r + 1) * DimRecDettaglioDoc <= storico.size(); ++r)
    storico.replace(r * DimRecDettaglioDoc, 4, QByteArray(4, '\0'));
  return storico;
}

class ImmaginiSalvataggiTest : public test::ArchivioDocTest {
 protected:
  // Saves d as document n of the store of doc, over what the store holds of it (as the editor
  // does); doc is then the document as saved.
  static void SalvaCome(Documento& doc, const test::DocumentoProva& d, int n) {
    doc.Numero = n;
    LeggiDocumento(doc);
    const FILEKEY_TESTFATT2f chiave = doc.Chiave;
    test::ImpostaDocumento(doc, d, n, false);
    doc.Chiave = chiave;
    doc.Chiave.REC.NOMECLIFATT = d.testata.REC.NOMECLIFATT;
    ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
  }

  static void Danneggia(const QString& percorso, qint64 pos, std::int32_t valore) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(pos));
    char b[4];
    qToLittleEndian<qint32>(valore, b);
    ASSERT_EQ(f.write(b, 4), 4);
  }
};

// Row texts of many lengths: a description and extra columns that overflow by several
// pieces of the strings file, in version v.
test::DocumentoProva DocumentoLungo(int n, int v) {
  test::DocumentoProva d = test::CreaDocumentoProva(n, v);
  for (int i = 0; i < 4; ++i) {
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("L%1").arg(i);
    r.DSCR = QStringLiteral("Lunga %1 %2 ").arg(i).arg(v) + QString(40 * (i + v) % 160, 'e');
    r.UM3 = QStringLiteral("kg");
    for (int c = 1; c <= 12; c += 1 + (i + v) % 3)
      r.ColAgg2[c] = QStringLiteral("c%1 ").arg(c) + QString((37 * c + 11 * v) % 150, 'k');
    r.QTA1 = i;
    d.righe.insert(d.righe.begin() + (i * v) % (d.righe.size() + 1), r);
  }
  d.testata.REC.sFattutaPa = QString(300 * v, 'f');
  return d;
}

TEST_F(ImmaginiSalvataggiTest, StoreFilesAfterAFixedSequenceOfSavesMatchTheReference) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int n = 1; n <= 4; ++n) SalvaCome(doc, test::CreaDocumentoProva(n, 1), n);
  SalvaCome(doc, test::CreaDocumentoProva(7, 1), 7);  // keys 5 and 6 written free
  // Changed documents: longer, shorter, the same again (no history), texts longer and
  // shorter than the record and their chains.
  SalvaCome(doc, test::CreaDocumentoProva(1, 3), 1);
  SalvaCome(doc, test::CreaDocumentoProva(1, 4), 1);
  SalvaCome(doc, test::CreaDocumentoProva(1, 4), 1);
  SalvaCome(doc, test::CreaDocumentoProva(2, 2), 2);
  for (int v = 1; v <= 4; ++v) SalvaCome(doc, DocumentoLungo(3, v), 3);
  SalvaCome(doc, DocumentoLungo(3, 2), 3);
  SalvaCome(doc, test::CreaDocumentoProva(3, 5), 3);

  // A row taken from document 4 with its link into document 4's chain.
  doc.Numero = 4;
  ASSERT_TRUE(LeggiDocumento(doc));
  ARTC* presa = doc.Righe.Testa;
  while (presa && presa->REC.RecInz3 == 0) presa = presa->Pasucc;
  ASSERT_NE(presa, nullptr);
  const Rec_DettFatt2v copiata = presa->REC;
  doc.Numero = 2;
  ASSERT_TRUE(LeggiDocumento(doc));
  ARTC* nodo = new ARTC;
  nodo->REC = copiata;
  AccodaRiga(doc.Righe, nodo);
  ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));

  // Every row removed.
  doc.Numero = 4;
  ASSERT_TRUE(LeggiDocumento(doc));
  doc.Righe.Libera();
  ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));

  // Header and key alone; then a document the mirror lacks, copied whole into it.
  doc.Numero = 2;
  ASSERT_TRUE(LeggiDocumento(doc));
  doc.Testata.REC.DestFattNom2 = QStringLiteral("solo testata");
  ASSERT_TRUE(SalvaDocumento(doc));
  {
    QFile chiavi(File("KEY", true));
    ASSERT_TRUE(chiavi.open(QIODevice::ReadWrite));
    ASSERT_TRUE(chiavi.resize(7 * DimRecKeyDoc));
  }
  doc.Numero = 7;
  ASSERT_TRUE(LeggiDocumento(doc));
  doc.Testata.REC.DestFattNom2 = QStringLiteral("copiato nello specchio");
  ASSERT_TRUE(SalvaDocumento(doc));

  // A damaged chain of rows in the main files, repaired from the mirror.
  Danneggia(File("KEY"), 2 * DimRecKeyDoc + 20, doc.Chiave.REC.NUMRECDETT3);
  doc.Numero = 2;
  ASSERT_TRUE(LeggiDocumento(doc));
  // A save of the mirror cut short: the next read copies the document onto the mirror.
  ASSERT_TRUE(platform::SalvaFileIntero(NomeFileSalvataggioInCorso(doc), "         1 2\r\n"));
  SalvaCome(doc, test::CreaDocumentoProva(1, 6), 1);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();

  const QDir riferimento(test::PercorsoFixture(QStringLiteral("documents/archivio_salvataggi")));
  const QStringList nomi = QDir(DirArchivi).entryList(QDir::Files, QDir::Name);
  if (qEnvironmentVariableIntValue("QO_RIGENERA_IMMAGINI") == 1) {
    for (const QString& nome : riferimento.entryList(QDir::Files))
      QFile::remove(riferimento.filePath(nome));
    for (const QString& nome : nomi)
      ASSERT_TRUE(QFile::copy(QDir(DirArchivi).filePath(nome), riferimento.filePath(nome)));
    GTEST_SKIP() << "immagini di riferimento rigenerate";
  }
  EXPECT_EQ(nomi, riferimento.entryList(QDir::Files, QDir::Name));
  for (const QString& nome : nomi) {
    SCOPED_TRACE(nome.toStdString());
    QByteArray letto = ContenutoImmagine(QDir(DirArchivi).filePath(nome));
    QByteArray atteso = ContenutoImmagine(riferimento.filePath(nome));
    if (nome.endsWith(QLatin1String(".DSV"))) {
      letto = SenzaTimbri(letto);
      atteso = SenzaTimbri(atteso);
    }
    ASSERT_EQ(letto.size(), atteso.size());
    qint64 primo = 0;
    while (primo < letto.size() && letto[primo] == atteso[primo]) ++primo;
    EXPECT_EQ(primo, letto.size()) << "primo byte diverso";
  }
}

}  // namespace
}  // namespace qo
