// The summary by category on invoices saved through the store: the values of the rows added up
// per category and "Altri" for each document, per recipient across and down, the totals and
// shares, the margin table, the documents left out, and the two windows run as a person would.
// Expected texts are worked out by hand from the documents below.

#include "document_summaries/summary_by_category.h"
#include "../store_test_support.h"
#include "../test_registries.h"
#include "document_cancel/document_deletion.h"
#include "document_summaries/summary_by_category_window.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_types.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/input_window.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "printing/text/text_print.h"
#include "registry/windows/categories.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace riepilogo_categoria_test {

// One row: article category A, goods category, quantity, price, unit cost, packages.
struct Riga {
  // Stored as CodProd1 and looked up in TabellaCategorie[3]. The value 0 means no category, and
  // both 0 and a number without a name end up in "Altri".
  int categoria;
  // Stored as CodProd0. It is 0 in every row here, so the tests that compute on kind 3 or kind 0
  // do not depend on it.
  int merceologica;
  double quantita;
  double prezzo;
  double costo;
  double colli;
};

// The document amounts are given apart from the rows and nothing here derives one from the other.
// For "Sommano" and "Imp.Doc." to agree, the two must be matched by hand: the first invoice has 2
// x 50 + 30 + 20 + 5 = 155 as its imponibile.
struct Fattura {
  int numero;
  const char* nome;
  int categoriaCliente;
  double imponibile;
  double nonSoggetto;
  bool notaCredito;
  std::vector<Riga> righe;
};

// Builds the document in memory only; Salva() writes it. The counterpart code is 100 + numero, so
// the two Rossi documents carry codes 101 and 103 under one name. The per-recipient tables are
// expected to join them all the same, which means grouping by name and not by code.
Documento DocumentoProva(const Fattura& f) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Anno = 2024;
  doc.Numero = f.numero;
  doc.Chiave = ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = 100 + f.numero;
  doc.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = QStringLiteral("Fattura");
  t.NOMECLIFATT = 100 + f.numero;
  t.NUM_FATT = f.numero;
  t.ALFN_FATT2 = QStringLiteral("FT%1").arg(f.numero);
  // The number doubles as the day of March 2024, so a test invoice needs a number from 1 to 31.
  // Number 3 gives the "03/03/2024" expected below.
  t.DGG = static_cast<std::uint16_t>(f.numero);
  t.DMM = 3;
  t.DAA = 2024;
  t.DestFattNom1 = QString::fromUtf8(f.nome);
  t.CodCli1 = f.categoriaCliente;
  // The taxable amount and its VAT rate sit at the same index, 1, of two parallel arrays, and
  // TOT_IMPONIBILE has to repeat the same figure.
  t.TOTALI_IMP[1] = f.imponibile;
  t.ALQ_IVA[1] = 22;
  t.TOT_IMPONIBILE = f.imponibile;
  t.TOT_NON_SOGG = f.nonSoggetto;
  // VAT applies to the taxable part alone: for Bianchi 100 x 1.22 + 10 = 132. The summary's
  // "Imp.Doc." is instead 100 + 10 = 110, without VAT.
  t.TOT_FATTURA = f.imponibile * 1.22 + f.nonSoggetto;
  t.NotaCreditoOk = f.notaCredito;
  for (const Riga& r : f.righe) {
    Rec_DettFatt2v riga;
    riga.CodArt = QStringLiteral("ART");
    riga.DSCR = QStringLiteral("Articolo");
    riga.QTA1 = r.quantita;
    riga.PRZ = r.prezzo;
    // The unit cost matters to the margin table, where the cells are quantity x cost; the other
    // summaries work from price, quantity, packages or weight.
    riga.CstUlt = r.costo;
    riga.Ncolli = r.colli;
    riga.IVA3 = 22;
    riga.CodProd1 = r.categoria;
    riga.CodProd0 = r.merceologica;
    doc.Righe.Accoda(riga);
  }
  return doc;
}

// Three invoices of article categories 1 "Ferro" and 2 "Legno": Rossi's first with rows of
// both, one without category and one of category 7 (above the last named one); Bianchi's; and
// a credit note to Rossi.
const std::vector<Fattura> kFatture = {
    {1,
     "Ferramenta Rossi",
     1,
     155,
     0,
     false,
     {{1, 0, 2, 50, 30, 1}, {2, 0, 1, 30, 10, 2}, {0, 0, 1, 20, 5, 0}, {7, 0, 1, 5, 1, 0}}},
    {2, "Vernici Bianchi", 2, 100, 10, false, {{2, 0, 4, 25, 15, 3}}},
    {3, "Ferramenta Rossi", 1, 40, 0, true, {{1, 0, 1, 40, 20, 1}}},
};

