// The bill-of-materials windows: the explosion tree (quantities per unit of the root with
// waste, references, cut levels, missing articles) and the editor (costs and weights of the
// components, a row bill stored and read back, the standard bill emptied), each opened through
// the scripted interaction port as a person would.

#include "documents/store/bill_of_materials_archive.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/bill_of_materials_editor_window.h"
#include "warehouse/production/explosion_tree_window.h"

#include "documents/store/document_articles.h"
#include "foundation/files/chained_records.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/standard_registries_fixture.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Four articles serve every bill in these tests: P1 is the product and C1, C2 and C3 are its
// possible components. A bill names them by code, so a changed code or cost here alters the totals
// worked out in the tests below.
class FinestreDistinta : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    RecArchivio* a = ArchivioArticoli;
    // Fields 28, 52 and 31 hold the costs the editor can choose from, and 48 the weight. They
    // differ within each of C1 and C2 (2, 2,5 and 3 for C1), so a total shows which field was
    // read.
    Aggiungi(a, {{1, "P1"}, {3, "Tavolo"}, {4, "PZ"}, {28, "10"}});
    Aggiungi(a, {{1, "C1"}, {3, "Gamba"}, {4, "PZ"}, {28, "2"}, {52, "2,5"}, {31, "3"}, {48, "0,5"}});
    Aggiungi(a, {{1, "C2"}, {3, "Piano"}, {4, "PZ"}, {28, "1,5"}, {52, "1"}, {31, "4"}, {48, "2"}});
    Aggiungi(a, {{1, "C3"}, {3, "Vite"}, {4, "PZ"}, {28, "0,1"}});
    Ricarica(a);
  }
  // A code not found is reported by name and null still goes back to the caller: a fatal gtest
  // assertion cannot stand in a function that returns a value.
  static ELEM* Art(const char* codice) {
    ELEM* e = CercaArticoloCodice(QLatin1String(codice), 1);
    EXPECT_NE(e, nullptr) << codice;
    return e;
  }
  // The waste is a percentage added to the quantity: 2 with waste 10 counts as 2.2. The formula
  // text is divided by "|", and its second part is the reference shown to the person: "F|R1" gives
  // R1.
  struct Comp {
    const char* codice;
    double qta, sfrido, costo;
    const char* formula;
  };
  // Stores the standard bill of a product through ListaDistinta, the list all the bill routines
  // share. It is emptied first, or the rows of an earlier bill would be saved with these.
  static void Distinta(const char* prodotto, std::initializer_list<Comp> componenti) {
    SvuotaListaDistinta();
    for (const Comp& c : componenti) {
      ArtcDbase n;
      n.Rec.CodArt = QLatin1String(c.codice);
      n.Rec.UM3 = QStringLiteral("PZ");
      n.Rec.Qta = c.qta;
      n.Rec.Sfrido = c.sfrido;
      n.Rec.Costo = c.costo;
      n.Rec.Formula3 = QLatin1String(c.formula);
      // Searched directly and not through Art, because a code that is no article, such as "ZZ", is
      // a wanted case here and Art would fail the test.
      n.PArtc = CercaArticoloCodice(n.Rec.CodArt, 1);
      ListaDistinta.push_back(n);
    }
    // A failure here leaves only this helper, since a fatal assertion returns from the function it
    // stands in; the calling test goes on.
    ASSERT_TRUE(SalvaDistintaArticolo(Art(prodotto)->CodiceInt));
  }
};

