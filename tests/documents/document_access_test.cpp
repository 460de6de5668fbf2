/*
 * Checks who may open a document and which module number belongs to each document type. The
 * header's inserting user is compared with the user logged in through the fixture.
 * AccessoDocumento answers silently, while AccessoDocumentoAvvisa also shows an error when it
 * refuses. The tests do not clear the collected messages midway, so an emptiness check covers
 * everything run before it in the same test.
 */
#include "documents/store/document_access.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "platform/file_io.h"
#include "support/users_fixture.h"

namespace qo {
namespace {

class AccessoDocumentiTest : public test::UtentiTest {};

TEST_F(AccessoDocumentiTest, SenzaGestioneUtentiOgniDocumentoSiApre) {
  Documento doc;
  doc.Testata.REC.NumUtenteIns5 = 7;
  EXPECT_TRUE(AccessoDocumento(doc.Testata.REC));
  EXPECT_TRUE(AccessoDocumentoAvvisa(doc));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(AccessoDocumentiTest, ConDocSoloIDocumentiInseritiDallUtente) {
  ImpostaUtente(4, QStringLiteral("MARIO"), QStringLiteral("PW"), QString(), QStringLiteral("DOC"));
  ImpostaUtente(5, QStringLiteral("LUCA"), QStringLiteral("PW"), QString(), QStringLiteral("DOC"));
  Documento doc;
  doc.Testata.REC.NumUtenteIns5 = 4;
  Accedi(4);
  EXPECT_TRUE(AccessoDocumento(doc.Testata.REC));
  EXPECT_TRUE(AccessoDocumentoAvvisa(doc));
  Accedi(5);
  // The silent check runs first, so the empty message list shows that it stays quiet before the
  // warning variant adds its text.
  EXPECT_FALSE(AccessoDocumento(doc.Testata.REC));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(AccessoDocumentoAvvisa(doc));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Accesso al documento non autorizzato")});
  // Without "DOC" the user opens the documents of the others as well.
  TabellaUtenti[5].AccessiParziali.clear();
  EXPECT_TRUE(AccessoDocumento(doc.Testata.REC));
}

TEST_F(AccessoDocumentiTest, ModuloDiOgniTipoDiDocumento) {
  // Index 0 is a filler so that the type number indexes the array directly: type 3 expects module
  // 19.
  const int attesi[] = {0, 6, 5, 19, 4, 9, 21, 20};
  for (int tipo = 1; tipo <= 7; ++tipo) EXPECT_EQ(ModuloAccessoDocumento(tipo), attesi[tipo]);
  EXPECT_TRUE(porta().messaggi.empty());
  // An unexpected type goes only to the debug-messages file, with the fallback module.
  EXPECT_EQ(ModuloAccessoDocumento(30), 4);
  EXPECT_TRUE(porta().messaggi.empty());
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoFileSys(FileDebugMess), righe));
  // A single line means that the seven known types above wrote nothing to this log.
  ASSERT_EQ(righe.size(), 1);
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral(" n=4)")));
}

}  // namespace
}  // namespace qo
