// The look-ups a row makes of its article (price, discount, default quantity, unit), asked for a
// document built in the test: each reads that document's type, price list and header discounts,
// whatever the editor's document is.

#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/prices/row_prices.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/document.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_parameters.h"
#include "warehouse/pricelists/personal_price_lists.h"

namespace qo {
namespace {

// The article "A1": list prices 10,00 / 9,00 / 8,00 (fields 6-8), the sales band words
// "5 -3 7" (field 11), the purchase discount "12" (field 61), units "PZ" and, for purchases,
// "CF" (field 95), a default quantity of 4 (field 62) and the repeat letters "Q" (field 88).
class RicercheArticoloRiga : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    CreaArticoli({{{1, "A1"},
                   {3, "Articolo uno"},
                   {4, "PZ"},
                   {6, "10,00"},
                   {7, "9,00"},
                   {8, "8,00"},
                   {11, "5 -3 7"},
                   {61, "12"},
                   {62, "4"},
                   {88, "Q"},
                   {95, "CF"}}});
    ImpostaArticoloAttivo(CercaArticoloCodice(QStringLiteral("A1"), 1));
    ASSERT_NE(ArticoloAttivo.elemento, nullptr);
    TipoScontoDettaglio = 0;
    GestioneListiniPers = 0;
    QuantitaRiferimento = -1.0;
  }
  void TearDown() override {
    TipoScontoDettaglio = 0;
    EditorDocumentiTest::TearDown();
  }
  static Documento Doc(int tipo, int listino) {
    Documento doc;
    doc.Tipo = tipo;
    doc.Testata.REC.Listino = listino;
    return doc;
  }
};

// The price follows the document's list; with discount bands the document's list picks the band
// word, and a word from -1 to -5 names the list whose price applies (band 2: "-3", list 3).
TEST_F(RicercheArticoloRiga, PrezzoDalListinoDelDocumento) {
  struct Caso {
    const char* nome;
    int modoSconto;
    int tipo;
    int listino;
    double prezzo;
  };
  const Caso casi[] = {
      {"fattura, listino 1", 0, TipoDocFattura, 1, 10.0},
      {"fattura, listino 3", 0, TipoDocFattura, 3, 8.0},
      {"fattura d'acquisto, listino 2", 0, TipoDocFatturaAcquisto, 2, 9.0},
      {"fasce: la fascia 2 rimanda al listino 3", 3, TipoDocFattura, 2, 8.0},
      {"fasce: la fascia 1 e' uno sconto, prezzo del listino 1", 3, TipoDocFattura, 1, 10.0},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    TipoScontoDettaglio = caso.modoSconto;
    const Documento doc = Doc(caso.tipo, caso.listino);
    const QString prezzo = PrezzoArticoloRiga(doc, ParteDocumento{}, QStringLiteral("A1"),
                                              QStringLiteral("1"), QString(), true, true);
    EXPECT_DOUBLE_EQ(ConvertiReale(prezzo, FormatoPrezzo(caso.tipo)), caso.prezzo);
    EXPECT_FALSE(PrezzoPromozioneOk);
  }
}

// The discount by the type's mode: the document's header chain (mode 1, and bands on list -1),
// the article's discount field of the document's side (mode 2), the band word at the document's
// list (mode 3; a word naming a list gives none); mode 0 none.
TEST_F(RicercheArticoloRiga, ScontoDalDocumento) {
  struct Caso {
    const char* nome;
    int modoSconto;
    int tipo;
    int listino;
    const char* sconto;
  };
  const Caso casi[] = {
      {"nessuno sconto", 0, TipoDocFattura, 1, ""},
      {"sconti di testata", 1, TipoDocFattura, 1, "10+5"},
      {"sconto dell'articolo, vendita (campo 11)", 2, TipoDocFattura, 1, "5 -3 7"},
      {"sconto dell'articolo, acquisto (campo 61)", 2, TipoDocFatturaAcquisto, 1, "12"},
      {"fascia 3", 3, TipoDocFattura, 3, "7"},
      {"fascia 2 rimanda a un listino: nessuno sconto", 3, TipoDocFattura, 2, ""},
      {"fasce con listino -1: sconti di testata", 3, TipoDocFattura, -1, "10+5"},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    TipoScontoDettaglio = caso.modoSconto;
    Documento doc = Doc(caso.tipo, caso.listino);
    doc.Testata.REC.ScontoPerc1 = 10.0;
    doc.Testata.REC.SCONTO2PERC = 5;
    EXPECT_EQ(ScontoArticoloRiga(doc, ParteDocumento{}, QStringLiteral("A1")),
              QString::fromUtf8(caso.sconto));
  }
}