TEST_F(FinestreDistinta, TheTreeGivesEveryComponentsQuantityPerUnitOfTheRoot) {
  Distinta("P1", {{"C1", 2, 10, 0, ""}, {"ZZ", 5, 0, 0, ""}, {"C2", 3, 0, 0, ""}});
  Distinta("C2", {{"C3", 2, 10, 0, "X|RIF1|altro"}});
  // The nodes come as one flat list, each parent before its components, with the depth in livello
  // counted from 1 at the root. C3 therefore follows C2, whose own bill was opened on the way
  // down.
  const std::vector<NodoAlbero> nodi = EsplosioneAlbero(Art("P1"));
  struct Atteso {
    const char* codice;
    int livello;
    double qta;
    const char* rif;
  };
  // The component "ZZ" is no article: it is left out. C3 under C2: 3 × 2 × 1.1 = 6.6.
  const Atteso attesi[] = {
      {"P1", 1, 1.0, ""}, {"C1", 2, 2.2, ""}, {"C2", 2, 3.0, ""}, {"C3", 3, 6.6, "RIF1"}};
  // Fatal, because the loop below indexes attesi by the size of nodi and would read past its end
  // if there were more nodes.
  ASSERT_EQ(nodi.size(), std::size(attesi));
  for (std::size_t i = 0; i < nodi.size(); ++i) {
    SCOPED_TRACE(attesi[i].codice);
    EXPECT_EQ(nodi[i].CodArt, QLatin1String(attesi[i].codice));
    EXPECT_EQ(nodi[i].livello, attesi[i].livello);
    EXPECT_NEAR(nodi[i].QTA1, attesi[i].qta, 1e-9);
    EXPECT_EQ(nodi[i].Rifer, QLatin1String(attesi[i].rif));
  }
  EXPECT_EQ(TestoNodoAlbero(nodi[0]), QStringLiteral("P1 -> Tavolo"));
  // The expected quantity passes through the same formatting routine as the window's, so this
  // comparison alone would miss a wrong format; the check for "6,6" below fixes the digits
  // themselves.
  EXPECT_EQ(TestoNodoAlbero(nodi[3]), QStringLiteral("C3 -> Vite <RIF1>   {Qtà=") +
                                          FormattaNumero(CodFormatoQuantita, false, 6.6) +
                                          QStringLiteral(" PZ}"));
  EXPECT_TRUE(TestoNodoAlbero(nodi[3]).contains(QStringLiteral("6,6")));
  // The explosion must leave the shared list empty, or leftover rows could enter the next bill
  // that is built or saved.
  EXPECT_TRUE(ListaDistinta.empty());
}

TEST_F(FinestreDistinta, ABillThatHoldsItsOwnProductIsCutAtTheTwelfthLevel) {
  // C1 is its own only component, so each level adds exactly one node and the cut at level 12
  // gives 12 nodes.
  Distinta("C1", {{"C1", 1, 0, 0, ""}});
  const std::vector<NodoAlbero> nodi = EsplosioneAlbero(Art("C1"));
  ASSERT_EQ(nodi.size(), 12u);
  EXPECT_EQ(nodi.back().livello, 12);
  // An article without a bill: the root alone, without quantity text.
  const std::vector<NodoAlbero> solo = EsplosioneAlbero(Art("C3"));
  ASSERT_EQ(solo.size(), 1u);
  EXPECT_EQ(TestoNodoAlbero(solo[0]), QStringLiteral("C3 -> Vite"));
}

TEST(AltezzaAlbero, WithinThreeHundredFiftyAndNinetyPercentOfTheScreen) {
  // The upper limit is 0.9 × 800 = 720 and the lower one 350. The third case, 600, lies between
  // them and so shows the height before any limit applies.
  EXPECT_EQ(AltezzaAlbero(200, 100, 800), 720);
  EXPECT_EQ(AltezzaAlbero(3, 100, 800), 350);
  EXPECT_EQ(AltezzaAlbero(20, 100, 800), 600);
}

