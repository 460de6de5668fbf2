// The rules on the codes and texts of document rows: scale barcodes, special codes, internal
// notes that set header answers, supplier codes and prefixes, the receipt text, promotion
// prices, the units of the second quantity formula and the warehouse description.

#include "documents/store/row_codes.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::RegistroProva;

// The first number of an entry is the field that Aggiungi fills in the tests below: 1 the code, 3
// the description, 70 the promotion dates, 71 and 72 the promotion prices, 79 the short
// description.
RegistroProva ArticoliCodici() {
  return RegistroProva(AArticoli78, {{1, 10},
                                     {3, 20},
                                     {10, 8, 1, 12},
                                     {14, 6},
                                     {15, 6},
                                     {16, 6},
                                     {17, 6},
                                     {70, 25},
                                     {71, 8},
                                     {72, 8},
                                     {79, 10}});
}

// Holds a document with an empty row list and a small article registry. The functions under test
// reach the articles through the global ArchivioArticoli, so the fixture points it at its own
// registry for the length of each test.
class CodiciRighe : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoQuantita = 14;  // three decimals shown as needed (the default)
    ArchivioArticoli = &art.a;
    doc.Tipo = TipoDocFattura;
  }
  void TearDown() override {
    doc.Righe.Libera();
    // The registry is a member of the fixture and dies with it, so the global must not go on
    // pointing to it.
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  // Appends a row to the document.
  ARTC* Riga(const QString& codice, const QString& descrizione) {
    ARTC* r = new ARTC;
    // Clearing comes before the code and description are set, or it would wipe them.
    AzzeraRiga(*r);
    r->REC.CodArt = codice;
    r->REC.DSCR = descrizione;
    // The row passes to the document's list, which TearDown empties; callers use the returned
    // pointer to fill in further fields and must not delete it.
    AccodaRiga(doc.Righe, r);
    return r;
  }
  Documento doc;
  RegistroProva art = ArticoliCodici();
};

// In "due decimali", 2200012012505 splits into the article 2200012, the weight digits 01250 and a
// last digit left out. The setting is one more than the decimals: 3 gives two, so 01250 reads
// 12,50 and shows as "12,5". With 0 the code is still shortened but no weight is given.
TEST_F(CodiciRighe, ScaleBarcodesGiveTheArticlePartAndTheWeight) {
  struct Caso {
    const char* nome;
    bool attivo;
    const char* prefissi;
    int decimali;
    const char* letto;
    const char* codice;
    const char* peso;
  } casi[] = {
      {"due decimali", true, "21 22", 3, "2200012012505", "2200012", "12,5"},
      {"tre decimali", true, "21", 4, "2112345012344", "2112345", "1,234"},
      {"nessun decimale", true, "21", 1, "2112345000077", "2112345", "7"},
      {"senza decodifica del peso", true, "21", 0, "2112345012344", "2112345", ""},
      {"prefisso non in elenco", true, "21", 3, "2312345012344", "2312345012344", ""},
      {"non di 13 caratteri", true, "21", 3, "21123450123", "21123450123", ""},
      {"ricerca del peso spenta", false, "21", 3, "2112345012344", "2112345012344", ""},
      {"spazi attorno", true, "21", 3, " 2112345001005 ", "2112345", "1"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    art.a.DAT.RicCodBarre_PesoOk = c.attivo;
    art.a.DAT.ListaRicCodBarre_Peso = QString::fromLatin1(c.prefissi);
    art.a.DAT.DecimCodBarre_Peso = c.decimali;
    // An old weight is left in place on purpose: a code that yields none must empty it, or the
    // weight of the previous reading would pass to this article.
    PesoDaCodiceLetto = QStringLiteral("vecchio");
    EXPECT_EQ(NormalizzaCodiceLetto(QString::fromLatin1(c.letto)), QString::fromLatin1(c.codice));
    EXPECT_EQ(PesoDaCodiceLetto, QString::fromUtf8(c.peso));
  }
}

TEST_F(CodiciRighe, SpecialCodesAndSubtotalKinds) {
  // The letter's case does not matter, but something other than a further letter must follow it:
  // "#Sx" is an ordinary code.
  EXPECT_EQ(TipoCodiceSpeciale(QStringLiteral("#p listino")), 1);
  EXPECT_EQ(TipoCodiceSpeciale(QStringLiteral("#S avviso")), 2);
  EXPECT_EQ(TipoCodiceSpeciale(QStringLiteral("#Sx")), 0);
  // The code only has to start with NOTE_INT, in capitals.
  EXPECT_TRUE(RigaNoteInterne(QStringLiteral("NOTE_INT1")));
  EXPECT_FALSE(RigaNoteInterne(QStringLiteral("note_int")));

  StampaParziali = false;
  CodiceParziale = QStringLiteral("PARZ");
  // With subtotals switched off even a matching code is not treated as one.
  EXPECT_FALSE(CodiceInternoPrefisso(QStringLiteral("PARZQTA")));
  StampaParziali = true;
  struct Caso {
    const char* codice;
    bool parziale;
    int tipo;
  } casi[] = {{"PARZQTA", true, 0}, {"PARZPRZ", true, 2}, {"PARZ", true, 1}, {"XPARZ", false, 1}};
  // CodiceInternoPrefisso also leaves the kind of subtotal in the global TipoParzialeRiga, so it
  // is read right after the call. The subtotal code has to stand at the start: "XPARZ" is refused.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice);
    EXPECT_EQ(CodiceInternoPrefisso(QString::fromLatin1(c.codice)), c.parziale);
    EXPECT_EQ(TipoParzialeRiga, c.tipo);
  }
  ARTC vuota;
  EXPECT_TRUE(RigaVuotaOSpeciale(&vuota));
  vuota.REC.CodArt = QStringLiteral("PARZ");
  // A subtotal row is not significant while subtotals are on and the code is PARZ, both set above.
  EXPECT_FALSE(RigaSignificativa(&vuota));
  vuota.REC.CodArt = QStringLiteral("VITE");
  EXPECT_TRUE(RigaSignificativa(&vuota));
}

