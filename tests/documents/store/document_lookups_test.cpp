#include "documents/store/files/document_lookups.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/store_test_support.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFile>

namespace qo {
namespace {

class RicercheDocTest : public test::ArchivioDocTest {
 protected:
  // Saves document n (counterpart parte) in version v in the store of the invoices of 2024 of
  // a series.
  static void Salva(int n, int parte, int v = 1, int serie = 0) {
    test::DocumentoProva d = test::CreaDocumentoProva(n, v);
    d.testata.REC.NOMECLIFATT = parte;
    Documento doc = Archivio(serie);
    doc.Numero = n;
    LeggiDocumento(doc);
    test::ImpostaDocumento(doc, d, n, false);
    ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
  }
  // The store of the invoices of 2024 of a series.
  static Documento Archivio(int serie = 0) {
    Documento doc = test::DocArchivio();
    doc.Bollettario = serie;
    return doc;
  }
  // Marks the key of document n with a state, straight in the KEY file.
  static void StatoChiave(int n, char stato) {
    platform::FileDati file;
    ASSERT_TRUE(file.Apri(NomeFileDoc(Archivio(), QStringLiteral("KEY"), false),
                          platform::FileDati::Modo::LetturaScrittura));
    FILEKEY_TESTFATT2f chiave;
    ASSERT_TRUE(LeggiChiaveRec(file, n, chiave));
    chiave.STATO1 = stato;
    ASSERT_TRUE(ScriviChiaveRec(file, n, chiave));
    file.Chiudi();
  }
};

TEST_F(RicercheDocTest, DocumentoPrecedenteDelloStessoIntestatario) {
  const Documento doc = Archivio();
  CreaArchivioVuoto(doc);
  Salva(1, 7);
  Salva(2, 8);
  Salva(3, 7);
  Salva(4, 7);
  EXPECT_EQ(CercaDocPrecedente(doc, 7, 5), 4);
  EXPECT_EQ(CercaDocPrecedente(doc, 7, 4), 3);
  EXPECT_EQ(CercaDocPrecedente(doc, 8, 2), 0);
  EXPECT_EQ(CercaDocPrecedente(doc, 7, 1), 0);
  EXPECT_EQ(CercaDocPrecedente(doc, 7, 99), 4);  // from the last record of a shorter file
  StatoChiave(3, 'A');
  EXPECT_EQ(CercaDocPrecedente(doc, 7, 4), 1);
  StatoChiave(1, 'V');
  EXPECT_EQ(CercaDocPrecedente(doc, 7, 4), 0);
}

// The rows of the counterpart's previous document come into the document being written,
// which keeps its own header, key and number.
TEST_F(RicercheDocTest, RigheDelDocumentoPrecedente) {
  Documento doc = Archivio();
  CreaArchivioVuoto(doc);
  Salva(1, 7, 3);
  doc.Numero = 2;
  doc.Testata.REC.NOMECLIFATT = 7;
  doc.Testata.REC.DestFattNom1 = QStringLiteral("Nuovo");
  EXPECT_TRUE(CaricaDocPrecedenteCliente(doc));
  EXPECT_EQ(doc.Numero, 2);
  EXPECT_EQ(doc.Testata.REC.DestFattNom1, QStringLiteral("Nuovo"));
  EXPECT_EQ(doc.Righe.Conta(), static_cast<int>(test::CreaDocumentoProva(1, 3).righe.size()));

  // A counterpart without documents: nothing changes.
  doc.Righe.Libera();
  doc.Testata.REC.NOMECLIFATT = 99;
  EXPECT_FALSE(CaricaDocPrecedenteCliente(doc));
}

TEST_F(RicercheDocTest, ChiaveDelNuovoDocumento) {
  Documento doc = Archivio();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NUM_FATT = 9;
  t.DGG = 3;
  t.DMM = 5;
  t.DAA = 2024;
  t.NOMECLIFATT = 4;
  t.NumUtenteMod5 = 7;
  doc.Numero = 12;
  PreparaChiaveNuovoDoc(doc);
  EXPECT_EQ(doc.Chiave.REC.NUMRECTEST, NessunRecordDoc);
  EXPECT_EQ(doc.Chiave.REC.NUMRECDETT3, NessunRecordDoc);
  EXPECT_EQ(doc.Chiave.NumDocu, 12);
  EXPECT_EQ(t.NumDoc, 12);
  EXPECT_EQ(doc.Chiave.NumFatt, 9);
  EXPECT_EQ(doc.Chiave.DataDoc, 3 + 5 * 31 + 2024 * 372);
  EXPECT_EQ(doc.Chiave.REC.NOMECLIFATT, 4);
  EXPECT_EQ(t.NumUtenteMod5, 0);
  doc.Testata.Stato2 = 'A';
  EXPECT_FALSE(DocEsistente(doc));
  doc.Testata.Stato2 = 'N';
  EXPECT_TRUE(DocEsistente(doc));
}

TEST_F(RicercheDocTest, EmailDaNomeDestinazione) {
  Documento doc = Archivio();
  CreaArchivioVuoto(doc);
  test::DocumentoProva d = test::CreaDocumentoProva(1, 1);
  d.testata.REC.DestMercNom = QStringLiteral(" ufficio@rossi.it ");
  doc.Numero = 1;
  LeggiDocumento(doc);
  test::ImpostaDocumento(doc, d, 1, false);
  ASSERT_TRUE(SalvaDocumentoCompleto(doc, false));
  RecArchivio* archivio = nullptr;
  std::optional<Documento> letto = LeggiDocumento(1, 2024, 0, 1);
  ASSERT_TRUE(letto);
  EXPECT_EQ(EmailIntestatarioDoc(*letto, archivio), QStringLiteral("ufficio@rossi.it"));
  Documento vuoto;
  vuoto.Tipo = 1;
  EXPECT_EQ(EmailIntestatarioDoc(vuoto, archivio), QString());
}

class ScambioBollettariTest : public RicercheDocTest {
 protected:
  void SetUp() override {
    RicercheDocTest::SetUp();
    for (int& n : NumBollettari) n = 3;
  }
  static QMap<QString, QByteArray> FileSerie(int serie) {
    QMap<QString, QByteArray> file;
    for (const QString& nome : QDir(DirArchivi).entryList(QDir::Files)) {
      const QString prefisso =
          PrefissoTipoDoc(TipoDocFattura) + QStringLiteral("24") + LetteraBollettario(serie);
      if (!nome.startsWith(prefisso)) continue;
      QByteArray dati;
      EXPECT_TRUE(platform::LeggiFileIntero(DirArchivi + QLatin1Char('/') + nome, dati));
      file.insert(nome.mid(prefisso.size()), dati);
    }
    return file;
  }
  void DueSerie() {
    CreaArchivioVuoto(Archivio(0));
    Salva(1, 7, 1, 0);
    Salva(2, 7, 2, 0);
    CreaArchivioVuoto(Archivio(1));
    Salva(1, 9, 3, 1);
  }
};

// Every file of each series, texts and history included, changes place with the other's.
TEST_F(ScambioBollettariTest, OgniFileCambiaPosto) {
  DueSerie();
  const auto a = FileSerie(0);
  const auto b = FileSerie(1);
  ASSERT_TRUE(a.contains(QStringLiteral("1.STR")));
  ASSERT_TRUE(a.contains(QStringLiteral("1.DSV")));
  ASSERT_TRUE(ScambiaBollettari(TipoDocFattura, 0, 1, 2024));
  EXPECT_EQ(FileSerie(0), b);
  EXPECT_EQ(FileSerie(1), a);
  // Each series reads the other's documents whole, long texts included.
  Documento doc = Archivio(0);
  doc.Numero = 1;
  ASSERT_TRUE(LeggiDocumento(doc));
  EXPECT_EQ(doc.Testata.REC.NOMECLIFATT, 9);
  EXPECT_EQ(doc.Testata.REC.DestFattNom1, QStringLiteral("Cliente 1 versione 3"));
  doc = Archivio(1);
  doc.Numero = 2;
  ASSERT_TRUE(LeggiDocumento(doc));
  EXPECT_EQ(doc.Testata.REC.sFattutaPa, test::CreaDocumentoProva(2, 2).testata.REC.sFattutaPa);
}

// The editor's form of the swap: the year and the second series become the current ones.
TEST_F(ScambioBollettariTest, LoScambioDelDocumentoCorrenteNeRendeCorrenteLaSeconda) {
  DueSerie();
  const auto a = FileSerie(0);
  TipoDocAttivo = TipoDocFattura;
  AnnoDocAttivo = 2020;
  ImpostaBollettario(0);
  ASSERT_TRUE(ScambiaBollettari(0, 1, 2024));
  EXPECT_EQ(BollettarioCorrente(), 1);
  EXPECT_EQ(AnnoDocAttivo, 2024);
  EXPECT_EQ(FileSerie(1), a);
}

// A rename refused half-way puts back every file already moved: neither series is mixed.
TEST_F(ScambioBollettariTest, RinominaFallitaRimetteTuttoAlSuoPosto) {
  DueSerie();
  const auto a = FileSerie(0);
  const auto b = FileSerie(1);
  // A folder in place of series B's history: A's history cannot take its name.
  const QString storicoB = NomeFileDoc(Archivio(1), QStringLiteral("DSV"), false);
  QFile::remove(storicoB);
  ASSERT_TRUE(QDir().mkpath(storicoB));
  const auto a2 = FileSerie(0);
  EXPECT_FALSE(ScambiaBollettari(TipoDocFattura, 0, 1, 2024));
  EXPECT_EQ(FileSerie(0), a2);
  auto bSenzaStorico = b;
  bSenzaStorico.remove(QStringLiteral("1.DSV"));
  EXPECT_EQ(FileSerie(1), bSenzaStorico);
  EXPECT_FALSE(QFile::exists(DirArchivi + QStringLiteral("/RenDoc.tmp")));
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("rimasti come erano")));
}

}  // namespace
}  // namespace qo