TEST_F(FinestreDistinta, TheTreeWindowShowsTheNestedNodes) {
  Distinta("P1", {{"C1", 2, 10, 0, ""}, {"C2", 3, 0, 0, ""}});
  Distinta("C2", {{"C3", 2, 10, 0, ""}});
  QStringList figli;
  QString titolo;
  // The handler runs while the window is open, so what the test compares afterwards is copied into
  // figli and titolo, and the closing click comes last.
  test::Porta().gestori[QStringLiteral("TFormAlbero")] = [&](QDialog& d) {
    auto* albero = test::Controllo<QTreeWidget>(d, QStringLiteral("TreeView1"));
    titolo = d.windowTitle();
    ASSERT_EQ(albero->topLevelItemCount(), 1);
    const QTreeWidgetItem* radice = albero->topLevelItem(0);
    // The code is the text before the first blank: "C1 -> Gamba" gives "C1".
    for (int i = 0; i < radice->childCount(); ++i) figli << radice->child(i)->text(0).section(u' ', 0, 0);
    ASSERT_EQ(radice->child(1)->childCount(), 1);
    EXPECT_TRUE(radice->child(1)->child(0)->text(0).startsWith(QStringLiteral("C3 -> Vite")));
    test::Clicca(d, QStringLiteral("Button1"));
  };
  VisualizzaAlbero(ArchivioArticoli, Art("P1"));
  EXPECT_EQ(figli, (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
  EXPECT_TRUE(titolo.endsWith(QStringLiteral("Esplosione distinta base")));
  EXPECT_TRUE(ListaDistinta.empty());
  // Nothing opens without an element.
  VisualizzaAlbero(ArchivioArticoli, nullptr);
}

// --- The editor.

void ScriviRigaDistinta(platform::Griglia& g, int r, const char* codice, const char* q,
                        const char* sfrido, const char* costo, const char* peso) {
  // Cells take text as a person would type it, with a decimal comma. An empty text leaves the cell
  // blank, and a blank waste adds nothing: row 2 of the cost test gives 3 × 1,5 = 4,50.
  g.ImpostaCella(ColDbCodice, r, QLatin1String(codice));
  g.ImpostaCella(ColDbQuantita, r, QLatin1String(q));
  g.ImpostaCella(ColDbSfrido, r, QLatin1String(sfrido));
  g.ImpostaCella(ColDbCosto, r, QLatin1String(costo));
  g.ImpostaCella(ColDbPeso, r, QLatin1String(peso));
}

TEST_F(FinestreDistinta, CostsAndWeightOfTheComponents) {
  platform::Griglia g(nullptr, "JvSg", ColonneDistinta, 10, 1, 1);
  // 2 × 2,00 × 1,10 = 4,40; 3 × 1,50 = 4,50; weight 2 × 0,5 + 3 × 2 = 7 (no waste on weight).
  ScriviRigaDistinta(g, 1, "C1", "2", "10", "2", "0,5");
  ScriviRigaDistinta(g, 2, "C2", "3", "", "1,5", "2");
  TotaliDistinta t = CalcolaCostiDistinta(g, false, Art("P1"), 0);
  EXPECT_NEAR(t.costo, 8.9, 1e-9);
  EXPECT_NEAR(t.peso, 7.0, 1e-9);
  // The calculation also writes each row's total into the grid. It is read back from formatted
  // text, so it can be compared exactly, unlike the sums above.
  EXPECT_EQ(ConvertiReale(g.Cella(ColDbCostoTotale, 1), CodFormatoCosti), 4.4);
  // With the registry refresh each cost comes from the field the preference chooses.
  struct Caso {
    int scelta;
    double totale;  // C1 2 × 1,1 × cost, C2 3 × cost
  } casi[] = {{0, 2 * 1.1 * 2 + 3 * 1.5}, {1, 2 * 1.1 * 2.5 + 3 * 1}, {2, 2 * 1.1 * 3 + 3 * 4}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.scelta);
    // Choice 0 gives 8.9 again, as field 28 holds the same costs as those typed; choice 1 gives
    // 5.5 + 3 = 8.5 and choice 2 gives 6.6 + 12 = 18.6.
    t = CalcolaCostiDistinta(g, true, Art("P1"), c.scelta);
    EXPECT_NEAR(t.costo, c.totale, 1e-9);
  }
  // No message so far, so the single one counted below can only come from the row with P1.
  EXPECT_TRUE(test::Porta().messaggi.empty());
  // The product among its own components.
  ScriviRigaDistinta(g, 3, "P1", "1", "", "", "");
  CalcolaCostiDistinta(g, true, Art("P1"), 0);
  ASSERT_EQ(test::Porta().testiMostrati().size(), 1);
  EXPECT_TRUE(test::Porta().testiMostrati()[0].endsWith(QStringLiteral("Articolo Composto da se stesso")));
}

TEST_F(FinestreDistinta, ARowBillIsStoredAndReadBack) {
  Distinta("P1", {{"C1", 2, 10, 0, "|R1"}});
  // The row has no bill of its own: the editor starts from the standard bill, the person adds
  // C2 and confirms; a new chain is written in the row bills' file.
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [&](QDialog& d) {
    auto& f = static_cast<TFormProduz&>(d);
    EXPECT_EQ(f.JvSg->Cella(ColDbCodice, 1), QStringLiteral("C1"));
    EXPECT_EQ(f.JvSg->Cella(ColDbRiferimento, 1), QStringLiteral("R1"));
    // The current cell moves before each entry and once more after the last, as a person's would.
    // The test never writes the description "Piano", so the window must have filled it in from the
    // code.
    f.JvSg->setCurrentCell(2, ColDbCodice);
    f.JvSg->ImpostaCella(ColDbCodice, 2, QStringLiteral("C2"));
    f.JvSg->setCurrentCell(2, ColDbQuantita);
    f.JvSg->ImpostaCella(ColDbQuantita, 2, QStringLiteral("4"));
    f.JvSg->setCurrentCell(3, ColDbCodice);
    EXPECT_EQ(f.JvSg->Cella(ColDbDescrizione, 2), QStringLiteral("Piano"));
    test::Clicca(d, QStringLiteral("ToolButton15"));
  };
  // FineCatenaRecord as the reference means that the row has no bill; on confirming, the call puts
  // the first record of the new chain in its place.
  std::int32_t rif = FineCatenaRecord;
  ASSERT_TRUE(ApriDistintaRiga(ArchivioArticoli, Art("P1"), rif, 0));
  ASSERT_TRUE(rif >= 1 && rif < FineCatenaRecord) << rif;
  ASSERT_TRUE(CaricaDistintaDoc(rif));
  ASSERT_EQ(ListaDistinta.size(), 2u);
  EXPECT_EQ(ListaDistinta[1].Rec.CodArt, QStringLiteral("C2"));
  EXPECT_DOUBLE_EQ(ListaDistinta[1].Rec.Qta, 4.0);
  // The window showed R1 in a column of its own; saving joins it again to the empty first part.
  EXPECT_EQ(ListaDistinta[0].Rec.Formula3, QStringLiteral("|R1"));
  // The standard bill is untouched.
  ASSERT_TRUE(CaricaDistintaCodice(Art("P1")->CodiceInt, false));
  EXPECT_EQ(ListaDistinta.size(), 1u);
  // The cost to carry into the row: C1 2 × 1,1 × 2 + C2 4 × 1,5 = 10,40.
  EXPECT_EQ(ConvertiReale(RiportoDistintaBase.testoCosto, CodFormatoCosti), 10.4);

  // A copied row (negative reference) gets a chain of its own; the source keeps its bill.
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [&](QDialog& d) {
    auto& f = static_cast<TFormProduz&>(d);
    // C2 in row 2 proves that the source row's bill was loaded, since the standard bill holds C1
    // alone.
    EXPECT_EQ(f.JvSg->Cella(ColDbCodice, 2), QStringLiteral("C2"));
    f.JvSg->setCurrentCell(2, ColDbQuantita);
    f.JvSg->ImpostaCella(ColDbQuantita, 2, QStringLiteral("7"));
    test::Clicca(d, QStringLiteral("ToolButton15"));
  };
  std::int32_t copia = -rif;
  ASSERT_TRUE(ApriDistintaRiga(ArchivioArticoli, Art("P1"), copia, 0));
  EXPECT_NE(copia, rif);
  ASSERT_TRUE(CaricaDistintaDoc(rif));
  EXPECT_DOUBLE_EQ(ListaDistinta[1].Rec.Qta, 4.0);
  ASSERT_TRUE(CaricaDistintaDoc(copia));
  EXPECT_DOUBLE_EQ(ListaDistinta[1].Rec.Qta, 7.0);

  // "Esci" stores nothing and leaves the reference.
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [&](QDialog& d) {
    test::Clicca(d, QStringLiteral("ToolButton17"));
  };
  // A separate variable is passed, so that rif stays as the value to compare with.
  std::int32_t invariato = rif;
  EXPECT_FALSE(ApriDistintaRiga(ArchivioArticoli, Art("P1"), invariato, 0));
  EXPECT_EQ(invariato, rif);
}

TEST_F(FinestreDistinta, EmptyingTheStandardBillFreesItAndMarksTheArticle) {
  Distinta("P1", {{"C1", 2, 0, 0, ""}, {"C2", 1, 0, 0, ""}});
  ASSERT_TRUE(EsisteDistinta(Art("P1")->CodiceInt));
  // The answer is queued before the window opens, because the question comes up during the click
  // on ToolButton_Azzera.
  test::Porta().Rispondi(1);  // "Confermi la cancellazione di tutte le righe"
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [&](QDialog& d) {
    test::Clicca(d, QStringLiteral("ToolButton_Azzera"));
    test::Clicca(d, QStringLiteral("ToolButton15"));
  };
  // No product is passed to ApriDistintaBase: it works on the archive's current element, which
  // must be set first.
  ArchivioArticoli->PElemtr = Art("P1");
  EXPECT_TRUE(ApriDistintaBase(ArchivioArticoli, true, true, std::nullopt));
  EXPECT_FALSE(EsisteDistinta(Art("P1")->CodiceInt));
  // Field 59 marks whether the article has a standard bill: "N" once it is emptied, "S" after a
  // save, as the next test shows.
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, Art("P1"), 59), QStringLiteral("N"));
}

