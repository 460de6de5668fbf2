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
  // Saves document n (counterpart parte) in version v.
  static void Salva(int n, int parte, int v = 1) {
    test::DocumentoProva d = test::CreaDocumentoProva(n, v);
    d.testata.REC.NOMECLIFATT = parte;
    NumDocAttivo = n;
    LeggiDocumentoCompleto();
    test::ImpostaDocumento(d, n, false);
    ASSERT_TRUE(SalvaDocumentoCompleto(false));
  }
  // Marks the key of document n with a state, straight in the KEY file.
  static void StatoChiave(int n, char stato) {
    platform::FileDati file;
    ASSERT_TRUE(file.Apri(NomeFileDoc(QStringLiteral("KEY"), false),
                          platform::FileDati::Modo::LetturaScrittura));
    FILEKEY_TESTFATT2f chiave;
    ASSERT_TRUE(LeggiChiaveRec(file, n, chiave));
    chiave.STATO1 = stato;
    ASSERT_TRUE(ScriviChiaveRec(file, n, chiave));
    file.Chiudi();
  }
};

TEST_F(RicercheDocTest, DocumentoPrecedenteDelloStessoIntestatario) {
  CreaArchivioVuoto();
  Salva(1, 7);
  Salva(2, 8);
  Salva(3, 7);
  Salva(4, 7);
  EXPECT_EQ(CercaDocPrecedente(7, 5), 4);
  EXPECT_EQ(CercaDocPrecedente(7, 4), 3);
  EXPECT_EQ(CercaDocPrecedente(8, 2), 0);
  EXPECT_EQ(CercaDocPrecedente(7, 1), 0);
  EXPECT_EQ(CercaDocPrecedente(7, 99), 4);  // from the last record of a shorter file
  StatoChiave(3, 'A');
  EXPECT_EQ(CercaDocPrecedente(7, 4), 1);
  StatoChiave(1, 'V');
  EXPECT_EQ(CercaDocPrecedente(7, 4), 0);
}

// The rows of the counterpart's previous document come into the document being written,
// which keeps its own header, key and number.
TEST_F(RicercheDocTest, RigheDelDocumentoPrecedente) {
  CreaArchivioVuoto();
  Salva(1, 7, 3);
  LiberaRigheDoc();
  NumDocAttivo = 2;
  AzzeraChiaveDoc();
  TestataDocAttiva = FileRec_TestFatt2v();
  TestataDocAttiva.REC.NOMECLIFATT = 7;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Nuovo");
  EXPECT_TRUE(CaricaDocPrecedenteCliente());
  EXPECT_EQ(NumDocAttivo, 2);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Nuovo"));
  EXPECT_EQ(ContaRighe(), static_cast<int>(test::CreaDocumentoProva(1, 3).righe.size()));

  // A counterpart without documents: nothing changes.
  LiberaRigheDoc();
  TestataDocAttiva.REC.NOMECLIFATT = 99;
  EXPECT_FALSE(CaricaDocPrecedenteCliente());
}

TEST_F(RicercheDocTest, ChiaveDelNuovoDocumento) {
  TestataDocAttiva = FileRec_TestFatt2v();
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.NUM_FATT = 9;
  t.DGG = 3;
  t.DMM = 5;
  t.DAA = 2024;
  t.NOMECLIFATT = 4;
  t.NumUtenteMod5 = 7;
  NumDocAttivo = 12;
  PreparaChiaveNuovoDoc();
  EXPECT_EQ(ChiaveDocAttiva.REC.NUMRECTEST, NessunRecordDoc);
  EXPECT_EQ(ChiaveDocAttiva.REC.NUMRECDETT3, NessunRecordDoc);
  EXPECT_EQ(ChiaveDocAttiva.NumDocu, 12);
  EXPECT_EQ(t.NumDoc, 12);
  EXPECT_EQ(ChiaveDocAttiva.NumFatt, 9);
  EXPECT_EQ(ChiaveDocAttiva.DataDoc, 3 + 5 * 31 + 2024 * 372);
  EXPECT_EQ(ChiaveDocAttiva.REC.NOMECLIFATT, 4);
  EXPECT_EQ(t.NumUtenteMod5, 0);
  TestataDocAttiva.Stato2 = 'A';
  EXPECT_FALSE(DocEsistente());
  TestataDocAttiva.Stato2 = 'N';
  EXPECT_TRUE(DocEsistente());
}

TEST_F(RicercheDocTest, EmailDaNomeDestinazione) {
  CreaArchivioVuoto();
  test::DocumentoProva d = test::CreaDocumentoProva(1, 1);
  d.testata.REC.DestMercNom = QStringLiteral(" ufficio@rossi.it ");
  NumDocAttivo = 1;
  LeggiDocumentoCompleto();
  test::ImpostaDocumento(d, 1, false);
  ASSERT_TRUE(SalvaDocumentoCompleto(false));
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
    ImpostaBollettario(serie);
    QMap<QString, QByteArray> file;
    for (const QString& nome : QDir(DirArchivi).entryList(QDir::Files)) {
      const QString prefisso = PrefissoTipoDoc() + QStringLiteral("24") + LetteraBollettario(serie);
      if (!nome.startsWith(prefisso)) continue;
      QByteArray dati;
      EXPECT_TRUE(platform::LeggiFileIntero(DirArchivi + QLatin1Char('/') + nome, dati));
      file.insert(nome.mid(prefisso.size()), dati);
    }
    return file;
  }
  void DueSerie() {
    ImpostaBollettario(0);
    CreaArchivioVuoto();
    Salva(1, 7, 1);
    Salva(2, 7, 2);
    ImpostaBollettario(1);
    CreaArchivioVuoto();
    Salva(1, 9, 3);
  }
};

// Every file of each series, texts and history included, changes place with the other's.
TEST_F(ScambioBollettariTest, OgniFileCambiaPosto) {
  DueSerie();
  const auto a = FileSerie(0);
  const auto b = FileSerie(1);
  ASSERT_TRUE(a.contains(QStringLiteral("1.STR")));
  ASSERT_TRUE(a.contains(QStringLiteral("1.DSV")));
  ASSERT_TRUE(ScambiaBollettari(0, 1, 2024));
  EXPECT_EQ(BollettarioCorrente(), 1);
  EXPECT_EQ(FileSerie(0), b);
  EXPECT_EQ(FileSerie(1), a);
  // Each series reads the other's documents whole, long texts included.
  ImpostaBollettario(0);
  NumDocAttivo = 1;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, 9);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Cliente 1 versione 3"));
  ImpostaBollettario(1);
  NumDocAttivo = 2;
  ASSERT_TRUE(LeggiDocumentoCompleto());
  EXPECT_EQ(TestataDocAttiva.REC.sFattutaPa, test::CreaDocumentoProva(2, 2).testata.REC.sFattutaPa);
}

// A rename refused half-way puts back every file already moved: neither series is mixed.
TEST_F(ScambioBollettariTest, RinominaFallitaRimetteTuttoAlSuoPosto) {
  DueSerie();
  const auto a = FileSerie(0);
  const auto b = FileSerie(1);
  // A folder in place of series B's history: A's history cannot take its name.
  ImpostaBollettario(1);
  const QString storicoB = NomeFileDoc(QStringLiteral("DSV"), false);
  QFile::remove(storicoB);
  ASSERT_TRUE(QDir().mkpath(storicoB));
  ImpostaBollettario(0);
  const auto a2 = FileSerie(0);
  EXPECT_FALSE(ScambiaBollettari(0, 1, 2024));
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
