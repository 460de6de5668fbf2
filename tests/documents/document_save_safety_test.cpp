// Saves that must never lose a document: on a full disk a save either stores the document
// whole or says it failed and leaves the store as it was; a new document never takes the
// number of a live one; a strings file cut short is damage that the mirror repairs.

#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "store_test_support.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qo {
namespace {

QString FileArchivio(const char* est, bool specchio = false) {
  return NomeFileDoc(test::DocArchivio(), QString::fromLatin1(est), specchio);
}

// Every file of the store folder with its bytes.
std::map<QString, QByteArray> FotoArchivio() {
  std::map<QString, QByteArray> foto;
  const QDir dir(DirArchivi);
  for (const QString& nome : dir.entryList(QDir::Files)) {
    QFile f(dir.filePath(nome));
    if (f.open(QIODevice::ReadOnly)) foto[nome] = f.readAll();
  }
  return foto;
}

void RipristinaArchivio(const std::map<QString, QByteArray>& foto) {
  const QDir dir(DirArchivi);
  for (const QString& nome : dir.entryList(QDir::Files)) QFile::remove(dir.filePath(nome));
  for (const auto& [nome, dati] : foto) {
    QFile f(dir.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size());
  }
}

class SalvataggioSicuroTest : public test::ArchivioDocTest {
 protected:
  // Document n as the store holds it: its version among the candidates (0 for none, -1
  // for a document that is neither).
  static int VersioneLetta(int n, std::initializer_list<int> candidate) {
    Documento doc = test::DocArchivio();
    doc.Numero = n;
    if (!LeggiDocumento(doc)) return -1;
    if (ChiaveLibera(doc.Chiave) && doc.Righe.Testa == nullptr) return 0;
    for (int v : candidate)
      if (test::DifferenzeDocumento(doc, test::CreaDocumentoProva(n, v), n).empty()) return v;
    return -1;
  }
};

// The disk fills at every point of a save (a new document, and a changed one that grows):
// a save reported done reads back whole from both sides, a save reported failed says so
// and leaves every document as it was.
TEST_F(SalvataggioSicuroTest, SaveOnAFullDiskIsEitherWholeOrReportedAndUndone) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  for (int n = 1; n <= 2; ++n) ASSERT_TRUE(Salva(doc, n, 1));
  const std::map<QString, QByteArray> prima = FotoArchivio();
  // The limits fall at every end a save writes to: each file's end, a record or a piece
  // of a chain past it, and the small in-progress mark.
  std::set<qint64> limiti = {0, 8, 16};
  for (const auto& [nome, dati] : prima)
    for (qint64 d : {0, 1, 99, 100, 380, 381, 760, 5126, 5127, 10252})
      limiti.insert(dati.size() + d);

  int falliti = 0, riusciti = 0;
  for (const qint64 limite : limiti) {
    for (const auto& [n, v] : {std::pair{3, 1}, std::pair{1, 4}}) {
      SCOPED_TRACE(testing::Message() << "limite " << limite << ", documento " << n << " v" << v);
      RipristinaArchivio(prima);
      porta().messaggi.clear();
      UltimoErrore.clear();  // the same error is otherwise not shown twice within 3 seconds
      doc.Numero = n;
      ASSERT_TRUE(LeggiDocumento(doc));
      test::ImpostaDocumento(doc, test::CreaDocumentoProva(n, v), n, false);
      bool salvato;
      {
        test::DiscoPieno disco(static_cast<rlim_t>(limite));
        salvato = SalvaDocumentoCompleto(doc, false);
      }
      porta().messaggi.clear();
      if (salvato) {
        ++riusciti;
        EXPECT_EQ(VersioneLetta(n, {v}), v);
        EXPECT_EQ(VerificaSpecchio(doc, n, v), "");
      } else {
        ++falliti;
        EXPECT_EQ(VersioneLetta(n, {v, n == 3 ? 0 : 1}), n == 3 ? 0 : 1);
      }
      EXPECT_EQ(Verifica(doc, n == 3 ? 1 : 2, 1), "");
      EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
    }
  }
  EXPECT_GT(falliti, 0);
  EXPECT_GT(riusciti, 0);
}

// A failed save on a full disk is told to the person with the document's number.
TEST_F(SalvataggioSicuroTest, SaveOnAFullDiskIsReportedAsFailed) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 1));
  test::ImpostaDocumento(doc, test::CreaDocumentoProva(2, 1), 2);
  {
    test::DiscoPieno disco(static_cast<rlim_t>(QFile(FileArchivio("TST")).size()));
    EXPECT_FALSE(SalvaDocumentoCompleto(doc, false));
  }
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(
      porta().messaggi.back().testo.contains(QStringLiteral("Nel salvataggio del documento N.2")));
}