// Gives each test an empty invoice archive and fixed settings. The usual path is SalvaTutte() to
// write the invoices, Elenco() to list them and Calcola() to read the listed documents and close
// the tables; tests that change documents between listing and reading drive the calculation
// themselves.
class RiepilogoCategorieTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    AzzeraStatoRiepilogoCategorie();
    // The expected texts hang on these codes: 12 writes two decimals, as in "100,00", while 14
    // drops trailing zeros, as in "2", "0,25" or "40%", and rounds 60/215 to "27,907%".
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
    CodFormatoPerc = 14;
    SeparatoreMigliaia = 0;
    PrezziIvaCompresaOk = false;
    CostiIvaCompresaOk = false;
    PrefissoFinestre = QStringLiteral("Q - ");
    // The names are global, so every kind is emptied before two are defined. With only 1 and 2
    // named in kind 3, the row of category 7 has no column of its own and must fall into "Altri".
    for (auto& tipo : TabellaCategorie) tipo.fill(QString());
    EtichetteCategorie.fill(QString());
    // The first index is the kind of category, the second the category number stored in the row.
    // Kind 3 is the one the windows call "Categoria A"; kind 0 is matched with the customer's
    // category and kind 6 with the goods category.
    TabellaCategorie[3][1] = QStringLiteral("Ferro");
    TabellaCategorie[3][2] = QStringLiteral("Legno");
    CreaArchivioVuoto(test::DocArchivio());
  }

  // The fixture owns the list that Elenco() hands out, so tests must not free it themselves.
  void TearDown() override {
    LiberaLista(lista_);
    ArchivioDocTest::TearDown();
  }

  // Returns void because the ASSERT macros need it. A failed ASSERT leaves just this function, so
  // the caller has to look at HasFatalFailure(). The second check makes sure that saving kept the
  // number asked for, since the expected rows name documents by it.
  static void Salva(const Fattura& f) {
    Documento doc = DocumentoProva(f);
    ASSERT_TRUE(ScriviDocumento(doc, true, true));
    ASSERT_EQ(doc.Numero, f.numero);
  }

  void SalvaTutte(const std::vector<Fattura>& fatture) {
    for (const Fattura& f : fatture) {
      Salva(f);
      if (HasFatalFailure()) return;
    }
    // The last number used is written separately from the documents. It is taken from the count,
    // so a set of invoices must be numbered from 1 without gaps: three invoices give 3.
    Documento archivio = test::DocArchivio();
    archivio.Numero = int(fatture.size());
    ASSERT_TRUE(ScriviUltimoNumero(archivio));
  }

  // The documents of 2024 as the summary lists them.
  ElemElencoDoc* Elenco() {
    // The previous list is freed before a new one is loaded, so a pointer returned by an earlier
    // call is dead after this. Calcola() comes through here too: a test that holds on to a list
    // must not call it before it has finished with that list.
    LiberaLista(lista_);
    CaricaElencoDocumenti(TipoDocFattura, lista_, 1, 99999999, QStringLiteral("A"), true, false, 0,
                          2024, 2024, 0, 0, 0, 0, 0, 0, 0, 0, 99999999);
    return lista_;
  }

  // tipo is the first index of TabellaCategorie. valore picks what is added up: 0 amounts, 1
  // quantities, 2 packages, 3 weight. margini asks for the margin table instead.
  RiepilogoCategorie Calcola(int tipo, int valore, bool margini) {
    CalcoloRiepilogoCategorie c(TipoDocFattura, tipo, valore, margini);
    // Reading adds each document to c; totals and shares can be worked out only once all of them
    // are in, hence Concludi() last.
    LeggiDocumentiRiepilogoCategorie(Elenco(), c);
    return c.Concludi();
  }

  // Returns one whole row as texts, so a test compares it in one go. Cella() takes the column
  // first and the row second. Inside the fixture this name hides the struct Riga, which is why the
  // tests write their rows as plain braces.
  static QStringList Riga(const TabellaRiepCategorie& t, int riga) {
    QStringList celle;
    for (int k = 0; k < t.celle.Colonne(); ++k) celle << t.celle.Cella(k, riga);
    return celle;
  }

  ElemElencoDoc* lista_ = nullptr;
};

// Decodes as UTF-8, needed by titles such as "1° Totale". An empty literal gives an empty string,
// which compares equal to a cell never written.
QStringList L(std::initializer_list<const char*> celle) {
  QStringList r;
  for (const char* c : celle) r << QString::fromUtf8(c);
  return r;
}