TEST_F(CodiciRighe, InternalNotesSetHeaderAnswersAndBecomeBareNotes) {
  doc.Testata.REC.RISPOSTE3[5] = QStringLiteral("prima");
  doc.Testata.REC.RISPOSTE3[6] = QStringLiteral("resta");
  Riga(QStringLiteral("VITE"), QStringLiteral("Vite"))->REC.QTA1 = 3;
  // SET-DA5= addresses answer 5; the blank at the end of the text is trimmed before it is stored.
  ARTC* nota = Riga(QStringLiteral("NOTE_INT"), QStringLiteral("SET-DA5=Consegna al piano "));
  nota->REC.QTA1 = 2;
  nota->REC.IVA3 = 22;
  nota->REC.ColAgg2[6] = QStringLiteral("//");
  nota->REC.ColAgg2[7] = QStringLiteral("via");
  Riga(QStringLiteral("NOTE_INT"), QStringLiteral("SET-DA40=x"));
  Riga(QStringLiteral("NOTE_INT"), QStringLiteral("SET-DA6"));
  Riga(QStringLiteral("FINE"), QString());

  // True means that note rows were found; the list with a single ordinary row at the end gives
  // false.
  EXPECT_TRUE(ApplicaRigheNoteInterne(doc));
  EXPECT_EQ(doc.Testata.REC.RISPOSTE3[5], QStringLiteral("Consegna al piano"));
  EXPECT_TRUE(doc.Testata.REC.RISPOSTE3[6].isEmpty());  // no "=": the answer is emptied
  // The row stays in the list but loses its quantity, VAT and the "via" column, so it no longer
  // counts as goods. The "//" in column 6 is kept.
  EXPECT_EQ(nota->REC.QTA1, 0.0);
  EXPECT_EQ(nota->REC.IVA3, 0.0);
  EXPECT_EQ(nota->REC.ColAgg2[6], QStringLiteral("//"));
  EXPECT_TRUE(nota->REC.ColAgg2[7].isEmpty());
  // The list is intact around the note.
  EXPECT_EQ(doc.Righe.Conta(), 5);
  EXPECT_EQ(doc.Righe.Coda->REC.CodArt, QStringLiteral("FINE"));
  EXPECT_EQ(doc.Righe.Testa->REC.QTA1, 3.0);

  doc.Righe.Libera();
  Riga(QStringLiteral("VITE"), QString());
  EXPECT_FALSE(ApplicaRigheNoteInterne(doc));
}

TEST_F(CodiciRighe, OrderReferencesOfTheRows) {
  // Runs of blanks shrink to one and the text is put in capitals; each reference is closed by "|",
  // and "Vite" is passed over.
  Riga(QString(), QStringLiteral("rif. ordine   n. 12 del 3/5"));
  Riga(QString(), QStringLiteral("Vite"));
  Riga(QString(), QStringLiteral("ORDINE N.7"));
  EXPECT_EQ(ElencoOrdiniCitati(doc.Righe), QStringLiteral("RIF. ORDINE N. 12 DEL 3/5|ORDINE N.7|"));
}

// The editor's form on the current document's rows keeps the list in OrdiniCitatiDoc.
TEST_F(CodiciRighe, OrderReferencesOfTheCurrentDocumentAreKept) {
  AccodaRigaDescrizione(QStringLiteral("ORDINE N.7"));
  EXPECT_EQ(ElencoOrdiniCitati(), QStringLiteral("ORDINE N.7|"));
  EXPECT_EQ(OrdiniCitatiDoc, QStringLiteral("ORDINE N.7|"));
  // These rows belong to the current document, not to the fixture's, so TearDown does not release
  // them.
  LiberaRigheDoc();
}

