#include "document_lines/grid/rows_display.h"

#include "documents/header/header_fixture.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "documents/store/document.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/colours.h"
#include "platform/grid.h"

namespace qo {
namespace {

class ElencoRigheTest : public test::TestataTest {
 protected:
  void SetUp() override {
    TestataTest::SetUp();
    TipoDocAttivo = TipoDocFattura;
    AzzeraParamDoc();
    LiberaRigheDoc();
  }
  static ARTC* Riga(const QString& codice, double quantita, double prezzo) {
    ARTC* r = new ARTC;
    AzzeraRiga(*r);
    r->REC.CodArt = codice;
    r->REC.DSCR = QStringLiteral("Descr ") + codice;
    r->REC.QTA1 = quantita;
    r->REC.PRZ = prezzo;
    r->REC.IVA3 = 22;
    AccodaRiga(r);
    return r;
  }
  static QString Intestazione(const platform::Griglia& g, int colonna) { return g.Cella(colonna, 0); }
};

// One document: "N." then the 25 kinds in catalogue order without the cost; the cells of each
// row; the code and description navy, the price maroon, the discount red; even rows on the
// alternate colour, the amount column darker.
TEST_F(ElencoRigheTest, ColonneCelleEColori) {
  Riga(QStringLiteral("A1"), 2, 10);
  Riga(QStringLiteral("A2"), 0, 0);
  platform::Griglia g(nullptr, "JvSg", 1, 1);
  MostraRigheDocumenti(g, false, true, false);
  EXPECT_EQ(g.columnCount(), 26);
  EXPECT_EQ(g.rowCount(), 3);
  const QStringList attese{"N.", "Codice", "Descrizione", EtichettaQuantita(), "%Sc", "Prezzo vend",
                           "Importo", "IVA", "UM"};
  for (int c = 0; c < attese.size(); ++c) EXPECT_EQ(Intestazione(g, c), attese[c]) << c;
  EXPECT_EQ(Intestazione(g, 25), NomeColonnaAgg[12]);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("1"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("A1"));
  EXPECT_EQ(g.Cella(3, 1), QStringLiteral("2"));
  EXPECT_EQ(g.Cella(5, 1), QStringLiteral("10,00"));
  EXPECT_EQ(g.Cella(6, 1), QStringLiteral("20,00"));
  EXPECT_TRUE(g.Cella(3, 2).isEmpty());  // zero quantity blank
  EXPECT_TRUE(g.Cella(6, 2).isEmpty());
  EXPECT_EQ(ColoreCellaRighe(g, 1, 1), ColoreRGB(0, 0, 128));
  EXPECT_EQ(ColoreCellaRighe(g, 5, 1), ColoreRGB(128, 0, 0));
  EXPECT_EQ(ColoreCellaRighe(g, 4, 1), ColoreRGB(255, 0, 0));
  EXPECT_EQ(ColoreCellaRighe(g, 7, 1), 0);
  EXPECT_EQ(ColoreSfondoRighe(1, 1), ColoreRGB(255, 255, 255));
  EXPECT_EQ(ColoreSfondoRighe(1, 2), ColoreRigheAlterne);
  EXPECT_EQ(ColoreSfondoRighe(6, 2), CambiaLuminosita(ColoreRigheAlterne, -6));
  EXPECT_TRUE(ColonnaNumericaRighe(3));
  EXPECT_FALSE(ColonnaNumericaRighe(7));
  EXPECT_TRUE(ColonnaCentrataRighe(7));
  EXPECT_TRUE(ColonnaCentrataRighe(ColonnaAggiuntivaElenco(12)));
  // The colour column 3 with a text whose digits read 255: the row is red.
  ColonnaColoreDettaglio = 3;
  g.ImpostaCella(ColonnaAggiuntivaElenco(3), 1, QStringLiteral("c2x55"));
  EXPECT_EQ(ColoreCellaRighe(g, 7, 1), 255);
}

// Several documents: "N.Doc" and "Anno" in front, the year with "/" and the series letter when
// asked (or when the type has several series), extra column 12 last.
TEST_F(ElencoRigheTest, NumeriEAnniDeiDocumenti) {
  ARTC* r = Riga(QStringLiteral("A1"), 1, 1);
  r->ecNdoc = 1234;
  r->ecAnno = 1 * 9999999 + 2024;
  platform::Griglia g(nullptr, "JvSg", 1, 1);
  MostraRigheDocumenti(g, true, false, false);
  EXPECT_EQ(g.columnCount(), 27);
  EXPECT_EQ(Intestazione(g, 0), QStringLiteral("N.Doc"));
  EXPECT_EQ(Intestazione(g, 1), QStringLiteral("Anno"));
  EXPECT_EQ(Intestazione(g, 2), QStringLiteral("Codice"));
  EXPECT_EQ(Intestazione(g, 6), QStringLiteral("Costo acqu"));
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("1.234"));
  EXPECT_EQ(g.Cella(1, 1), BollettarioUnico() ? QStringLiteral("2024") : QStringLiteral("2024/B"));
  MostraRigheDocumenti(g, true, false, true);
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("2024/B"));
  EXPECT_EQ(ColonnaAggiuntivaElenco(12), 26);
  EXPECT_EQ(ColonnaAggiuntivaElenco(0), 26);
}

// The personalised order moves the columns as in the editor; the cost letter never shows.
TEST_F(ElencoRigheTest, OrdinePersonalizzatoSenzaCosto) {
  Riga(QStringLiteral("A1"), 1, 1);
  OrdineColonnePers = true;
  OrdineColonne = QStringLiteral("BNACDEFGHIJKLMOPQRSTUVWXYZ");
  platform::Griglia g(nullptr, "JvSg", 1, 1);
  MostraRigheDocumenti(g, false, true, false);
  EXPECT_EQ(Intestazione(g, 1), QStringLiteral("Descrizione"));
  EXPECT_EQ(Intestazione(g, 2), QStringLiteral("Codice"));
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("A1"));
  for (int c = 0; c < g.columnCount(); ++c) EXPECT_NE(Intestazione(g, c), QStringLiteral("Costo"));
}

// At most 9,998 rows below the header.
TEST_F(ElencoRigheTest, MassimoNovemilanovecentonovantottoRighe) {
  for (int i = 0; i < 10000; ++i) Riga(QStringLiteral("X"), 1, 1);
  platform::Griglia g(nullptr, "JvSg", 1, 1);
  MostraRigheDocumenti(g, false, true, false);
  EXPECT_EQ(g.rowCount(), 9999);
  EXPECT_EQ(g.Cella(0, 9998), QStringLiteral("9998"));
}

}  // namespace
}  // namespace qo
