/*
 * Tests a document as a plain value: copying, comparing, moving, and standing in for the editor's
 * current document. A builder makes one invoice with three rows, and the tests change one copy at
 * a time, checking that the other side keeps its own data. The fixture tests then assign such a
 * value to the current document and read it back through the global names, which are expected to
 * reach the same members. A copy of the current document must be taken before the globals change,
 * since later writes go straight into it.
 */
#include "documents/store/document.h"

#include "support/test_environment.h"

#include <vector>

namespace qo {
namespace {

Documento DocumentoDiProva() {
  Documento d;
  d.Tipo = TipoDocFattura;
  d.Anno = 2026;
  d.Bollettario = 1;
  d.Numero = 15;
  d.Testata.REC.NumDoc = 15;
  d.Testata.REC.DestFattNom1 = QStringLiteral("Rossi S.r.l.");
  d.Chiave.NumDocu = 15;
  for (const char* codice : {"A1", "B2", "C3"}) {
    Rec_DettFatt2v rec;
    rec.CodArt = QString::fromLatin1(codice);
    rec.QTA1 = 2;
    rec.PRZ = 10;
    // Accoda gives back the new row, so Importo3, which lies beside REC and not inside it, is set
    // here to 2 x 10 = 20.
    d.Righe.Accoda(rec).Importo3 = 20;
  }
  d.Nota = QStringLiteral("{\\rtf1 nota}");
  return d;
}

QStringList Codici(const RigheDocumento& righe) {
  QStringList codici;
  for (const ARTC& r : righe) codici << r.REC.CodArt;
  return codici;
}

TEST(DocumentoComeValore, ACopyOwnsItsRowsAndComparesEqualUntilEitherChanges) {
  const Documento originale = DocumentoDiProva();
  Documento copia = originale;
  EXPECT_EQ(copia, originale);
  // Different head nodes prove that the rows were duplicated; a shared list would let the change
  // below reach the original.
  EXPECT_NE(copia.Righe.Testa, originale.Righe.Testa);
  EXPECT_EQ(copia.Righe.Conta(), 3);
  EXPECT_EQ(copia.Righe.Coda->Paprec->Pasucc, copia.Righe.Coda);

  copia.Righe.Testa->Pasucc->REC.QTA1 = 3;
  EXPECT_NE(copia, originale);
  EXPECT_EQ(originale.Righe.Testa->Pasucc->REC.QTA1, 2);

  copia = originale;
  EXPECT_EQ(copia, originale);
  copia.Righe.Accoda(Rec_DettFatt2v());
  EXPECT_NE(copia, originale);
  copia = originale;
  // Each part is changed on a fresh copy, so an inequality can come from that part alone.
  copia.Chiave.STATO1 = 'A';
  EXPECT_NE(copia, originale);
  copia = originale;
  copia.Testata.REC.DestFattNom1 += QLatin1Char('x');
  EXPECT_NE(copia, originale);
}

TEST(DocumentoComeValore, MovingLeavesTheSourceEmpty) {
  Documento sorgente = DocumentoDiProva();
  Documento destinazione = std::move(sorgente);
  EXPECT_EQ(Codici(destinazione.Righe), (QStringList{"A1", "B2", "C3"}));
  EXPECT_TRUE(sorgente.Righe.Vuote());  // NOLINT(bugprone-use-after-move): moved-from is empty
  EXPECT_EQ(sorgente.Righe.Coda, nullptr);
}

class DocumentoAttivoComeValore : public test::AmbienteTest {};

TEST_F(DocumentoAttivoComeValore, TheCurrentDocumentsGlobalsAreItsMembers) {
  DocumentoAttivo() = DocumentoDiProva();
  EXPECT_EQ(TipoDocAttivo, TipoDocFattura);
  EXPECT_EQ(AnnoDocAttivo, 2026);
  EXPECT_EQ(NumDocAttivo, 15);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Rossi S.r.l."));
  EXPECT_EQ(RigheDocAttivo->REC.CodArt, QStringLiteral("A1"));
  EXPECT_EQ(UltimaRigaDocAttivo->REC.CodArt, QStringLiteral("C3"));

  // A copy taken now stays as it is while the current document changes.
  const Documento copia = CopiaDocumentoAttivo();
  NumDocAttivo = 16;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Bianchi");
  // Freeing the current rows must leave the copy's rows alive, as the codes read below prove.
  LiberaRigheDoc();
  EXPECT_EQ(DocumentoAttivo().Numero, 16);
  EXPECT_TRUE(DocumentoAttivo().Righe.Vuote());
  EXPECT_EQ(copia.Numero, 15);
  EXPECT_EQ(Codici(copia.Righe), (QStringList{"A1", "B2", "C3"}));

  AzzeraStatoDocumentoAttivo();
  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
  EXPECT_EQ(RigheDocAttivo, nullptr);
}

}  // namespace
}  // namespace qo