TEST_F(CodiciRighe, SupplierPrefixOnlyOnPurchasesAndOnlyOnCodes) {
  RegistroProva fornitori(AFornitori7, {{1, 20}, {51, 6}});
  // PElemtr makes the added supplier the current one, the record the prefix is taken from. Field
  // 51 holds " FR- " with blanks around it, which are trimmed.
  fornitori.a.PElemtr = fornitori.Aggiungi({{1, "Ferramenta"}, {51, " FR- "}});
  EXPECT_TRUE(PrefissoCodiciFornitore(TipoDocFattura, &fornitori.a).isEmpty());
  EXPECT_EQ(PrefissoCodiciFornitore(TipoDocFatturaAcquisto, &fornitori.a), QStringLiteral("FR-"));

  // The blanks around the code go before the prefix is added, giving "FR-A1" and not "FR- A1". The
  // row without a code stays without one, so a description does not turn into an article.
  Riga(QStringLiteral(" A1 "), QStringLiteral("uno"));
  Riga(QString(), QStringLiteral("descrittiva"));
  AggiungiPrefissoCodici(doc.Righe, QStringLiteral("FR-"));
  EXPECT_EQ(doc.Righe.Testa->REC.CodArt, QStringLiteral("FR-A1"));
  EXPECT_TRUE(doc.Righe.Coda->REC.CodArt.isEmpty());
}

TEST_F(CodiciRighe, ReceiptTextBySetting) {
  art.Aggiungi({{1, "VITE"}, {3, "Vite lunga"}, {79, "VITE CORTA"}});
  art.Aggiungi({{1, "DADO"}, {3, "Dado"}});
  ARTC* vite = Riga(QStringLiteral("VITE"), QStringLiteral("Vite lunga"));
  ARTC* dado = Riga(QStringLiteral("DADO"), QStringLiteral("Dado"));
  // The setting picks the text: 0 the description, 1 the code, 2 the article's short description.
  // In the last case an article without one falls back to the row's description.
  StampaScontrinoCodDesc = 0;
  EXPECT_EQ(TestoRigaScontrino(vite), QStringLiteral("Vite lunga"));
  StampaScontrinoCodDesc = 1;
  EXPECT_EQ(TestoRigaScontrino(vite), QStringLiteral("VITE"));
  StampaScontrinoCodDesc = 2;
  EXPECT_EQ(TestoRigaScontrino(vite), QStringLiteral("VITE CORTA"));
  EXPECT_EQ(TestoRigaScontrino(dado), QStringLiteral("Dado"));  // no short description
}

TEST_F(CodiciRighe, PromotionPriceOfTheList) {
  art.Aggiungi(
      {{1, "VITE"}, {10, "4,00"}, {70, "01/01/2024 31/12/2024"}, {71, "3,10"}, {72, "3,20"}});
  REC_254 testo;
  testo.s = TestoElemento(art.a.PE);
  // With false no price is given, although the article has promotion prices.
  EXPECT_TRUE(PrezzoPromozioneArticolo(false, 1, testo).isEmpty());
  PromozioniTuttiListiniOk = false;
  // With promotions not extended to all price lists, list 2 gives the 4,00 of field 10, not the
  // promotion price 3,20; once extended, each list gives its own.
  EXPECT_EQ(PrezzoPromozioneArticolo(true, 2, testo), QStringLiteral("4,00"));
  PromozioniTuttiListiniOk = true;
  EXPECT_EQ(PrezzoPromozioneArticolo(true, 1, testo), QStringLiteral("3,10"));
  EXPECT_EQ(PrezzoPromozioneArticolo(true, 2, testo), QStringLiteral("3,20"));
}

TEST_F(CodiciRighe, UnitsOfTheSecondQuantityFormula) {
  UMFormulaQuantita = QString();
  EXPECT_FALSE(UmConSecondaFormula(QStringLiteral("MQ")));
  // The double blank is deliberate: it must not create an empty unit that the blank text at the
  // end would match. Units are compared whole, so "M" does not match "MQ" or "ML".
  UMFormulaQuantita = QStringLiteral("MQ ML  KG");
  EXPECT_TRUE(UmConSecondaFormula(QStringLiteral(" mq ")));
  EXPECT_TRUE(UmConSecondaFormula(QStringLiteral("KG")));
  EXPECT_FALSE(UmConSecondaFormula(QStringLiteral("M")));
  EXPECT_FALSE(UmConSecondaFormula(QStringLiteral("  ")));
}

TEST_F(CodiciRighe, WarehouseDescriptionTakesTheTemplateOfTheExtraColumns) {
  ARTC* riga = Riga(QStringLiteral("VITE"), QStringLiteral(" Vite"));
  ColonneAggiuntiveMag = QString();
  EXPECT_EQ(DescrizioneConColonneAgg(riga), QStringLiteral("Vite"));
  // $1 stands for extra column 1 and $A for column 11; a placeholder may occur more than once.
  // While the columns are all blank the template is left out entirely, or a bare "L= C=" would
  // follow the description.
  ColonneAggiuntiveMag = QStringLiteral("L=$1 C=$A $1");
  EXPECT_EQ(DescrizioneConColonneAgg(riga), QStringLiteral("Vite"));  // every column blank
  riga->REC.ColAgg2[1] = QStringLiteral(" 20 ");
  riga->REC.ColAgg2[11] = QStringLiteral("rosso");
  // Values are trimmed as they go in: " 20 " fills both $1 places as "20".
  EXPECT_EQ(DescrizioneConColonneAgg(riga), QStringLiteral("Vite L=20 C=rosso 20"));
}

}  // namespace
}  // namespace qo