TEST_F(FinestreDistinta, SavingTheStandardBillMakesItsCostTheProductsLastCost) {
  Distinta("P1", {{"C1", 2, 10, 0, ""}});
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [&](QDialog& d) {
    test::Clicca(d, QStringLiteral("ToolButton15"));
  };
  ArchivioArticoli->PElemtr = Art("P1");
  ASSERT_TRUE(ApriDistintaBase(ArchivioArticoli, true, true, std::nullopt));
  // 2 × 1,1 × 2,00 = 4,40 becomes field 28; the former 10 moves to field 29; weight 2 × 0,5.
  EXPECT_EQ(ConvertiReale(LeggiCampoElementoNumPulito(ArchivioArticoli, Art("P1"), 28), CodFormatoCosti), 4.4);
  EXPECT_EQ(ConvertiReale(LeggiCampoElementoNumPulito(ArchivioArticoli, Art("P1"), 29), CodFormatoCosti), 10.0);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, Art("C1"), 48), QStringLiteral("0,5"));
  // The 10 percent waste is left out of the weight; with it the result would be 1,1. The
  // component's own weight, checked above, stays at 0,5.
  EXPECT_EQ(ConvertiReale(LeggiCampoElementoNumPulito(ArchivioArticoli, Art("P1"), 48),
                          FormatoPesoDistinta()),
            1.0);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, Art("P1"), 59), QStringLiteral("S"));
}