// With personal prices and discounts on, the price and the discount come from the personal list
// of the party handed with the document: 7,50 and 3% for A1 in place of list 1's 10,00 and no
// discount; a code the list lacks, or a party without a list, keeps them.
TEST_F(RicercheArticoloRiga, PrezzoEScontoDalListinoPersonaleDellaParte) {
  GestioneListiniPers = 4;
  std::vector<VoceListinoPersonale> listino(1);
  listino[0].CodArt = QStringLiteral("A1");
  listino[0].Prezzo = 7.5;
  listino[0].Sconto1 = 3;
  ParteDocumento parte;
  parte.listino = &listino;
  const Documento doc = Doc(TipoDocFattura, 1);
  const auto prezzo = [&](const char* codice) {
    return ConvertiReale(PrezzoArticoloRiga(doc, parte, QLatin1String(codice), QStringLiteral("1"),
                                            QString(), false, true),
                         FormatoPrezzo(TipoDocFattura));
  };
  EXPECT_DOUBLE_EQ(prezzo("A1"), 7.5);
  EXPECT_EQ(ScontoArticoloRiga(doc, parte, QStringLiteral("A1")), QStringLiteral("3"));
  listino[0].CodArt = QStringLiteral("B2");
  EXPECT_DOUBLE_EQ(prezzo("A1"), 10.0);
  EXPECT_EQ(ScontoArticoloRiga(doc, parte, QStringLiteral("A1")), QString());
  listino[0].CodArt = QStringLiteral("A1");
  parte.listino = nullptr;
  EXPECT_DOUBLE_EQ(prezzo("A1"), 10.0);
  EXPECT_EQ(ScontoArticoloRiga(doc, parte, QStringLiteral("A1")), QString());
  GestioneListiniPers = 0;
}

// The unit of the document's side: the purchase unit (field 95) on purchases only.
TEST_F(RicercheArticoloRiga, UnitaDelLatoDelDocumento) {
  EXPECT_EQ(UnitaMisuraArticolo(TipoDocFattura), QStringLiteral("PZ"));
  EXPECT_EQ(UnitaMisuraArticolo(TipoDocFatturaAcquisto), QStringLiteral("CF"));
  EXPECT_EQ(CampoScontoArticolo(TipoDocFattura), 11);
  EXPECT_EQ(CampoScontoArticolo(TipoDocOrdineFornitore), 61);
}

// A new row's quantity is a pending scale weight (used once), else the article's default; the
// article's default alone leaves a pending weight to the row it was read for. Both remember the
// article's repeat letters.
TEST_F(RicercheArticoloRiga, QuantitaPredefinita) {
  PesoDaCodiceLetto = QStringLiteral("1,250");
  LettereRipetizione.clear();
  EXPECT_EQ(QuantitaPredefinitaArticolo(), QStringLiteral("4"));
  EXPECT_EQ(LettereRipetizione, QStringLiteral("Q"));
  EXPECT_EQ(PesoDaCodiceLetto, QStringLiteral("1,250"));
  LettereRipetizione.clear();
  EXPECT_EQ(QuantitaPredefinitaRiga(), QStringLiteral("1,250"));
  EXPECT_TRUE(PesoDaCodiceLetto.isEmpty());
  EXPECT_EQ(LettereRipetizione, QStringLiteral("Q"));
  EXPECT_EQ(QuantitaPredefinitaRiga(), QStringLiteral("4"));
}

}  // namespace
}  // namespace qo
