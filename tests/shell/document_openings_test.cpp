// The windows and engines below the editor open a stored document by its key through the
// services the shell installs (a summary's row, its posting command, a statement of account's
// document, the documents a transfer made, an imported document): each opens the document asked
// with its own switches, and the caller's current document is current again afterwards.

#include "shell/service_installation.h"

#include "document_header/current_document.h"
#include "document_output/transfer/document_transfer.h"
#include "document_summaries/document_summaries.h"
#include "documents/lines/editing_fixture.h"
#include "einvoice/import/document_import.h"
#include "einvoice/window/document_xml_services.h"
#include "receivables/installed_services.h"

#include <functional>

namespace qo {
namespace {

class AperturaDocumentiTest : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    importazione_ = ServiziImportazione();
    finestraFE_ = ServiziFinestraFEInstallati();
    InstallaServiziRiepiloghi();
    InstallaServiziFattureElettroniche();
    InstallaServiziSuperioriArchivi();
  }
  void TearDown() override {
    ServiziImportazione() = importazione_;
    ServiziFinestraFEInstallati() = finestraFE_;
    EditorDocumentiTest::TearDown();
  }

  // A new document of the type saved with the rows given (code, quantity, price at 22% VAT).
  void NuovoDocumento(int tipo,
                      std::initializer_list<std::tuple<const char*, double, double>> righe) {
    dettaglio = {{10, [righe] {
                    for (const auto& [codice, quantita, prezzo] : righe)
                      AggiungiRiga(QString::fromLatin1(codice), quantita, prezzo)();
                  }}};
    GestioneDocumento(tipo, 3, 0, false, false, false, true, true, false);
    ASSERT_TRUE(dettaglio.empty());
  }

  // The caller's current document: a quote of series 2 (B), number 77.
  static void Chiamante() {
    TipoDocAttivo = TipoDocPreventivo;
    AnnoDocAttivo = 2024;
    ImpostaBollettario(1);
    NumDocAttivo = 77;
  }

  // What the rows editor showed: type, number, the codes of its grid, opened for changes.
  struct Mostrato {
    int tipo = 0;
    int anno = 0;
    int serie = -1;
    int numero = 0;
    QStringList codici;
    bool modifica = false;
  };
  // The rows editor records what it shows and is left without saving.
  void RegistraMostra(std::vector<Mostrato>& mostrati) {
    dettaglio = {{-10, [&mostrati] {
                    mostrati.push_back({TipoDocAttivo, AnnoDocAttivo, BollettarioCorrente(),
                                        NumDocAttivo, CodiciGriglia(), AperturaInModifica});
                  }}};
  }

 private:
  ServiziImportazioneDoc importazione_;
  ServiziFinestraFE finestraFE_;
};

TEST_F(AperturaDocumentiTest, EachCallerOpensTheDocumentAskedAndKeepsItsOwn) {
  NuovoDocumento(TipoDocFattura, {{"A1", 1, 5}});
  NuovoDocumento(TipoDocFattura, {{"B1", 1, 5}, {"B2", 2, 3}});
  NuovoDocumento(TipoDocDdt, {{"C1", 4, 2}});

  struct Caso {
    const char* nome;
    std::function<void()> apri;
    int tipo;
    int numero;
    QStringList codici;
    bool modifica;
  };
  const std::vector<Caso> casi = {
      {"riga di un riepilogo",
       [] { EXPECT_TRUE(ServiziRiepiloghi().ApriDocumento(TipoDocFattura, 2024, 0, 2)); },
       TipoDocFattura,
       2,
       {"B1", "B2"},
       true},
      {"documento di un estratto conto",
       [] { ServiziEstrattoConto().VisualizzaDocumentoEC(TipoDocFattura, 2024, 0, 1); },
       TipoDocFattura,
       1,
       {"A1"},
       false},
      {"documento aperto da un trasferimento",
       [] { ServiziTrasferimenti().GestioneDocumento(TipoDocDdt, 2024, 0, 1, 3); },
       TipoDocDdt,
       1,
       {"C1"},
       true},
      {"documento importato",
       [] { ServiziImportazione().ApriDocumento(TipoDocFattura, 2024, 0, 2, false); },
       TipoDocFattura,
       2,
       {"B1", "B2"},
       true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::vector<Mostrato> mostrati;
    RegistraMostra(mostrati);
    Chiamante();
    c.apri();
    ASSERT_EQ(mostrati.size(), 1u);
    EXPECT_EQ(mostrati[0].tipo, c.tipo);
    EXPECT_EQ(mostrati[0].anno, 2024);
    EXPECT_EQ(mostrati[0].serie, 0);
    EXPECT_EQ(mostrati[0].numero, c.numero);
    EXPECT_EQ(mostrati[0].codici, c.codici);
    EXPECT_EQ(mostrati[0].modifica, c.modifica);
    // The caller's document is current again, an import's too.
    EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
    EXPECT_EQ(AnnoDocAttivo, 2024);
    EXPECT_EQ(BollettarioCorrente(), 1);
    EXPECT_EQ(NumDocAttivo, 77);
  }
}

// A transfer's step 5 saves the document it made again with its totals recomputed, without
// showing it; the other documents stay as they were.
TEST_F(AperturaDocumentiTest, ATransferCompletesTheDocumentAskedWithoutShowingIt) {
  NuovoDocumento(TipoDocFattura, {{"A1", 1, 5}});
  NuovoDocumento(TipoDocFattura, {{"B1", 1, 5}, {"B2", 2, 3}});
  for (int numero : {1, 2}) {
    std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, numero);
    ASSERT_TRUE(d.has_value());
    d->Testata.REC.TOT_FATTURA = 999.0;
    ASSERT_TRUE(ScriviDocumento(*d, false, true));
  }
  const int mostre = mostreDettaglio;
  Chiamante();
  ServiziTrasferimenti().GestioneDocumento(TipoDocFattura, 2024, 0, 2, 5);
  EXPECT_EQ(mostreDettaglio, mostre);
  EXPECT_EQ(NumDocAttivo, 77);
  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
  // 5 + 2 x 3 = 11.00 taxable, 22% VAT 2.42: 13.42.
  EXPECT_NEAR(LeggiDocumento(TipoDocFattura, 2024, 0, 2)->Testata.REC.TOT_FATTURA, 13.42, 0.001);
  EXPECT_EQ(LeggiDocumento(TipoDocFattura, 2024, 0, 1)->Testata.REC.TOT_FATTURA, 999.0);
}

