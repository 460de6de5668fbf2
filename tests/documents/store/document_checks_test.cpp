/*
 * Drives the checks made on a document and reads their outcome from return values and from the
 * messages recorded by porta(). Answers to a question are queued with Rispondi before the call
 * that asks it. Settings such as ModoRete or CriterioDuplicati are globals, so a test sets them
 * just before the call they should influence. The lock tests imitate a second workstation by
 * appending its record to the lock file, then watch whether the document keeps its number, moves
 * to a free one or is refused.
 */
#include "documents/store/texts/document_checks.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QFile>

namespace qo {
namespace {

class ControlliDocTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    doc_.Tipo = TipoDocFattura;
    doc_.Anno = 2024;
    doc_.Numero = 12;
    doc_.Bollettario = 0;
    BollettariCorrenti.fill(0);
    AzzeraParamDoc(TipoDocFattura, 0);
  }
  void TearDown() override {
    // ModoRete is a global and would outlive the fixture, so it is switched off before the base
    // class tears down.
    ModoRete = false;
    AmbienteTest::TearDown();
  }
  // Appends a row to doc_ with just quantity and price set; AzzeraRiga gives the other fields
  // their starting values first. The row is heap-allocated and handed to the list, and nothing
  // here deletes it.
  void Riga(double quantita, double prezzo) {
    ARTC* r = new ARTC;
    AzzeraRiga(*r);
    r->REC.QTA1 = quantita;
    r->REC.PRZ = prezzo;
    AccodaRiga(doc_.Righe, r);
  }
  // The document checked; the editor's current document is left as the reset put it.
  Documento doc_;
};

// A row counts as unpriced when it has a quantity but no price: (0, 0) is ignored, (2, 5) is fine,
// and (1, 0) turns the answer to true although a priced row comes before it.
TEST_F(ControlliDocTest, RigaSenzaPrezzo) {
  EXPECT_FALSE(EsisteRigaSenzaPrezzo(doc_.Righe));
  Riga(0, 0);
  EXPECT_FALSE(EsisteRigaSenzaPrezzo(doc_.Righe));
  Riga(2, 5);
  EXPECT_FALSE(EsisteRigaSenzaPrezzo(doc_.Righe));
  Riga(1, 0);
  EXPECT_TRUE(EsisteRigaSenzaPrezzo(doc_.Righe));
  // A document's rows of its own: only they count.
  Documento doc;
  Rec_DettFatt2v r;
  r.QTA1 = 2;
  r.PRZ = 5;
  doc.Righe.Accoda(r);
  EXPECT_FALSE(EsisteRigaSenzaPrezzo(doc.Righe));
  r.PRZ = 0;
  doc.Righe.Accoda(r);
  EXPECT_TRUE(EsisteRigaSenzaPrezzo(doc.Righe));
}

TEST_F(ControlliDocTest, ArticoloNonInAnagrafica) {
  AvvisoArticoloNonInAnagrafica(QStringLiteral("A1"), QStringLiteral("Vite"));
  EXPECT_TRUE(porta().messaggi.empty());  // the type does not ask for it
  SegnalaGiacenzaNegativa = true;
  // With the flag now on, an empty description is still enough to keep the warning back.
  AvvisoArticoloNonInAnagrafica(QStringLiteral("A1"), QString());
  EXPECT_TRUE(porta().messaggi.empty());
  AvvisoArticoloNonInAnagrafica(QStringLiteral("A1"), QStringLiteral("Vite"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().testiMostrati().front(),
            QStringLiteral("Attenzione: L’articolo (A1 Vite ) non è in anagrafica"));
}

TEST_F(ControlliDocTest, ClienteSenzaPartitaIva) {
  struct Caso {
    const char* nome;
    int anno;
    int tipo;
    const char* piva;
    int controllo;
    bool avviso;
  };
  // The first case warns and the others stay silent. 2008 against 2009 fixes the first year that
  // warns, type 2 shows that a DdT is exempt, and a control value of 2 silences what 1 reports.
  const Caso casi[] = {{"fattura2009", 2009, 1, "", 1, true},
                       {"fattura2008", 2008, 1, "", 1, false},
                       {"ddt", 2024, 2, "", 1, false},
                       {"conPartitaIva", 2024, 1, "01234567890", 1, false},
                       {"controlloSpento", 2024, 1, "", 2, false}};
  doc_.Testata.REC.DestFattNom1 = QStringLiteral("Rossi");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Messages pile up across calls, so without this the first case's warning would be counted
    // again in the silent cases.
    porta().messaggi.clear();
    doc_.Anno = c.anno;
    doc_.Tipo = c.tipo;
    doc_.Testata.REC.PartitaIva = QString::fromLatin1(c.piva);
    ControlloPartitaIva = c.controllo;
    AvvisoClienteSenzaPiva(true, doc_.Tipo, doc_.Anno, doc_.Testata.REC);
    EXPECT_EQ(!porta().messaggi.empty(), c.avviso);
    if (c.avviso)
      EXPECT_TRUE(porta().testiMostrati().front().contains(
          QStringLiteral("Cliente (Rossi) senza Partita IVA e/o Codice Fiscale")));
  }
}

TEST_F(ControlliDocTest, CriterioDuplicatiPerTipo) {
  struct Caso {
    int tipo;
    int impostato;
    int atteso;
  };
  // With the setting at 0 the type decides: 3 and 7 give 3, 4 gives 4, 1 and 6 give 1. A nonzero
  // setting wins over the type, so type 4 with 5 gives 5.
  for (const Caso& c :
       {Caso{3, 0, 3}, Caso{7, 0, 3}, Caso{4, 0, 4}, Caso{1, 0, 1}, Caso{6, 0, 1}, Caso{4, 5, 5}}) {
    CriterioDuplicati = c.impostato;
    EXPECT_EQ(CriterioDuplicatiDoc(c.tipo), c.atteso) << c.tipo << " " << c.impostato;
  }
}