// One calculation fills three tables from the same rows, so they can be checked against each
// other: documents, recipients across and recipients down all have to come to 215.
TEST_F(RiepilogoCategorieTest, ImportiPerDocumentoConAltriNotaDiCreditoTotaliEQuote) {
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  const RiepilogoCategorie r = Calcola(3, 0, false);
  EXPECT_EQ(r.caption, QStringLiteral("Riepilogo per \"Categoria A\" degli Importi"));
  const TabellaRiepCategorie& d = r.documenti;
  // The column positions used throughout: 0 to 3 lead, then one column for each named category (4
  // and 5), then "Altri" (6), "Sommano" (7) and "Imp.Doc." (8). Naming one more category shifts
  // the last three by one.
  EXPECT_EQ(Riga(d, 0), L({"N.", "N.Doc.", "Data Doc.", "Destinatario", "Ferro", "Legno", "Altri",
                           "Sommano", "Imp.Doc."}));
  // Rossi: 2 x 50 in "Ferro", 30 in "Legno", 20 (no category) + 5 (category 7) in "Altri".
  EXPECT_EQ(Riga(d, 1), L({"1", "FT1", "01/03/2024", "Ferramenta Rossi", "100,00", "30,00", "25,00",
                           "155,00", "155,00"}));
  // "Imp.Doc." adds the amount not subject to VAT.
  EXPECT_EQ(Riga(d, 2),
            L({"2", "FT2", "02/03/2024", "Vernici Bianchi", "", "100,00", "", "100,00", "110,00"}));
  // The credit note subtracts its rows and its amount.
  EXPECT_EQ(Riga(d, 3), L({"3", "FT3", "03/03/2024", "Ferramenta Rossi", "-40,00", "", "", "-40,00",
                           "-40,00"}));
  // An empty row parts the documents from the totals, so the totals stand at the number of
  // documents plus 2: row 5 for three documents, row 3 for one.
  EXPECT_EQ(Riga(d, 4), QStringList(9));
  // The credit note counts as negative here too: 100 - 40 = 60 in "Ferro", 30 + 100 = 130 in
  // "Legno", 25 in "Altri", together 215. "Imp.Doc." is not totalled.
  EXPECT_EQ(Riga(d, 5),
            L({"", "", "", "Totale Importi", "60,00", "130,00", "25,00", "215,00", ""}));
  // 60/215, 130/215 and 25/215 with three decimals: together 100 %.
  EXPECT_EQ(Riga(d, 6), L({"", "", "", "", "27,907%", "60,465%", "11,628%", "", ""}));
  // An index and not a count: row 6 is the row of the shares.
  EXPECT_EQ(d.ultimaRigaStampata, 6);

  // Across: one row per recipient, Rossi's two documents together.
  const TabellaRiepCategorie& o = r.orizzontale;
  EXPECT_EQ(Riga(o, 0), L({"N.", "Destinatario", "Ferro", "Legno", "Altri", "Sommano"}));
  // Documents 1 and 3 in one row: 100 - 40 = 60 in "Ferro", then 60 + 30 + 25 = 115.
  EXPECT_EQ(Riga(o, 1), L({"1", "Ferramenta Rossi", "60,00", "30,00", "25,00", "115,00"}));
  EXPECT_EQ(Riga(o, 2), L({"2", "Vernici Bianchi", "", "100,00", "", "100,00"}));
  EXPECT_EQ(Riga(o, 4), L({"", "Totale Importi", "60,00", "130,00", "25,00", "215,00"}));
  EXPECT_EQ(Riga(o, 5), L({"", "", "27,907%", "60,465%", "11,628%", ""}));
  EXPECT_EQ(o.ultimaRigaStampata, 5);

  // Down: a block per recipient whose total equals its "Sommano" across.
  const TabellaRiepCategorie& v = r.verticale;
  // Down, a category without an amount gets no row: Bianchi has "Legno" alone, while Rossi has all
  // three. Each block opens with the recipient and closes with its own total, and there is no
  // general total.
  const std::vector<QStringList> attese = {L({"N.", "Destinatario", "Categoria", "Sommano"}),
                                           L({"1", "Ferramenta Rossi", "", ""}),
                                           L({"", "", "Ferro", "60,00"}),
                                           L({"", "", "Legno", "30,00"}),
                                           L({"", "", "Altri", "25,00"}),
                                           L({"", "", "--- Totale Importi ---", "115,00"}),
                                           L({"2", "Vernici Bianchi", "", ""}),
                                           L({"", "", "Legno", "100,00"}),
                                           L({"", "", "--- Totale Importi ---", "100,00"})};
  for (std::size_t i = 0; i < attese.size(); ++i) EXPECT_EQ(Riga(v, int(i)), attese[i]) << i;
  // The rows compared end at 8; the last printed row is the one after the final block.
  EXPECT_EQ(v.ultimaRigaStampata, 9);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// The same three invoices are added up by other values and by another kind of category. Only the
// columns that change with the case are compared.
TEST_F(RiepilogoCategorieTest, QuantitaColliECategoriaDelCliente) {
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  struct Caso {
    const char* nome;
    int tipo, valore;
    QString caption;
    QStringList titoli;
    std::vector<QStringList> sommano;  // per document: category columns, "Altri", "Sommano"
  };
  // Kind 0 is matched with the category in the document's header (CodCli1), so a whole document
  // lands in one column. All 155 of Rossi's go under "Ferramenta", the rows without an article
  // category included.
  TabellaCategorie[0][1] = QStringLiteral("Ferramenta");
  TabellaCategorie[0][2] = QStringLiteral("Colorifici");
  // By hand for document 1: quantities 2, 1 and 1 + 1 = 2 make 5; packages 1 and 2 make 3, and the
  // 0 in "Altri" is written as an empty cell. The credit note turns its single piece and package
  // into -1.
  const Caso casi[] = {
      {"quantità per articolo",
       3,
       1,
       QStringLiteral("Riepilogo per \"Categoria A\" delle Quantità"),
       L({"Ferro", "Legno", "Altri", "Sommano"}),
       {L({"2", "1", "2", "5"}), L({"", "4", "", "4"}), L({"-1", "", "", "-1"})}},
      {"colli per articolo",
       3,
       2,
       QStringLiteral("Riepilogo per \"Categoria A\" del N. Colli"),
       L({"Ferro", "Legno", "Altri", "Sommano"}),
       {L({"1", "2", "", "3"}), L({"", "3", "", "3"}), L({"-1", "", "", "-1"})}},
      {"importi per cliente",
       0,
       0,
       QStringLiteral("Riepilogo per \"Categoria A\" degli Importi"),
       L({"Ferramenta", "Colorifici", "Altri", "Sommano"}),
       {L({"155,00", "", "", "155,00"}), L({"", "100,00", "", "100,00"}),
        L({"-40,00", "", "", "-40,00"})}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const RiepilogoCategorie r = Calcola(c.tipo, c.valore, false);
    EXPECT_EQ(r.caption, c.caption);
    // Four columns from index 4: both categories, "Altri" and "Sommano", leaving out the leading
    // columns and "Imp.Doc.".
    EXPECT_EQ(Riga(r.documenti, 0).mid(4, 4), c.titoli);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Riga(r.documenti, i + 1).mid(4, 4), c.sommano[i]) << i;
  }
}

// With prices that include VAT the row is brought back to its net value by its own rate: 122 /
// 1.22 = 100.
TEST_F(RiepilogoCategorieTest, PrezziIvaCompresaScorporatiDagliImporti) {
  PrezziIvaCompresaOk = true;
  SalvaTutte({{1, "Ferramenta Rossi", 0, 100, 0, false, {{1, 0, 1, 122, 0, 0}}}});
  if (HasFatalFailure()) return;
  const RiepilogoCategorie r = Calcola(3, 0, false);
  EXPECT_EQ(r.documenti.celle.Cella(4, 1), QStringLiteral("100,00"));
}

TEST_F(RiepilogoCategorieTest, PesoDagliArticoliENumeroConLaSerie) {
  // The articles registry: code and weight (field 48).
  test::RegistroProva articoli(AArticoli78, {{1, 10}, {3, 20}, {48, 6, 1, 14}});
  // The code has to equal the CodArt that DocumentoProva() writes in every row, or no weight would
  // be found for it.
  articoli.Aggiungi({{1, "ART"}, {3, "VITI"}, {48, "0,25"}});
  ArchivioArticoli = &articoli.a;
  // Two series for invoices: the number shows its series letter.
  NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 2;
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  const RiepilogoCategorie r = Calcola(3, 3, false);
  ArchivioArticoli = nullptr;
  EXPECT_EQ(r.caption, QStringLiteral("Riepilogo per \"Categoria A\" del Peso"));
  // Weight 0,25 x quantity: Rossi 2 in "Ferro", 1 in "Legno", 1 + 1 in "Altri"; the
  // document's amount is written with the value's format too.
  EXPECT_EQ(Riga(r.documenti, 1), L({"1", "FT1/A", "01/03/2024", "Ferramenta Rossi", "0,5", "0,25",
                                     "0,5", "1,25", "155"}));
  EXPECT_EQ(Riga(r.documenti, 3).mid(1, 1), L({"FT3/A"}));
  // The credit note's one piece weighs 0,25 and is subtracted.
  EXPECT_EQ(Riga(r.documenti, 3).mid(4, 4), L({"-0,25", "", "", "-0,25"}));
}

// The "(1)", "(2)" or "(3)" in a category's name assigns it to a margin group. "Varie" has no
// mark, so it gets no column and its cost is shown under "Altri".
TEST_F(RiepilogoCategorieTest, TabellaMarginiDifferenziati) {
  TabellaCategorie[3][1] = QStringLiteral("Materiali (1)");
  TabellaCategorie[3][2] = QStringLiteral("Lavorazioni (2)");
  TabellaCategorie[3][3] = QStringLiteral("Trasporto (3)");
  TabellaCategorie[3][4] = QStringLiteral("Varie");
  // Amount 1000; group-1 costs 400, group-2 costs 100, no group-3 costs; 7 of an unmarked
  // category go to "Altri".
  SalvaTutte({{1,
               "Ferramenta Rossi",
               0,
               1000,
               0,
               false,
               {{1, 0, 4, 0, 100, 0}, {2, 0, 1, 0, 100, 0}, {4, 0, 1, 0, 7, 0}}}});
  if (HasFatalFailure()) return;
  // The value asked for is 1, quantities, yet the cells expected are costs written as amounts:
  // with margins on, the table is built on quantity x cost whatever value is chosen.
  const RiepilogoCategorie r = Calcola(3, 1, true);
  EXPECT_TRUE(r.margini);
  EXPECT_EQ(r.caption, QStringLiteral("Tabella con Margine differenziato"));
  const TabellaRiepCategorie& d = r.documenti;
  // After the amount, each group has its category columns and then its total, its share of the
  // amount and the margin left. The number of columns therefore depends on how many names carry a
  // mark.
  EXPECT_EQ(Riga(d, 0),
            L({"N", "N.Doc", "Data", "Nome", "Importo", "Materiali (1)", "1° Totale", "1° Inc.%",
               "1° Margine", "Lavorazioni (2)", "2° Totale", "2° Inc.%", "2° Margine",
               "Trasporto (3)", "3° Totale", "3° Inc.%", "3° Margine", "Marg.%", "Altri"}));
  // The margin runs on from group to group: 4 x 100 = 400 is 40% of 1000 and leaves 600; 1 x 100
  // is 10% and leaves 500; group 3 has no costs, so its cells are empty but the margin of 500 is
  // carried through. 500 / 1000 gives 50%. The 7 in "Altri" is shown and not deducted.
  EXPECT_EQ(Riga(d, 1), L({"1", "FT1", "01/03/2024", "Ferramenta Rossi", "1.000,00", "400,00",
                           "400,00", "40%", "600,00", "100,00", "100,00", "10%", "500,00", "", "",
                           "", "500,00", "50%", "7,00"}));
  // Percentages cannot be added up, so their cells stay empty in the totals. The blank at the end
  // of "Totali " is part of the expected text.
  EXPECT_EQ(Riga(d, 3), L({"", "", "", "Totali ", "1.000,00", "400,00", "400,00", "", "600,00",
                           "100,00", "100,00", "", "500,00", "", "", "", "500,00", "", "7,00"}));
  EXPECT_EQ(d.ultimaRigaStampata, 3);
}

TEST_F(RiepilogoCategorieTest, DocumentiCancellatiONonAccessibiliNonDannoRighe) {
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  // Taken while all three documents are still there. The list then names documents that are gone
  // or closed to the user, and leaving them out is up to the reading.
  ElemElencoDoc* lista = Elenco();
  // Document 2 cleared after the list was taken; document 3 inserted by another user while
  // the user sees only his own documents.
  ASSERT_EQ(CancellaDocumentiIntervallo(TipoDocFattura, 2024, 0, 2, 2, false), std::vector<int>{2});
  porta().messaggi.clear();
  auto doc3 = LeggiDocumento(TipoDocFattura, 2024, 0, 3);
  ASSERT_TRUE(doc3);
  // Any number other than 5, the user activated below, makes this document someone else's.
  doc3->Testata.REC.NumUtenteIns5 = 4;
  ASSERT_TRUE(ScriviDocumento(*doc3, false, true));
  TabellaUtenti[5].Nome = QStringLiteral("LUCA");
  TabellaUtenti[5].AccessiParziali = QStringLiteral("DOC");
  TabellaUtenti[5].Attivo = true;
  // Switched on after document 3 has been rewritten, so the limit on user 5 is not yet in force
  // during that change.
  GestioneUtentiAttiva = true;
  NumUtenteAttivo = 5;
  NomeUtenteAttivo = QStringLiteral("LUCA");
  auto doc1 = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(doc1);
  // Document 1 has to belong to the active user, or the summary would be left with no row at all.
  doc1->Testata.REC.NumUtenteIns5 = 5;
  ASSERT_TRUE(ScriviDocumento(*doc1, false, true));

  // Driven by hand instead of through Calcola(), which would take a new list and lose the stale
  // entries this test is about.
  CalcoloRiepilogoCategorie c(TipoDocFattura, 3, 0, false);
  LeggiDocumentiRiepilogoCategorie(lista, c);
  const RiepilogoCategorie r = c.Concludi();
  EXPECT_EQ(Riga(r.documenti, 1).mid(0, 4), L({"1", "FT1", "01/03/2024", "Ferramenta Rossi"}));
  // The documents left out leave neither a gap nor a number behind: the empty row comes straight
  // after the first document and the totals follow in row 3.
  EXPECT_EQ(Riga(r.documenti, 2), QStringList(9));
  EXPECT_EQ(r.documenti.celle.Cella(3, 3), QStringLiteral("Totale Importi"));
  EXPECT_EQ(r.documenti.celle.Cella(7, 3), QStringLiteral("155,00"));
}

TEST_F(RiepilogoCategorieTest, SenzaCategorieDefiniteNessunRiepilogo) {
  // SetUp() has named two categories, so they are removed again to reach the case with none.
  for (auto& tipo : TabellaCategorie) tipo.fill(QString());
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  RiepilogoPerCategoria(TipoDocFattura, Elenco());
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Nessuna categoria risulta definita")});
  // The refusal comes before the choice window: no dialog was opened.
  EXPECT_TRUE(porta().gestoriChiamati.empty());
}

TEST_F(RiepilogoCategorieTest, LeFinestreComeLeUsaUnaPersona) {
  // A second kind with a name, so that the choice window has two entries to offer.
  TabellaCategorie[6][1] = QStringLiteral("Utensili");
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  StampaTabellareScelte = ConModoStampa(ConModoStampa(QString(), 42, false), 56, false);
  // The current row keeps its own colour; the marked row is looked at beside it.
  EvidenziaRigaAttivaOk = false;
  int scelte = 0;
  // Handlers are keyed by the window's name and run when that window opens, so they are all set
  // before RiepilogoPerCategoria() at the end. The static_cast relies on the key and the class
  // being the same.
  porta().gestori[QStringLiteral("TFormSc_Cat")] = [&](QDialog& d) {
    ++scelte;
    auto& f = static_cast<TFormSc_Cat&>(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Seleziona"));
    // The defined kinds in the order 6, 3: goods category first.
    EXPECT_EQ(f.RadioGroup_Vis->Voci(),
              (QStringList{QStringLiteral("Cat. Merceologica"), QStringLiteral("Categoria A")}));
    EXPECT_FALSE(f.RadioGroup_Cat->isVisibleTo(&d));
    // The margin box sets "Importi" and locks the value; unticked again, the value is free.
    f.RadioGroup1->ImpostaItemIndex(1);
    test::Clicca(d, QStringLiteral("CheckBox1"));
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    EXPECT_FALSE(f.RadioGroup1->isEnabled());
    test::Clicca(d, QStringLiteral("CheckBox1"));
    EXPECT_TRUE(f.RadioGroup1->isEnabled());
    // The second entry is kind 3. Position and kind differ, and both are checked after the windows
    // have closed.
    f.RadioGroup_Vis->Pulsante(1)->click();
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  QString stampato;
  int stampe = 0;
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&](QDialog& d) {
    ++stampe;
    // The text is copied while the preview is open, because the editor goes away with its window;
    // the checks on it are made later, in the summary's handler.
    stampato = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  porta().gestori[QStringLiteral("TFormRpCatM")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRpCatM&>(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Riepilogo per \"Categoria A\" degli Importi"));
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join(u'\n').toStdString();
    EXPECT_EQ(f.JvSg1_doc->Cella(4, 1), QStringLiteral("100,00"));
    EXPECT_EQ(f.JvSg1_doc->Cella(3, 5), QStringLiteral("Totale Importi"));
    // The grid has far more rows than the seven in use, so a test must not take rowCount() for the
    // end of the data.
    EXPECT_GE(f.JvSg1_doc->rowCount(), 101);
    EXPECT_EQ(f.JvSg2_DestOriz->Cella(5, 1), QStringLiteral("115,00"));
    // Colours: black leading columns, red "Altri", navy "Sommano", alternate value columns.
    EXPECT_EQ(f.JvSg1_doc->AspettoDi(3, 1).testo, QColor(0, 0, 0));
    EXPECT_EQ(f.JvSg1_doc->AspettoDi(6, 1).testo, QColor(0xFF, 0, 0));
    EXPECT_EQ(f.JvSg1_doc->AspettoDi(7, 1).testo, QColor(0, 0, 0x80));
    EXPECT_EQ(f.JvSg1_doc->AspettoDi(4, 1).testo, QColor(0, 0, 0xFF));
    EXPECT_EQ(f.JvSg1_doc->AspettoDi(5, 1).testo, QColor(0x80, 0, 0));
    EXPECT_TRUE(f.JvSg1_doc->AspettoDi(1, 1).neretto);
    EXPECT_FALSE(f.JvSg1_doc->AspettoDi(4, 1).neretto);

    // Sorting the documents on "Destinatario" keeps the totals below them.
    f.JvSg1_doc->setCurrentCell(1, 3);
    // Set from inside another handler, since sorting opens its own window. If the first button
    // leaves that window open, the second one closes it. The handler stays in place for the later
    // sort on the second page.
    porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& o) {
      test::Clicca(o, QStringLiteral("BitBtn1"));
      if (o.isVisible()) test::Clicca(o, QStringLiteral("BitBtn2"));
    };
    test::Clicca(d, QStringLiteral("Button_Ordina"));
    EXPECT_EQ(f.JvSg1_doc->Cella(3, 1), QStringLiteral("Ferramenta Rossi"));
    // Rossi has two documents, so in name order Bianchi moves from row 2 to row 3, while the
    // totals remain in row 5.
    EXPECT_EQ(f.JvSg1_doc->Cella(3, 3), QStringLiteral("Vernici Bianchi"));
    EXPECT_EQ(f.JvSg1_doc->Cella(3, 5), QStringLiteral("Totale Importi"));

    // Searching marks the cell found and its row.
    porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& s) {
      test::Scrivi(s, QStringLiteral("Edit1"), QStringLiteral("bianchi"));
      test::Clicca(s, QStringLiteral("BitBtn1"));
    };
    test::Clicca(d, QStringLiteral("Button_trov"));
    EXPECT_TRUE(f.Button_succ->isEnabled());
    // "bianchi" finds "Vernici Bianchi": part of the text is enough and case does not count. The
    // row is 3 because the table has just been sorted.
    EXPECT_EQ(CellaTrovata.riga, 3);
    EXPECT_EQ(CellaTrovata.colonna, 3);
    EXPECT_EQ(f.JvSg1_doc->AspettoDi(5, 3).sfondo, QColor(0xA6, 0xFF, 0xA6));
    test::Clicca(d, QStringLiteral("Button_succ"));
    // There is one match, so looking for the next one finds nothing and the button goes off.
    EXPECT_FALSE(f.Button_succ->isEnabled());

    // The document table printed as text, then the page across.
    test::Clicca(d, QStringLiteral("BitBtn2"));
    EXPECT_TRUE(stampato.contains(QStringLiteral("x Documenti"))) << stampato.toStdString();
    EXPECT_TRUE(stampato.contains(QStringLiteral("27,907%"))) << stampato.toStdString();
    f.PageControl1->setCurrentIndex(1);
    // Pagina() counts from 1, the tab index from 0.
    EXPECT_EQ(f.Pagina(), 2);
    // Sorting the recipients on "Legno" (numbers, largest first) leaves the totals below.
    f.JvSg2_DestOriz->setCurrentCell(1, 3);
    test::Clicca(d, QStringLiteral("Button_Ordina"));
    // 100 in "Legno" comes before Rossi's 30. Sorted as text from the smallest, "100,00" would
    // also come first, but here the order is by number, downwards.
    EXPECT_EQ(f.JvSg2_DestOriz->Cella(1, 1), QStringLiteral("Vernici Bianchi"));
    EXPECT_EQ(f.JvSg2_DestOriz->Cella(1, 2), QStringLiteral("Ferramenta Rossi"));
    EXPECT_EQ(f.JvSg2_DestOriz->Cella(1, 4), QStringLiteral("Totale Importi"));
    EXPECT_EQ(f.JvSg2_DestOriz->Cella(5, 4), QStringLiteral("215,00"));
    test::Clicca(d, QStringLiteral("BitBtn2"));
    EXPECT_TRUE(stampato.contains(QStringLiteral("x Destinatario in Orizzontale")));
    EXPECT_TRUE(stampato.contains(QStringLiteral("115,00")));
    f.PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(f.Button_Ordina->isHidden());
    test::Clicca(d, QStringLiteral("Button_OptCol"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  // Both windows run inside this call, so the counters and the remembered choices can be read as
  // soon as it returns.
  RiepilogoPerCategoria(TipoDocFattura, Elenco());
  EXPECT_EQ(scelte, 1);
  EXPECT_EQ(stampe, 2);
  // The choices outlive the windows in globals: kind 3 at position 1, since kind 6 is listed
  // first, and the format of the amounts, 12, because the value is "Importi".
  EXPECT_EQ(TipoCategoriaRiep, 3);
  EXPECT_EQ(PosizioneCategoriaRiep, 1);
  EXPECT_EQ(TipoValoreRiep, 0);
  EXPECT_FALSE(TabellaMarginiOk);
  EXPECT_EQ(CodFormatoRiepCategorie, 12);
  // A handler never called would mean that a window did not open and that its checks were skipped
  // unnoticed.
  EXPECT_TRUE(porta().NonUsati().isEmpty()) << porta().NonUsati().join(u'\n').toStdString();
}

TEST_F(RiepilogoCategorieTest, FinestraDeiMarginiSenzaSchede) {
  TabellaCategorie[3][1] = QStringLiteral("Materiali (1)");
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  // The choices are set directly in the globals and the summary window is opened by itself,
  // without the choice window.
  TipoCategoriaRiep = 3;
  TabellaMarginiOk = true;
  porta().gestori[QStringLiteral("TFormRpCatM")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRpCatM&>(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Q - Tabella con Margine differenziato"));
    EXPECT_FALSE(f.PageControl1->tabBar()->isVisibleTo(&d));
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    // Column 5 follows the four leading columns and "Importo", so the first marked category stands
    // there; row 0 holds the titles.
    EXPECT_EQ(f.JvSg1_doc->Cella(5, 0), QStringLiteral("Materiali (1)"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  MostraRiepilogoCategorie(TipoDocFattura, Elenco());
}

}  // namespace riepilogo_categoria_test
}  // namespace qo

// The bulk read of the listed documents: a damaged header read again whole from the mirror in
// its place, and books whose lock or files fail named to the user instead of left out silently.
namespace qo {
namespace riepilogo_categoria_test {

TEST_F(RiepilogoCategorieTest, TestataDanneggiataRilettaDallaCopiaNelSuoPosto) {
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  // The list must come from good headers: it still names document 2, and the damage is met only
  // when the documents are read.
  ElemElencoDoc* lista = Elenco();
  // Document 2's header on the main files overwritten after the list was taken.
  auto doc2 = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  ASSERT_TRUE(doc2);
  {
    QFile tst(NomeFileDoc(TipoDocFattura, 2024, 0, QStringLiteral("TST"), false));
    ASSERT_TRUE(tst.open(QIODevice::ReadWrite));
    // The header file is a run of records of fixed length, so the offset is record number x
    // length. The cast to 64 bits comes first, so that the product is not worked out in int.
    ASSERT_TRUE(tst.seek(qint64(doc2->Chiave.REC.NUMRECTEST) * DimRecTestataDoc));
    ASSERT_EQ(tst.write(QByteArray(DimRecTestataDoc, '\x5A')), DimRecTestataDoc);
  }
  CalcoloRiepilogoCategorie c(TipoDocFattura, 3, 0, false);
  LeggiDocumentiRiepilogoCategorie(lista, c);
  const RiepilogoCategorie r = c.Concludi();
  EXPECT_EQ(Riga(r.documenti, 1).mid(1, 3), L({"FT1", "01/03/2024", "Ferramenta Rossi"}));
  EXPECT_EQ(Riga(r.documenti, 2),
            L({"2", "FT2", "02/03/2024", "Vernici Bianchi", "", "100,00", "", "100,00", "110,00"}));
  EXPECT_EQ(Riga(r.documenti, 3).mid(1, 1), L({"FT3"}));
  // The total still includes document 2's 100; a document dropped without notice would leave 115.
  EXPECT_EQ(r.documenti.celle.Cella(7, 5), QStringLiteral("215,00"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

TEST_F(RiepilogoCategorieTest, LibroNonLeggibileOBloccatoVieneDetto) {
  SalvaTutte(kFatture);
  if (HasFatalFailure()) return;
  ElemElencoDoc* lista = Elenco();
  // The caller's current document (set only to check this) comes back whatever happens.
  AnnoDocAttivo = 2023;
  NumDocAttivo = 9;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Documento aperto");
  // Shared by the three runs below, all on the list taken at the start, so that what changes
  // between them is the state of the book.
  const auto calcola = [&] {
    // The calculation's type is read, not the current one.
    TipoDocAttivo = TipoDocOrdineCliente;
    CalcoloRiepilogoCategorie c(TipoDocFattura, 3, 0, false);
    LeggiDocumentiRiepilogoCategorie(lista, c);
    return c.Concludi();
  };

  // The header file cannot be opened.
  const QString tst = NomeFileDoc(TipoDocFattura, 2024, 0, QStringLiteral("TST"), false);
  const QString salvato = tst + QStringLiteral(".salvato");
  ASSERT_TRUE(QFile::rename(tst, salvato));
  // A directory under the file's own name makes opening fail, even for code that would create a
  // missing file.
  ASSERT_TRUE(QDir().mkdir(tst));
  RiepilogoCategorie r = calcola();
  // The file is put back before anything is checked, so a failed check does not leave the archive
  // broken for the runs that follow.
  ASSERT_TRUE(QDir().rmdir(tst));
  ASSERT_TRUE(QFile::rename(salvato, tst));
  EXPECT_EQ(r.documenti.celle.Cella(1, 1), QString());
  // One message for the whole book, not one for each of its three documents.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Archivio non leggibile, documenti non riepilogati: ")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QStringLiteral("bollettario A, anno 2024")));
  // The reading works through the globals of the current document, so after a failure too they
  // must hold the caller's values again.
  EXPECT_EQ(AnnoDocAttivo, 2023);
  EXPECT_EQ(NumDocAttivo, 9);
  EXPECT_EQ(TipoDocAttivo, TipoDocOrdineCliente);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Documento aperto"));

  // Another station writes in the book: this one answers no to "retry".
  porta().messaggi.clear();
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  const int slot = SlotMultiUtDoc(TipoDocFattura, 0, 2024);
  // The lock is taken under station number 3 and the number then goes back to 2, so to the summary
  // the book is held by somebody else.
  NumPostazione = 3;
  ASSERT_EQ(BloccaFileMultiUt(slot, false), 0);
  NumPostazione = 2;
  porta().Rispondi(2);
  r = calcola();
  // The lock belongs to station 3, so that number is taken on again to release it.
  NumPostazione = 3;
  SbloccaFileMultiUt(slot, false, false);
  NumPostazione = 2;
  EXPECT_EQ(r.documenti.celle.Cella(1, 1), QString());
  const QStringList testi = porta().testiMostrati();
  ASSERT_FALSE(testi.isEmpty());
  // Only the last message is checked, because the question about trying again is shown before it.
  EXPECT_TRUE(testi.last().contains(QStringLiteral("Archivio bloccato, documenti non riepilogati: ")))
      << testi.join(u'\n').toStdString();
  EXPECT_EQ(AnnoDocAttivo, 2023);
  EXPECT_EQ(NumDocAttivo, 9);
  // Free again, the book is summarised whole.
  porta().messaggi.clear();
  r = calcola();
  // The same list gives the full 215 again: neither failed run has left a lock or a state that
  // stops the next one.
  EXPECT_EQ(r.documenti.celle.Cella(7, 5), QStringLiteral("215,00"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  ModoRete = false;
}

}  // namespace riepilogo_categoria_test
}  // namespace qo