// The posting command of a summary on a purchase invoice posts it as it opens and saves it at
// once, without showing the rows editor; the plain opening of the same document shows it.
TEST_F(AperturaDocumentiTest, ASummaryPostsAPurchaseInvoiceAsItOpens) {
  NuovoDocumento(TipoDocFatturaAcquisto, {{"A1", 2, 5}});
  const int mostre = mostreDettaglio;
  Chiamante();
  porta().Rispondi(1);  // "Archivio E/C Vuoto, Lo creo?": yes
  EXPECT_TRUE(ServiziRiepiloghi().ContabilizzaDocumento(TipoDocFatturaAcquisto, 2024, 0, 1));
  EXPECT_EQ(mostreDettaglio, mostre);
  EXPECT_TRUE(LeggiDocumento(TipoDocFatturaAcquisto, 2024, 0, 1).has_value());
  EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo);
  EXPECT_EQ(BollettarioCorrente(), 1);
  EXPECT_EQ(NumDocAttivo, 77);

  dettaglio = {{-10, {}}};
  EXPECT_TRUE(ServiziRiepiloghi().ApriDocumento(TipoDocFatturaAcquisto, 2024, 0, 1));
  EXPECT_EQ(mostreDettaglio, mostre + 1);
  EXPECT_EQ(NumDocAttivo, 77);
}

// The import opens the document it made at once, for changes, without the number chooser (whose
// cancelling would otherwise leave the imported invoice unopened, and whose choice could open
// another); a summary's row still goes through the chooser with the key preset.
TEST_F(AperturaDocumentiTest, TheImportOpensItsDocumentWithoutTheNumberChooser) {
  NuovoDocumento(TipoDocFattura, {{"A1", 1, 5}});
  NuovoDocumento(TipoDocFattura, {{"B1", 1, 5}, {"B2", 2, 3}});
  sceltaNumeroConfermata = false;  // the person would cancel the number chooser
  std::vector<Mostrato> mostrati;
  RegistraMostra(mostrati);
  finestre.clear();
  Chiamante();
  ServiziImportazione().ApriDocumento(TipoDocFattura, 2024, 0, 2, false);
  EXPECT_FALSE(finestre.contains(QStringLiteral("N"))) << finestre.join(' ').toStdString();
  ASSERT_EQ(mostrati.size(), 1u);
  EXPECT_EQ(mostrati[0].numero, 2);
  EXPECT_EQ(mostrati[0].codici, (QStringList{"B1", "B2"}));
  EXPECT_TRUE(mostrati[0].modifica);
  EXPECT_EQ(NumDocAttivo, 77);

  mostrati.clear();
  RegistraMostra(mostrati);
  finestre.clear();
  ServiziRiepiloghi().ApriDocumento(TipoDocFattura, 2024, 0, 2);
  EXPECT_TRUE(finestre.contains(QStringLiteral("N")));
  EXPECT_TRUE(mostrati.empty());
  dettaglio.clear();
}

}  // namespace
}  // namespace qo