TEST_F(ControlliDocTest, SegniNotaDiCredito) {
  doc_.Testata.REC.NotaCreditoOk = true;
  doc_.Testata.REC.TOT_FATTURA = -10;
  ControllaSegniNotaCredito(doc_);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("Note di Credito")));
  doc_.Tipo = TipoDocDdt;
  // The total goes back to zero so that the row's quantity of -2 is the only negative value left
  // to trigger the returns message.
  doc_.Testata.REC.TOT_FATTURA = 0;
  Riga(-2, 0);
  ControllaSegniNotaCredito(doc_);
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("DdT di Reso")));
  doc_.Testata.REC.NotaCreditoOk = false;
  ControllaSegniNotaCredito(doc_);
  // Still two messages: with NotaCreditoOk off, the same negative row raises nothing.
  EXPECT_EQ(porta().messaggi.size(), 2u);
}

// Another station holds the document: the person may take the next free number (twice moves
// the number by two) or give up; retrying asks again.
class DocumentoOccupatoTest : public ControlliDocTest {
 protected:
  void SetUp() override {
    ControlliDocTest::SetUp();
    DirArchivi = DirDati;
    ModoRete = true;
    // Must differ from the station 3 that OccupaAltrove writes, or the lock would not belong to
    // somebody else.
    NumPostazione = 2;
    NumPostazioni = 5;
    NumTentativiRete = 3;
    ProgrammaDaChiudere = false;
    ChiusuraForzataOk = false;
    ScalaAttesaTentativi = 0.01;
    OccupanteBloccoNominato.clear();
    ErroreReteBlocchiNominati = false;
    doc_.Numero = 1;
  }
  // The lock of document numero taken by station 3.
  void OccupaAltrove(int numero) {
    // ChiaveDocTesto builds the lock name from the whole document, so doc_ borrows the number for
    // a moment and gets its own back at the end. The type must already be set when this is called.
    const int prima = doc_.Numero;
    doc_.Numero = numero;
    RecBloccoNominato r;
    r.occupato = true;
    r.postazione = 3;
    r.utente = "Anna";
    r.nome = ChiaveDocTesto(doc_).toLatin1();
    QFile f(PercorsoArchivi(NomeInfoMuCf));
    // Appending lets a second call add its record after the first; each encoded record takes 200
    // bytes.
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_EQ(f.write(CodificaRecBloccoNominato(r)), 200);
    doc_.Numero = prima;
  }
};

TEST_F(DocumentoOccupatoTest, ProssimoLiberoORinuncia) {
  OccupaAltrove(1);
  OccupaAltrove(2);
  QString nome = ChiaveDocTesto(doc_);
  // Answer 2 gives up: the call returns false and the number stays 1.
  porta().Rispondi(2);
  EXPECT_FALSE(AttendiDocumentoLibero(doc_, nome, true));
  EXPECT_EQ(doc_.Numero, 1);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().testiMostrati().front().startsWith(
      QStringLiteral("La Fattura N.1. risulta occupato dalla postazione N° 3")));
  EXPECT_TRUE(porta().testiMostrati().front().contains(
      QStringLiteral("Vuoi inserire il documento successivo libero?")));

  // Two acceptances are needed, because 2 is locked as well: the first moves from 1 to 2, the
  // second from 2 to 3. The name passed in is rewritten to match number 3, and that is the lock
  // released afterwards.
  porta().Rispondi(1);
  porta().Rispondi(1);
  EXPECT_TRUE(AttendiDocumentoLibero(doc_, nome, true));
  EXPECT_EQ(doc_.Numero, 3);
  EXPECT_EQ(nome, ChiaveDocTesto(doc_));
  EXPECT_TRUE(SbloccaArchivio(nome));

  doc_.Numero = 1;
  doc_.Tipo = TipoDocDdt;
  nome = ChiaveDocTesto(doc_);
  EXPECT_TRUE(AttendiDocumentoLibero(doc_, nome, false));  // the DdT's own name is free
  EXPECT_TRUE(SbloccaArchivio(nome));
  doc_.Tipo = TipoDocFattura;
  nome = ChiaveDocTesto(doc_);
  porta().messaggi.clear();
  // With false as last argument the question offers a retry instead of the next number, and answer
  // 2 ends the wait.
  porta().Rispondi(2);
  EXPECT_FALSE(AttendiDocumentoLibero(doc_, nome, false));
  EXPECT_TRUE(porta().testiMostrati().front().endsWith(QStringLiteral(". Riprovo?")));
}

TEST_F(DocumentoOccupatoTest, FraseDelDocumentoPerTipo) {
  doc_.Tipo = TipoDocPreventivo;
  doc_.Numero = 4;
  OccupaAltrove(4);
  QString nome = ChiaveDocTesto(doc_);
  porta().Rispondi(2);
  EXPECT_FALSE(AttendiDocumentoLibero(doc_, nome, false));
  // An invoice is announced as "La Fattura", while this type gets the generic "Il Documento".
  EXPECT_TRUE(porta().testiMostrati().front().startsWith(QStringLiteral("Il Documento N.4.")));
}

// Off the network the call succeeds at once for an arbitrary name, with no answer queued.
TEST_F(ControlliDocTest, FuoriReteSempreLibero) {
  ModoRete = false;
  QString nome = QStringLiteral("qualunque");
  EXPECT_TRUE(AttendiDocumentoLibero(doc_, nome, true));
}

}  // namespace
}  // namespace qo