// Single user, the number file lost, empty or behind: the number chooser offers a number
// that a live document holds. The new document takes the next free number and the person
// is told; the live document is untouched.
TEST_F(SalvataggioSicuroTest, NewDocumentNeverOverwritesALiveOneInEitherMode) {
  struct Caso {
    const char* nome;
    bool rete;
    const char* nid;  // nullptr: no number file
    bool controlla;
  };
  const Caso casi[] = {
      {"file dei numeri mancante", false, nullptr, true},
      {"file dei numeri vuoto", false, "", true},
      {"file dei numeri indietro", false, "1", true},
      {"senza controlli del chiamante", false, nullptr, false},
      {"in rete", true, "", true},
  };
  InizializzaNumero = true;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    for (const char* est : {"KEY", "TST", "DTT", "STR", "DAT", "KE_", "TS_", "DT_", "ST_", "DA_",
                            "DSV", "DSw", "NID"})
      QFile::remove(FileArchivio(est));
    ModoRete = false;
    Documento doc = test::DocArchivio();
    CreaArchivioVuoto(doc);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(Salva(doc, n, 1));
    if (c.nid)
      ASSERT_TRUE(platform::SalvaRigheTesto(FileArchivio("NID"), {QString::fromLatin1(c.nid)}));
    ModoRete = c.rete;
    if (c.rete) {
      NumPostazione = 2;
      NumPostazioni = 9;
      ASSERT_TRUE(CreaRecMultiUt(1));
    }
    porta().messaggi.clear();
    UltimoErrore.clear();

    ASSERT_TRUE(ProssimoNumeroDoc(doc));
    const int offerto = doc.Numero;
    ASSERT_LE(offerto, 3);
    test::ImpostaDocumento(doc, test::CreaDocumentoProva(9, 1), offerto);
    AssegnaNumeroFiscale(doc, NumerazioneCaricata());
    ASSERT_TRUE(SalvaDocumentoCompleto(doc, c.controlla));
    EXPECT_EQ(doc.Numero, 4);
    EXPECT_EQ(doc.Testata.REC.NUM_FATT, 4);  // the printed number follows
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(
        QStringLiteral(
            "Documento esistente. E' stato modificato il numero del nuovo documento da ") +
        QString::number(offerto) + QStringLiteral(" a 4")))
        << porta().messaggi[0].testo.toStdString();
    ModoRete = false;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Verifica(doc, n, 1), "") << n;
    test::DocumentoProva nuovo = test::CreaDocumentoProva(9, 1);
    nuovo.testata.REC.NumDoc = 4;
    nuovo.testata.REC.NUM_FATT = 4;
    nuovo.testata.REC.ALFN_FATT2 = QStringLiteral("4");
    doc.Numero = 4;
    ASSERT_TRUE(LeggiDocumento(doc));
    EXPECT_EQ(test::DifferenzeDocumento(doc, nuovo, 4), "");
  }
}

// A strings file cut short, so that whole chains (a header's and rows') start past its
// end: that is damage, and the complete read takes the document from the mirror and
// repairs the main files, instead of reading the texts cut and saving the loss.
TEST_F(SalvataggioSicuroTest, StringsFileCutShortIsDamageRepairedFromTheMirror) {
  Documento doc = test::DocArchivio();
  CreaArchivioVuoto(doc);
  ASSERT_TRUE(Salva(doc, 1, 3));  // a header text beyond the record
  ASSERT_TRUE(Salva(doc, 2, 3));  // a row text beyond the record
  {
    QFile str(FileArchivio("STR"));
    ASSERT_TRUE(str.open(QIODevice::ReadWrite));
    ASSERT_TRUE(str.resize(DimRecStringheDoc));  // the zero record alone
  }
  porta().messaggi.clear();
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Verifica(doc, n, 3), "");
    Documento letto = test::DocArchivio();
    letto.Numero = n;
    LeggiKeyDoc(letto, false, false);
    LeggiTestataCorrente(letto, false, false);
    EXPECT_EQ(LeggiDettaglioCorrente(letto, true, false, false, false), QString());
    EXPECT_EQ(test::DifferenzeDocumento(letto, test::CreaDocumentoProva(n, 3), n), "");
  }
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

}  // namespace
}  // namespace qo