TEST_F(FinestreDistinta, AListFileWrittenAndPastedBackRestoresTheRows) {
  Distinta("P1", {{"C1", 2, 10, 1.25, "F|R1"}, {"C2", 3, 0, 0.5, ""}});
  const QString file = DirDati + QStringLiteral("/lista.Ldb");
  QStringList prime, dopo;
  // Two entries, one for each file choice: first the copy to the file, then the paste from it.
  test::Porta().fileScelti = {file, file};
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [&](QDialog& d) {
    auto& f = static_cast<TFormProduz&>(d);
    f.CheckBox2->setChecked(false);
    prime = RigheListaDistinta(*f.JvSg);
    test::Clicca(d, QStringLiteral("ToolButton_CopiaSu"));
    test::Clicca(d, QStringLiteral("ToolButton_IncollaDa"));
    dopo = RigheListaDistinta(*f.JvSg);
    test::Clicca(d, QStringLiteral("ToolButton17"));
  };
  ArchivioArticoli->PElemtr = Art("P1");
  ApriDistintaBase(ArchivioArticoli, true, true, std::nullopt);
  // 11 lines a row, rows with a code only: the two rows, then the same two again.
  ASSERT_EQ(prime.size(), 22);
  EXPECT_EQ(prime[0], QStringLiteral("C1"));
  EXPECT_EQ(prime[2], QStringLiteral("R1"));
  EXPECT_EQ(prime[5], QStringLiteral("F"));
  // Pasting adds the rows after those already there and does not replace them, so the list comes
  // out twice. The formula "F|R1" was split over two lines, the reference at 2 and the first part
  // at 5.
  EXPECT_EQ(dopo, prime + prime);
  QStringList scritte;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, scritte));
  EXPECT_EQ(scritte, prime);
}

}  // namespace
}  // namespace qo
