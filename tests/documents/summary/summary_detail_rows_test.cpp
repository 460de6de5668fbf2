// The detail-row summary on a book of invoices saved through the store: one line per row with
// its prices, costs and margins, the filters on the documents and the rows, the grouping of
// equal articles, the subtotals per document, the "Margine e Ricarico" summary, the totals,
// hiding a line and the article list written by "Copia su". Expected values are worked out by
// hand from the rows below.

#include "document_summaries/summary_detail_rows.h"
#include "../store_test_support.h"
#include "../test_registries.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_detail_rows_window.h"
#include "document_summaries/summary_options.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/dialogs/input_window.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "summary_registries.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qo {
namespace {

// A row as it is entered: the price is before the discount, the discount is a percentage and the
// quantity is positive even in a credit note. An empty code makes a text row, and a cost of 0
// stands for no cost.
struct RigaDettaglioProva {
  const char* codice;
  const char* descrizione;
  double quantita, prezzo, sconto1, costo;
};

// The number does more than identify the document: the customer number and the goods destination
// are derived from it, so documents of one year need different numbers.
struct DocProva {
  int anno, numero, giorno, mese;
  const char* nome;
  bool notaCredito;
  std::vector<RigaDettaglioProva> righe;
};

// Three invoices of 2024. Net prices P, amounts, unit costs C and margins M by hand:
// doc 1: VITE-10 10 x 2,00 -10% = P 1,80, amount 18, C 1, M 0,80, cost 10, margin 8, 80%;
//        BULL-8 5 x 4, amount 20, C 3, M 1, cost 15, margin 5, 33,33%; a text row.
// doc 2: VITE-10 20 x 2, amount 40, cost 20, margin 20, 100%; XVITE-10B 1 x 3, no cost.
// doc 3 (credit note, quantities negated): BULL-8 -2 x 4, amount -8, cost -6, margin -2.
// Totals: quantity 34, amount 73, cost 39, margin 34.
const std::vector<DocProva>& Documenti() {
  // Built once and shared by reference among the tests; a test that needs other documents passes
  // its own list to Salva.
  static const std::vector<DocProva> d = {
      {2024,
       1,
       10,
       1,
       "Ferramenta Rossi Snc",
       false,
       {{"VITE-10", "Vite 10 mm", 10, 2, 10, 1},
        {"BULL-8", "Bullone 8", 5, 4, 0, 3},
        {"", "Consegna al piano", 0, 0, 0, 0}}},
      {2024,
       2,
       5,
       2,
       "Vernici Bianchi Srl",
       false,
       {{"VITE-10", "Vite 10 mm", 20, 2, 0, 1}, {"XVITE-10B", "Vite speciale", 1, 3, 0, 0}}},
      {2024, 3, 15, 6, "Idraulica Neri Spa", true, {{"BULL-8", "Bullone 8", 2, 4, 0, 3}}},
  };
  return d;
}

// Builds the document in memory only; Salva writes it. Document 2, for example, gets customer 102
// and the destination "Magazzino 2", which the tests look for in the grid.
Documento DocumentoDa(int tipo, const DocProva& p) {
  Documento doc;
  doc.Tipo = tipo;
  doc.Anno = p.anno;
  doc.Numero = p.numero;
  doc.Chiave = ChiaveDocAzzerata();
  // The key and the header carry the same customer number, 100 plus the document number; change
  // both together.
  doc.Chiave.REC.NOMECLIFATT = 100 + p.numero;
  doc.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = QStringLiteral("Fattura");
  t.NOMECLIFATT = 100 + p.numero;
  t.NUM_FATT = p.numero;
  t.ALFN_FATT2 = QString::number(p.numero);
  t.DGG = static_cast<std::uint16_t>(p.giorno);
  t.DMM = static_cast<std::uint16_t>(p.mese);
  t.DAA = static_cast<std::uint16_t>(p.anno);
  t.DestFattNom1 = QString::fromUtf8(p.nome);
  t.DestMercNom = QStringLiteral("Magazzino %1").arg(p.numero);
  // Only the flag is set and the row quantities stay as given. Document 3 is written with quantity
  // 2 and must be listed with -2.
  t.NotaCreditoOk = p.notaCredito;
  for (const RigaDettaglioProva& r : p.righe) {
    Rec_DettFatt2v riga;
    riga.CodArt = QString::fromUtf8(r.codice);
    riga.DSCR = QString::fromUtf8(r.descrizione);
    riga.QTA1 = r.quantita;
    riga.PRZ = r.prezzo;
    riga.SC1 = r.sconto1;
    riga.CstUlt = r.costo;
    // VAT 22 and the unit "pz" differ from the article registry used further down (10 and "KG"),
    // so a test can tell whether a value came from the row or from the article.
    riga.IVA3 = 22;
    riga.UM3 = QStringLiteral("pz");
    // Rows are appended, so their order here is the order the tests expect in the grid.
    doc.Righe.Accoda(riga);
  }
  return doc;
}

// Holds the path the tests follow: Salva writes documents and sets the type, Lista collects them,
// Costruisci fills the grid and computes the totals. The type, the list, the grid and the last
// warnings are shared, so Salva must come before Dati and Costruisci, which read the type it left.
class RiepilogoDettaglioTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    AnnoAttivo = 2024;
    // Prices and costs are taken without VAT; with either flag on, the amounts worked out by hand
    // would no longer apply.
    PrezziIvaCompresaOk = false;
    CostiIvaCompresaOk = false;
    test::CreaRegistriRiepilogo();
    // A failed ASSERT in a helper leaves only that helper, so the failure has to be checked here
    // before documents are written on a setup that is not complete.
    if (HasFatalFailure()) return;
    Salva(1, Documenti());
    // A message shown while saving means the documents may not be stored as planned, so the test
    // stops here rather than failing later on odd figures.
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  // Undoes the setup in reverse: the list and the summary registries go before the base fixture's
  // archives.
  void TearDown() override {
    LiberaLista(lista_);
    test::LiberaRegistriRiepilogo();
    ArchivioDocTest::TearDown();
  }

  // Stores the documents as documents of the type; the type is then the one listed.
  void Salva(int tipo, const std::vector<DocProva>& documenti) {
    // Dati and Lista follow this type from now on: after a call with type 5 they describe and list
    // purchase invoices, although the sales invoices of the setup are still stored.
    tipo_ = tipo;
    std::vector<int> anni;
    for (const DocProva& p : documenti) {
      // The empty archive is created when a year first comes up, before its first document is
      // written; later documents of that year go into the same archive. Years not in this call are
      // left alone, so adding 2023 keeps the 2024 invoices.
      if (std::find(anni.begin(), anni.end(), p.anno) == anni.end()) {
        anni.push_back(p.anno);
        Documento archivio = test::DocArchivio(tipo);
        archivio.Anno = p.anno;
        CreaArchivioVuoto(archivio);
      }
      Documento doc = DocumentoDa(tipo, p);
      ASSERT_TRUE(ScriviDocumento(doc, true, true));
    }
  }

  // The list of the documents of the type stored last, as the summary run collects it
  // (without the credit-note flags: the summary reads them from the headers).
  ElemElencoDoc* Lista(int annoDa = 2024, int annoA = 2024) {
    // The old list is released first, so a pointer from an earlier call is no longer valid.
    // Costruisci comes through here too, which means that entries added or marks written by hand
    // do not survive it.
    LiberaLista(lista_);
    CaricaElencoDocumenti(tipo_, lista_, 1, NessunLimiteRiepilogo, QStringLiteral("A"), true, false,
                          0, annoDa, annoA, 0, 0, 0, 0, 0, 0, 0, 0, NessunLimiteRiepilogo);
    return lista_;
  }

  DatiRiepDett Dati() const {
    DatiRiepDett d;
    d.Bollettari = QStringLiteral("A");
    d.AnnoDa = d.AnnoA = 2024;
    d.Tipo = tipo_;  // the type the fixture stored and listed
    // Both values are derived from the type, so it must be set first. Costs are visible for type 1
    // and not for type 5.
    d.CostiVisibili = CostiVisibiliDettaglio(d.Tipo);
    d.Vendita = DocDiVendita(d.Tipo);
    return d;
  }

  // Builds the grid and its totals.
  TotaliRiepDett Costruisci(const DatiRiepDett& d) {
    // The order matters: the column count depends on the options (45 with costs, 16 for a
    // purchase), the headings fill row 0 of those columns, and the rows follow. The totals come
    // last because they are computed from the grid.
    griglia_.setColumnCount(d.Colonne());
    griglia_.Modello().ImpostaRiga(0, IntestazioniDettaglio(d));
    avvisi_ = CaricaRiepilogoDettaglio(griglia_, Lista(d.AnnoDa, d.AnnoA), d);
    return CalcolaTotaliDettaglio(griglia_, d);
  }

  QString C(int colonna, int riga) const { return griglia_.Cella(colonna, riga); }
  // The number in a cell (marks left out).
  double N(int colonna, int riga) const {
    QString t = C(colonna, riga);
    return Numero(t);
  }
  // An Italian number text read here (thousands "." dropped, decimal comma); marks, blanks
  // and "%" left out; empty reads 0.
  static double Numero(QString t) {
    // The thousands dots must go before the comma becomes a dot, or the decimal point would be
    // removed too: "* 1.234,50" becomes "1234,50" and then 1234.50.
    t.remove(u'*');
    t.remove(u'%');
    t.remove(u'.');
    t.replace(u',', u'.');
    t = t.trimmed();
    // A blank cell and a zero both read as 0, so tests that care about the difference compare the
    // text with C instead.
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    EXPECT_TRUE(ok) << t.toStdString();
    return v;
  }
  // The number at the end of a label.
  static double NumeroEtichetta(const QString& testo) { return Numero(testo.section(u' ', -1)); }
  // Starts at row 1, below the headings, and keeps text rows as empty strings, so a position in
  // the list matches a grid row.
  QStringList Codici() const {
    QStringList codici;
    for (int r = 1; r <= UltimaRigaDettaglio(griglia_); ++r) codici << C(ColDett::Codice, r);
    return codici;
  }

  platform::Griglia griglia_{nullptr, "JvSg", ColonneDettaglioCosti, RigheMinimeDettaglio, 1, 1};
  // Owned by the fixture: Lista releases it before each reload and TearDown at the end. A test
  // that relinks the list must store the new head here.
  ElemElencoDoc* lista_ = nullptr;
  int tipo_ = 1;  // the type Salva stored last: the one listed
  QStringList avvisi_;
};

TEST_F(RiepilogoDettaglioTest, UnaRigaPerRigaDiDocumentoConPrezziCostiEMargini) {
  const DatiRiepDett d = Dati();
  ASSERT_TRUE(d.CostiVisibili);
  const TotaliRiepDett t = Costruisci(d);
  EXPECT_TRUE(avvisi_.isEmpty()) << avvisi_.join(u'\n').toStdString();
  EXPECT_EQ(griglia_.columnCount(), 45);
  // One heading row and a hundred numbered rows, though only six are filled; the end of the data
  // comes from UltimaRigaDettaglio, not from the row count.
  EXPECT_EQ(griglia_.rowCount(), 101);
  EXPECT_EQ(C(0, 100), QStringLiteral("100"));
  ASSERT_EQ(UltimaRigaDettaglio(griglia_), 6);
  EXPECT_EQ(Codici(), (QStringList{"VITE-10", "BULL-8", "", "VITE-10", "XVITE-10B", "BULL-8"}));
  // An ungrouped line: "*" + number, marked cells start with a blank.
  EXPECT_EQ(C(ColDett::Numero, 1), QStringLiteral("*1"));
  EXPECT_EQ(C(ColDett::Data, 1), QStringLiteral(" 10/01/2024"));
  EXPECT_TRUE(C(ColDett::Doc, 1).startsWith(u' '));
  EXPECT_TRUE(C(ColDett::Doc, 1).endsWith(QStringLiteral("1/A")));
  EXPECT_EQ(C(ColDett::Nome, 4), QStringLiteral(" Vernici Bianchi Srl"));
  EXPECT_EQ(C(ColDett::DestNome, 4), QStringLiteral(" Magazzino 2"));
  EXPECT_EQ(C(ColDett::Unita, 1), QStringLiteral("pz"));
  EXPECT_EQ(C(ColDett::Sconti, 1), QStringLiteral(" 10"));
  // Net price, amount, unit cost and margin, totals and mark-up of the first line.
  EXPECT_DOUBLE_EQ(N(ColDett::Quantita, 1), 10);
  EXPECT_DOUBLE_EQ(N(ColDett::Prezzo, 1), 1.8);
  EXPECT_DOUBLE_EQ(N(ColDett::Importo, 1), 18);
  EXPECT_DOUBLE_EQ(N(ColDett::CostoUn, 1), 1);
  EXPECT_DOUBLE_EQ(N(ColDett::MargineUn, 1), 0.8);
  EXPECT_DOUBLE_EQ(N(ColDett::CostoTot, 1), 10);
  EXPECT_DOUBLE_EQ(N(ColDett::MargineTot, 1), 8);
  // The mark-up is the margin over the cost, 8 / 10 = 80%. Over the amount it would be 8 / 18,
  // about 44%.
  EXPECT_DOUBLE_EQ(N(ColDett::Ricarico, 1), 80);
  EXPECT_TRUE(C(ColDett::Ricarico, 1).endsWith(u'%'));
  EXPECT_NEAR(N(ColDett::Ricarico, 2), 33.33, 0.01);
  // Zero is written empty: the text row and the row without cost.
  EXPECT_EQ(C(ColDett::Quantita, 3), QString());
  EXPECT_EQ(C(ColDett::Importo, 3), QString());
  EXPECT_EQ(C(ColDett::CostoUn, 5), QString());
  EXPECT_EQ(C(ColDett::Ricarico, 5), QString());
  // The credit note's quantity is negated.
  EXPECT_DOUBLE_EQ(N(ColDett::Quantita, 6), -2);
  EXPECT_DOUBLE_EQ(N(ColDett::Importo, 6), -8);
  // Totals.
  EXPECT_TRUE(t.TotQta.startsWith(QStringLiteral("Totale quantità ")));
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.TotQta), 34);
  EXPECT_TRUE(t.TotImp.startsWith(QStringLiteral("Totale Importo  ")));
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.TotImp), 73);
  EXPECT_TRUE(t.PrzMed.startsWith(QStringLiteral("Prezzo Medio    ")));
  // Total amount over total quantity, 73 / 34 = 2,147, not the mean of the row prices. A tolerance
  // is needed because the label is rounded.
  EXPECT_NEAR(NumeroEtichetta(t.PrzMed), 73.0 / 34.0, 0.01);
  ASSERT_TRUE(t.CostiMostrati);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.CstTot), 39);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.MrgTot), 34);
  // Again worked out on the totals, 34 x 100 / 39 = 87,18%, and not as a mean of the row
  // percentages.
  EXPECT_NEAR(NumeroEtichetta(t.RicMed), 34.0 * 100 / 39, 0.01);
  EXPECT_TRUE(t.RicMed.endsWith(u'%'));
  // The weight needs the additional fields and the note needs grouped rows; this run has neither,
  // so both labels are empty.
  EXPECT_EQ(t.Peso, QString());
  EXPECT_EQ(t.Info, QString());
  // The caller's current document (the fixture's) is left as it was.
  EXPECT_EQ(TipoDocAttivo, 1);
  EXPECT_EQ(RigheDocAttivo, nullptr);
}

TEST_F(RiepilogoDettaglioTest, GliArticoliUgualiRaggruppatiSonoSegnati) {
  DatiRiepDett d = Dati();
  // Rows are joined by article code across documents, each group standing where its first row was.
  // Six rows become four.
  d.Opzioni.RaggruppaArticoliOk = true;
  const TotaliRiepDett t = Costruisci(d);
  // VITE-10 of docs 1 and 2 (10 + 20, amount 18 + 40), BULL-8 of docs 1 and 3 (5 - 2 at 4),
  // the text row, XVITE-10B alone.
  ASSERT_EQ(Codici(), (QStringList{"VITE-10", "BULL-8", "", "XVITE-10B"}));
  EXPECT_EQ(C(ColDett::Numero, 1), QStringLiteral("N.1"));
  // The date is that of the first document in the group, and the asterisk tells that other
  // documents are behind it. XVITE-10B has no companion and keeps the plain blank.
  EXPECT_EQ(C(ColDett::Data, 1), QStringLiteral("* 10/01/2024"));
  EXPECT_EQ(C(ColDett::Data, 4), QStringLiteral(" 05/02/2024"));
  EXPECT_DOUBLE_EQ(N(ColDett::Quantita, 1), 30);
  EXPECT_NEAR(N(ColDett::Importo, 1), 58, 0.02);
  // The credit note is subtracted inside the group: 5 - 2 = 3 pieces at 4, amount 12.
  EXPECT_DOUBLE_EQ(N(ColDett::Quantita, 2), 3);
  EXPECT_DOUBLE_EQ(N(ColDett::Importo, 2), 12);
  EXPECT_EQ(
      t.Info,
      QStringLiteral("* Rappresentano i Dati raggruppati e possono risultare poco significativi"));
  // Grouping hides the cost totals even for a type whose costs are visible.
  EXPECT_FALSE(t.CostiMostrati);
  // One letter per column from column 0, "S" for ticked. With grouping only columns 4 to 6 of
  // these eight start ticked; without it columns 2 to 7 do.
  EXPECT_EQ(SpunteInizialiDettaglio(d).left(8), QStringLiteral("NNNNSSSN"));

  // Only the meaningful columns: the marked cells stay empty and the note goes.
  d.Opzioni.SoloColonneSignificative = true;
  const TotaliRiepDett s = Costruisci(d);
  EXPECT_EQ(C(ColDett::Data, 1), QString());
  EXPECT_EQ(C(ColDett::Nome, 1), QString());
  EXPECT_EQ(C(ColDett::Codice, 1), QStringLiteral("VITE-10"));
  EXPECT_EQ(s.Info, QString());
}

TEST_F(RiepilogoDettaglioTest, UnDocumentoDiAcquistoHaSediciColonneESenzaCosti) {
  // Adds a purchase beside the stored sales and moves the fixture to type 5; that a single code is
  // listed shows that the sales are not mixed in.
  Salva(5, {{2024, 1, 3, 3, "Grossista Blu", false, {{"VITE-10", "Vite 10 mm", 100, 1, 0, 0}}}});
  const DatiRiepDett d = Dati();
  EXPECT_FALSE(d.CostiVisibili);
  const TotaliRiepDett t = Costruisci(d);
  EXPECT_EQ(griglia_.columnCount(), 16);
  EXPECT_EQ(Codici(), QStringList{"VITE-10"});
  EXPECT_EQ(C(ColDett::CostoUn, 1), QString());
  EXPECT_FALSE(t.CostiMostrati);
  // What is a price in a sale is a cost in a purchase, so the label changes while the sum stays
  // the same: 100 / 100 = 1.
  EXPECT_TRUE(t.PrzMed.startsWith(QStringLiteral("Costo  Medio    ")));
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.PrzMed), 1);
  EXPECT_EQ(t.CstTot, QStringLiteral(" - "));
}

TEST_F(RiepilogoDettaglioTest, IFiltriSulleRigheTengonoQuelleCheDicono) {
  struct Caso {
    const char* nome;
    std::function<void(OpzioniRiepilogo&)> imposta;
    QStringList codici;
  };
  // An expected list holding one empty string means that the text row alone is kept; an empty list
  // means that no row is.
  const Caso casi[] = {
      {"importo uguale a zero", [](OpzioniRiepilogo& o) { o.FiltroImportoDettaglio = 2; }, {""}},
      {"importo diverso da zero",
       [](OpzioniRiepilogo& o) { o.FiltroImportoDettaglio = 1; },
       {"VITE-10", "BULL-8", "VITE-10", "XVITE-10B", "BULL-8"}},
      {"codice inizia",
       [](OpzioniRiepilogo& o) {
         o.FiltroDettCodiceOk = true;
         o.FiltroDettCodice = QStringLiteral("VITE");
         o.FiltroDettCodiceInizia = true;
       },
       {"VITE-10", "VITE-10"}},
      {"codice contiene",
       [](OpzioniRiepilogo& o) {
         o.FiltroDettCodiceOk = true;
         o.FiltroDettCodice = QStringLiteral("VITE");
         o.FiltroDettCodiceContiene = true;
       },
       {"VITE-10", "VITE-10", "XVITE-10B"}},
      {"codice uguale",
       [](OpzioniRiepilogo& o) {
         // With neither "begins" nor "contains" set, the whole code has to match, and no row has
         // exactly "VITE".
         o.FiltroDettCodiceOk = true;
         o.FiltroDettCodice = QStringLiteral("VITE");
       },
       {}},
      {"descrizione contiene (minuscole nella riga)",
       [](OpzioniRiepilogo& o) {
         // The search text is in capitals and the row says "Bullone 8", so the match holds only if
         // the row's text is raised to capitals first.
         o.FiltroDettDescrOk = true;
         o.FiltroDettDescrizione = QStringLiteral("BULLONE");
         o.FiltroDettDescrContiene = true;
       },
       {"BULL-8", "BULL-8"}},
      {"intestatario inizia",
       [](OpzioniRiepilogo& o) {
         // This filter looks at the document's holder, so it keeps or drops all the rows of a
         // document together: both rows of document 2 stay.
         o.FiltroDettDestOk = true;
         o.FiltroDettDestinatario = QStringLiteral("VERNICI");
         o.FiltroDettDestInizia = true;
       },
       {"VITE-10", "XVITE-10B"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    DatiRiepDett d = Dati();
    c.imposta(d.Opzioni);
    Costruisci(d);
    EXPECT_EQ(Codici(), c.codici);
  }
}

TEST_F(RiepilogoDettaglioTest, IFiltriSulleTestateMettonoDaParteIDocumenti) {
  DatiRiepDett d = Dati();
  // Value 2 leaves the credit notes out and value 1 keeps nothing else; the value left by Dati
  // lists both kinds.
  d.NoteCredito = 2;
  Costruisci(d);
  EXPECT_EQ(Codici(), (QStringList{"VITE-10", "BULL-8", "", "VITE-10", "XVITE-10B"}));
  // Loading writes on the list itself: a document set aside gets the limit value in both record
  // fields. The walk uses the list as it stands, because calling Lista again would rebuild it and
  // lose those marks.
  for (const ElemElencoDoc* e = lista_; e != nullptr; e = e->Succ) {
    SCOPED_TRACE(e->NumDoc);
    EXPECT_EQ(e->RecTestata == NessunLimiteRiepilogo, e->NumDoc == 3);
    EXPECT_EQ(e->RecDettaglio == NessunLimiteRiepilogo, e->NumDoc == 3);
  }
  d.NoteCredito = 1;
  Costruisci(d);
  EXPECT_EQ(Codici(), QStringList{"BULL-8"});
  // Starting again from Dati drops the credit-note filter, so the search text is tested alone. It
  // matches "Ferramenta Rossi Snc" in spite of the capitals.
  d = Dati();
  d.TestoRicerca = QStringLiteral("ROSSI");
  Costruisci(d);
  EXPECT_EQ(Codici(), (QStringList{"VITE-10", "BULL-8", ""}));
}

TEST_F(RiepilogoDettaglioTest, LaSommaPerDocumentoSegueOgniDocumentoENonEntraNeiTotali) {
  DatiRiepDett d = Dati();
  d.Opzioni.SommaPerDocumentoOk = true;
  const TotaliRiepDett t = Costruisci(d);
  // Six rows plus one subtotal for each of the three documents, placed after its rows: at 4, 7 and
  // 9.
  ASSERT_EQ(UltimaRigaDettaglio(griglia_), 9);
  EXPECT_EQ(C(ColDett::Descrizione, 4), QStringLiteral("Sommano (doc 1)"));
  // Document 1: amount 18 + 20 = 38, cost 10 + 15 = 25, margin 13, and mark-up 13 / 25 = 52%. The
  // text row adds nothing.
  EXPECT_DOUBLE_EQ(N(ColDett::Importo, 4), 38);
  EXPECT_DOUBLE_EQ(N(ColDett::CostoTot, 4), 25);
  EXPECT_DOUBLE_EQ(N(ColDett::MargineTot, 4), 13);
  EXPECT_DOUBLE_EQ(N(ColDett::Ricarico, 4), 52);
  EXPECT_EQ(C(ColDett::Descrizione, 7), QStringLiteral("Sommano (doc 2)"));
  EXPECT_DOUBLE_EQ(N(ColDett::Importo, 7), 43);
  EXPECT_EQ(C(ColDett::Descrizione, 9), QStringLiteral("Sommano (doc 3)"));
  EXPECT_DOUBLE_EQ(N(ColDett::Importo, 9), -8);
  EXPECT_TRUE(RigaSubtotaleDettaglio(griglia_, 9));
  // The same totals as without subtotals: counting those rows too would double the amount to 146.
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.TotQta), 34);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.TotImp), 73);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.CstTot), 39);

  // Never while grouping.
  d.Opzioni.RaggruppaArticoliOk = true;
  // The subtotal option is still on, so this shows that grouping wins when both are set: a grouped
  // row may belong to several documents.
  Costruisci(d);
  for (int r = 1; r <= UltimaRigaDettaglio(griglia_); ++r)
    EXPECT_FALSE(RigaSubtotaleDettaglio(griglia_, r)) << r;
}

TEST_F(RiepilogoDettaglioTest, MargineERicaricoTieneUnaRigaPerDocumento) {
  // Invoice 1 of 2023 has the number of invoice 1 of 2024: it keeps a line of its own.
  Salva(1,
        {{2023, 1, 20, 12, "Ferramenta Rossi Snc", false, {{"BULL-8", "Bullone 8", 1, 10, 0, 4}}}});
  // The setup's 2024 invoices are still stored, so widening the range to 2023 lists four
  // documents, two of them with number 1.
  DatiRiepDett d = Dati();
  d.AnnoDa = 2023;
  d.Opzioni.RiepMargineOk = true;
  const TotaliRiepDett t = Costruisci(d);
  ASSERT_EQ(UltimaRigaDettaglio(griglia_), 4);
  // Columns that mean nothing for a whole document lose their heading but stay in the grid, so the
  // column positions do not change.
  for (int c : {4, 5, 6, 8, 10, 11, 12, 19, 37}) EXPECT_EQ(C(c, 0), QString()) << c;
  EXPECT_EQ(C(ColDett::Importo, 0), QStringLiteral("Importo"));
  // The years in their order, the documents of a year by number.
  struct Atteso {
    const char* data;
    double importo, costo, margine, ricarico;
  };
  // Worked out per document: in 2023, 10 - 4 = 6 and 6 / 4 = 150%; document 2 has 43 - 20 = 23 and
  // 23 / 20 = 115%. For the credit note both margin and cost are negative, so -2 / -6 gives a
  // positive 33,33%.
  const Atteso attesi[] = {{" 20/12/2023", 10, 4, 6, 150},
                           {" 10/01/2024", 38, 25, 13, 52},
                           {" 05/02/2024", 43, 20, 23, 115},
                           {" 15/06/2024", -8, -6, -2, 33.33}};
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE(r);
    const Atteso& a = attesi[r - 1];
    EXPECT_EQ(C(ColDett::Data, r), QString::fromLatin1(a.data));
    EXPECT_DOUBLE_EQ(N(ColDett::Importo, r), a.importo);
    EXPECT_DOUBLE_EQ(N(ColDett::CostoTot, r), a.costo);
    EXPECT_DOUBLE_EQ(N(ColDett::MargineTot, r), a.margine);
    EXPECT_NEAR(N(ColDett::Ricarico, r), a.ricarico, 0.01);
    EXPECT_EQ(C(ColDett::Codice, r), QString());
    EXPECT_EQ(C(ColDett::Quantita, r), QString());
    EXPECT_EQ(C(ColDett::CostoUn, r), QString());
  }
  EXPECT_EQ(C(ColDett::Numero, 5), QString());
  EXPECT_EQ(t.TotQta, QString());
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.TotImp), 83);
  // There is no quantity to divide by in this view, so the average is per document: 10 + 38 + 43 -
  // 8 = 83, over 4 lines, 20,75.
  EXPECT_NEAR(NumeroEtichetta(t.PrzMed), 83.0 / 4, 0.01);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.CstTot), 43);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.MrgTot), 40);
}

TEST_F(RiepilogoDettaglioTest, UnArchivioNonLeggibileEDettoEGliAltriSonoElencati) {
  Lista();
  // Adds an entry for 2022, a year for which no archive was created. The loader is then called
  // directly, because Costruisci would collect the list again and lose this entry.
  AggiungiElemElenco(lista_, 2022, 0, 7, 7, true, 0);
  const DatiRiepDett base = Dati();
  DatiRiepDett d = base;
  d.AnnoDa = 2022;
  const QStringList avvisi = CaricaRiepilogoDettaglio(griglia_, lista_, d);
  ASSERT_EQ(avvisi.size(), 1);
  EXPECT_TRUE(avvisi[0].startsWith(QStringLiteral("Archivio non leggibile, righe non elencate: ")));
  EXPECT_TRUE(avvisi[0].endsWith(QStringLiteral("bollettario A, anno 2022")));
  // The unreadable year costs one warning and no rows: the six of 2024 are all there.
  EXPECT_EQ(UltimaRigaDettaglio(griglia_), 6);
}

TEST_F(RiepilogoDettaglioTest, NascondereUnaRigaLaToglieDaiTotali) {
  const DatiRiepDett d = Dati();
  Costruisci(d);
  NascondiRigaDettaglio(griglia_, 2);
  EXPECT_EQ(Codici(), (QStringList{"VITE-10", "", "VITE-10", "XVITE-10B", "BULL-8"}));
  // The rows below move up and are numbered again, so row 2 shows 2 and no gap is left.
  EXPECT_EQ(C(ColDett::Progr, 2), QStringLiteral("2"));
  const TotaliRiepDett t = CalcolaTotaliDettaglio(griglia_, d);
  // Without the hidden BULL-8 row: 34 - 5 = 29 pieces, 73 - 20 = 53 and cost 39 - 15 = 24. The
  // totals change only once they are computed again from the grid.
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.TotQta), 29);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.TotImp), 53);
  EXPECT_DOUBLE_EQ(NumeroEtichetta(t.CstTot), 24);
}

TEST_F(RiepilogoDettaglioTest, LaFinestraMostraITotaliESalvaLaListaArticoli) {
  // The options are global; resetting them keeps choices left by another test from changing the
  // rows or columns of this window.
  OpzioniRiep = OpzioniRiepilogo();
  const QString file = DirProgramma + QStringLiteral("/lista.Laa");
  // The file name is queued before the window opens, since "Copia su" asks for it while the
  // window's script is running.
  porta().fileScelti.push_back(file);
  // If the window never opened, the checks in its script would be skipped without a failure; this
  // flag, tested after the call, brings that out.
  bool vista = false;
  porta().gestori[QStringLiteral("FormRiepDett")] = [&](QDialog& f) {
    vista = true;
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Riepilogo Dettaglio Documenti")));
    EXPECT_EQ(test::DifettiAdattamento(f), QStringList())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    auto* g = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Cella(ColDett::Codice, 1), QStringLiteral("VITE-10"));
    EXPECT_EQ(g->currentRow(), 1);
    const auto etichetta = [&f](const char* nome) {
      return test::Controllo<QLabel>(f, QString::fromLatin1(nome));
    };
    EXPECT_DOUBLE_EQ(NumeroEtichetta(etichetta("Label2_TotImp")->text()), 73);
    EXPECT_FALSE(etichetta("Label4_CstTot")->isHidden());
    EXPECT_EQ(etichetta("Label7_Peso")->text(), QString());
    // The print list: columns 2..7 checked at first.
    auto* lista = test::Controllo<QListWidget>(f, QStringLiteral("CheckListBox1"));
    ASSERT_EQ(lista->count(), 45);
    EXPECT_EQ(lista->item(6)->text(), QStringLiteral("Q.tà"));
    EXPECT_EQ(lista->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(lista->item(8)->checkState(), Qt::Unchecked);
    // Hiding the current line recomputes the labels.
    g->setCurrentCell(2, 1);
    test::Clicca(f, QStringLiteral("BitBtn_Nascondi"));
    EXPECT_DOUBLE_EQ(NumeroEtichetta(etichetta("Label2_TotImp")->text()), 53);
    test::Clicca(f, QStringLiteral("BitBtn_CopiaSu"));
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  ElemElencoDoc* elenco = Lista();
  ApriRiepilogoDettaglio(TipoDocFattura, elenco, QString(), QStringLiteral("A"), 2024, 2024, 0, 0,
                         0, 0, 0, 0);
  EXPECT_TRUE(vista);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  // Closing the window leaves the print ticks in this global setting: columns 2 to 7 of the first
  // eight.
  EXPECT_EQ(ColonneRiepDettaglio.left(8), QStringLiteral("NNSSSSSS"));
  // The article list: one row per line with a code, the line hidden left out; no article
  // in the registry, so the default VAT.
  RigheDocumento righe;
  ASSERT_TRUE(CaricaRigheDaFile(righe, file));
  std::vector<std::tuple<QString, double, double>> lette;
  for (const ARTC& r : righe) lette.emplace_back(r.REC.CodArt, r.REC.QTA1, r.REC.PRZ);
  // The prices are the net ones of the grid, 1,8 and not 2. The hidden BULL-8 row and the text row
  // are missing, and the credit note keeps its negative quantity.
  const std::vector<std::tuple<QString, double, double>> attese = {
      {"VITE-10", 10, 1.8}, {"VITE-10", 20, 2}, {"XVITE-10B", 1, 3}, {"BULL-8", -2, 4}};
  EXPECT_EQ(lette, attese);
  EXPECT_EQ(righe.Testa->REC.IVA3, IvaPredefinita);
  EXPECT_EQ(righe.Testa->REC.DSCR, QStringLiteral("Vite 10 mm"));
}

TEST(RiepilogoDettaglioConfronto, IniziaContieneOUguale) {
  struct Caso {
    const char* testo;
    const char* cercato;
    bool inizia, contiene, atteso;
  };
  // The text may be in small letters while the searched text is already in capitals. With neither
  // flag the two must be equal, so "vite" matches and "vite-10" does not; a text shorter than the
  // searched one, "VI", does not begin with it.
  const Caso casi[] = {
      {"vite-10", "VITE", true, false, true},   {"xvite-10", "VITE", true, false, false},
      {"xvite-10", "VITE", false, true, true},  {"vite", "VITE", false, false, true},
      {"vite-10", "VITE", false, false, false}, {"VI", "VITE", true, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.testo) + " / " + c.cercato);
    EXPECT_EQ(TestoCorrispondeDettaglio(QString::fromLatin1(c.testo),
                                        QString::fromLatin1(c.cercato), c.inizia, c.contiene),
              c.atteso);
  }
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The articles of the rows, with weight, prices, VAT, last cost, unit, category and the field
// of the first additional column.
class RiepilogoDettaglioArticoliTest : public RiepilogoDettaglioTest {
 protected:
  void SetUp() override {
    RiepilogoDettaglioTest::SetUp();
    if (HasFatalFailure()) return;
    // Each pair is a field number and its text, with a decimal comma; a number used here must also
    // be in the layout declared for the registry below. XVITE-10B is left out on purpose of both
    // articles added, so that a code without an article is covered.
    vite_ = articoli_.Aggiungi({{1, "VITE-10"},
                                {3, "VITE 10"},
                                {4, "KG"},
                                {5, "10"},
                                {6, "2,5"},
                                {16, "7"},
                                {28, "0,9"},
                                {48, "0,5"},
                                {73, "ACCIAIO"}});
    articoli_.Aggiungi({{1, "BULL-8"}, {3, "BULLONE 8"}, {5, "22"}, {48, "1"}});
    // The global registry pointer is kept aside before it is turned to the test's own registry, so
    // that TearDown can put it back.
    registrati_ = ArchivioArticoli;
    ArchivioArticoli = &articoli_.a;
  }
  void TearDown() override {
    LiberaRigheDoc();
    // Must happen before the fixture goes away: the test registry is one of its members, and the
    // global pointer would be left pointing at a destroyed object.
    ArchivioArticoli = registrati_;
    RiepilogoDettaglioTest::TearDown();
  }

  test::RegistroProva articoli_{AArticoli78,
                                {{1, 10},
                                 {3, 20},
                                 {4, 3},
                                 {5, 5, 1, 14},
                                 {6, 8, 1, 12},
                                 {16, 4, 1, 0},
                                 {28, 8, 1, 12},
                                 {48, 6, 1, 14},
                                 {73, 10}}};
  ELEM* vite_ = nullptr;
  RecArchivio* registrati_ = nullptr;
};

TEST_F(RiepilogoDettaglioArticoliTest, IPesiDegliArticoliDannoIlPesoTotale) {
  DatiRiepDett d = Dati();
  d.Opzioni.CampiAggiuntiviOk = true;
  const QStringList titoli = IntestazioniDettaglio(d);
  EXPECT_EQ(titoli[ColDett::PesoUn], QStringLiteral("Peso Un"));
  // The price columns are consecutive, so the fifth is four places after the first.
  EXPECT_EQ(titoli[ColDett::Prezzo1 + 4], QStringLiteral("Prezzo 5"));
  TotaliRiepDett t = Costruisci(d);
  // VITE-10 weighs 0,5 and BULL-8 1: 10 x 0,5 + 5 x 1 + 20 x 0,5 - 2 x 1 = 18.
  EXPECT_DOUBLE_EQ(N(ColDett::PesoUn, 1), 0.5);
  EXPECT_DOUBLE_EQ(N(ColDett::PesoTot, 1), 5);
  EXPECT_DOUBLE_EQ(N(ColDett::PesoTot, 6), -2);
  // XVITE-10B is not in the registry: its weight is left blank and adds nothing to the total.
  EXPECT_EQ(C(ColDett::PesoTot, 5), QString());
  EXPECT_DOUBLE_EQ(N(ColDett::Prezzo1, 1), 2.5);
  EXPECT_TRUE(t.Peso.startsWith(QStringLiteral("Peso totale    ")));
  EXPECT_DOUBLE_EQ(Numero(t.Peso.section(u' ', -1)), 18);

  // Grouped, the weights are marked: 30 x 0,5 + 3 x 1.
  d.Opzioni.RaggruppaArticoliOk = true;
  t = Costruisci(d);
  EXPECT_TRUE(C(ColDett::PesoTot, 1).startsWith(QStringLiteral("* ")));
  EXPECT_TRUE(t.Peso.startsWith(QStringLiteral("Peso totale   * ")));
  // Grouping changes the rows but not the weight: 30 x 0,5 + 3 x 1 = 18, as before.
  EXPECT_DOUBLE_EQ(Numero(t.Peso.section(u' ', -1)), 18);
}

TEST_F(RiepilogoDettaglioArticoliTest, LaListaArticoliPrendeIDatiDallArticolo) {
  Costruisci(Dati());
  bool errore = false;
  const RigheDocumento righe = RigheArticoliDettaglio(griglia_, errore);
  EXPECT_FALSE(errore);
  // The list is taken from the grid, so the grid has to be built first. Of its six rows the text
  // row has no code and is left out.
  ASSERT_EQ(righe.Conta(), 5);
  const ARTC& vite = *righe.Testa;
  EXPECT_EQ(vite.REC.CodArt, QStringLiteral("VITE-10"));
  EXPECT_DOUBLE_EQ(vite.REC.QTA1, 10);
  // Quantity and net price come from the grid. VAT, cost, unit and category come from the article,
  // even where the document row says otherwise: VAT 10 against 22, cost 0,9 against 1, "KG"
  // against "pz".
  EXPECT_DOUBLE_EQ(vite.REC.PRZ, 1.8);
  EXPECT_DOUBLE_EQ(vite.Importo3, 18);
  EXPECT_DOUBLE_EQ(vite.REC.IVA3, 10);
  EXPECT_DOUBLE_EQ(vite.REC.CstUlt, 0.9);
  EXPECT_EQ(vite.REC.CodProd0, 7);
  EXPECT_EQ(vite.REC.UM3, QStringLiteral("KG"));
  EXPECT_EQ(vite.REC.ColAgg2[1], QStringLiteral("ACCIAIO"));
  // XVITE-10B is no article: the default VAT, no cost.
  const ARTC& speciale = *vite.Pasucc->Pasucc->Pasucc;
  EXPECT_EQ(speciale.REC.CodArt, QStringLiteral("XVITE-10B"));
  EXPECT_EQ(speciale.REC.IVA3, IvaPredefinita);
  EXPECT_EQ(speciale.REC.CstUlt, 0.0);
  EXPECT_EQ(speciale.REC.UM3, QString());
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(RiepilogoDettaglioTest, LaStampaMostraLeColonneSpuntateEITotali) {
  OpzioniRiep = OpzioniRiepilogo();
  StampaTabellareScelte = QString(16, u'S') + u'N';  // report 17 in the text kind
  QString testo;
  // Both scripts are registered before anything opens. The preview comes up during the click on
  // "Stampa" and closes itself, after which the window's script goes on to close the window; the
  // text is copied out because the editor goes with the preview.
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&testo](QDialog& d) {
    testo = test::Controllo<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  porta().gestori[QStringLiteral("FormRiepDett")] = [](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn_Stampa"));
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  ApriRiepilogoDettaglio(TipoDocFattura, Lista(), QString(), QStringLiteral("A"), 2024, 2024, 0, 0,
                         0, 0, 0, 0);
  EXPECT_TRUE(testo.contains(QStringLiteral("Riepilogo Dettaglio Documenti")));
  // Columns 2..7 are printed, the goods destination (16) is not.
  EXPECT_TRUE(testo.contains(QStringLiteral("Vite 10 mm")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Vernici Bianchi Srl")));
  EXPECT_FALSE(testo.contains(QStringLiteral("Magazzino 1")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale Importo")));
  EXPECT_TRUE(testo.contains(QStringLiteral("Costo totale")));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(RiepilogoDettaglioTest, LeLarghezzeMemorizzateTornanoAllaProssimaApertura) {
  OpzioniRiep = OpzioniRiepilogo();
  int larghezza = 0;
  porta().gestori[QStringLiteral("FormRiepDett")] = [](QDialog& f) {
    auto* g = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    // A width the automatic fit is not expected to give, so finding it again at the next opening
    // can only come from the stored value.
    g->ImpostaLarghezzaColonna(ColDett::Descrizione, 333);
    f.findChild<QAction*>(QStringLiteral("BloccaeMemorizza1"))->trigger();
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  ApriRiepilogoDettaglio(TipoDocFattura, Lista(), QString(), QStringLiteral("A"), 2024, 2024, 0, 0,
                         0, 0, 0, 0);
  // Replaces the first script, so the second opening reads the width instead of setting it. It
  // must be read before "Automatica" is triggered, which discards it.
  porta().gestori[QStringLiteral("FormRiepDett")] = [&larghezza](QDialog& f) {
    auto* g = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    larghezza = g->LarghezzaColonna(ColDett::Descrizione);
    // "Automatica" forgets them and fits the column to its contents again.
    f.findChild<QAction*>(QStringLiteral("Automatica1"))->trigger();
    EXPECT_NE(g->LarghezzaColonna(ColDett::Descrizione), 333);
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  ApriRiepilogoDettaglio(TipoDocFattura, Lista(), QString(), QStringLiteral("A"), 2024, 2024, 0, 0,
                         0, 0, 0, 0);
  // Checked outside the script: had the second window not opened, the width would still be 0 and
  // the test would fail.
  EXPECT_EQ(larghezza, 333);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(RiepilogoDettaglioTest, OrdinaPerImportoConfrontaINumeri) {
  OpzioniRiep = OpzioniRiepilogo();
  // Accepts the sort window as proposed, without choosing a column, so the order comes from the
  // cell that was current when it opened.
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().contains(QStringLiteral("Ordina ") + PrefissoFinestre +
                                         QStringLiteral("Riepilogo Dettaglio Documenti")))
        << d.windowTitle().toStdString();
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  std::vector<double> importi;
  QStringList numeriRiga;
  porta().gestori[QStringLiteral("FormRiepDett")] = [&](QDialog& f) {
    auto* g = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    // Row first, then column: making the amount column current is what selects the sort key.
    g->setCurrentCell(1, ColDett::Importo);
    test::Clicca(f, QStringLiteral("BitBtn_Ordina"));
    // The progressive number is expected to run from 1 to 6 after the sort too, so it follows the
    // position and not the row. The text row has no amount and is skipped, which leaves five
    // amounts; where it ends up is not checked.
    for (int r = 1; r <= 6; ++r) {
      numeriRiga << g->Cella(ColDett::Progr, r);
      if (!g->Cella(ColDett::Importo, r).trimmed().isEmpty())
        importi.push_back(Numero(g->Cella(ColDett::Importo, r)));
    }
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  ApriRiepilogoDettaglio(TipoDocFattura, Lista(), QString(), QStringLiteral("A"), 2024, 2024, 0, 0,
                         0, 0, 0, 0);
  // Ascending as numbers (as texts "18,00" would come before "3,00").
  EXPECT_EQ(importi, (std::vector<double>{-8, 3, 18, 20, 40}));
  EXPECT_EQ(numeriRiga, (QStringList{"1", "2", "3", "4", "5", "6"}));
}

// The summary command with a special summary ticked opens that view on the selection's
// documents instead of the summary window.
TEST_F(RiepilogoDettaglioTest, IlComandoRiepilogoApreIRiepiloghiParticolari) {
  // Names the box to tick and tells whether it opens the detail view; the other box leads to the
  // category view, which here stops at a message.
  struct Caso {
    const char* casella;
    bool dettaglio;
  };
  for (const Caso c : {Caso{"CheckBox2", true}, Caso{"CheckBox3", false}}) {
    // Clears what the previous pass showed, so the message looked for at the end belongs to this
    // pass.
    porta().messaggi.clear();
    int opzioni = 0;
    // The options window may open again once the special view is closed. The first time the script
    // ticks the box and confirms, any later time it cancels, or the two windows would follow each
    // other without end.
    porta().gestori[QStringLiteral("FormRiepDt")] = [&opzioni, &c](QDialog& f) {
      if (++opzioni > 1) {
        test::Clicca(f, QStringLiteral("BitBtn2"));
        return;
      }
      test::Clicca(f, QStringLiteral("RadioButton_tutti"));
      auto* casella = test::Controllo<QCheckBox>(f, QString::fromLatin1(c.casella));
      ASSERT_FALSE(casella->isHidden()) << c.casella;
      casella->setChecked(true);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    };
    // The summary window itself has no script: opening it fails the test.
    QSet<QString> codici;
    if (c.dettaglio)
      porta().gestori[QStringLiteral("FormRiepDett")] = [&codici](QDialog& f) {
        auto* g = test::Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
        // Goes through all the grid rows, including the blank ones at the bottom, which are
        // skipped. The set joins repeated codes, so six rows give three.
        for (int r = 1; r < g->rowCount(); ++r)
          if (!g->Cella(ColDett::Codice, r).trimmed().isEmpty())
            codici.insert(g->Cella(ColDett::Codice, r).trimmed());
        f.reject();
      };
    ApriRiepilogo(1, RiepilogoDocumenti);
    if (c.dettaglio) {
      // The rows of all three invoices of the year.
      EXPECT_EQ(codici, (QSet<QString>{"VITE-10", "BULL-8", "XVITE-10B"}));
    } else {
      // No category kind is defined in this installation.
      EXPECT_TRUE(codici.isEmpty());
      EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
          QStringLiteral("Nessuna categoria risulta definita")))
          << porta().testiMostrati().join(u'\n').toStdString();
    }
  }
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Headers read once, in runs of records: a list in the reverse order of the records gives the
// same lines document by document in that order, and an entry past the end of the header
// file is set aside and told, the others listed.
TEST_F(RiepilogoDettaglioTest, LeTestateFuoriOrdineOFuoriDalFileDannoLeStesseRighe) {
  const DatiRiepDett d = Dati();
  // The reference run, in the normal order; it must give no warnings, or the comparison below
  // would rest on incomplete rows.
  Costruisci(d);
  ASSERT_TRUE(avvisi_.isEmpty());
  const int ultima = UltimaRigaDettaglio(griglia_);
  ASSERT_GT(ultima, 0);
  // The lines of each document, in the order of the grid.
  std::vector<std::vector<QStringList>> documenti;
  for (int r = 1; r <= ultima; ++r) {
    QStringList riga;
    // Column 0 is left out because it holds the position in the grid, which changes when the
    // documents are reversed.
    for (int c = 1; c < griglia_.columnCount(); ++c) riga << C(c, r);
    // A new document begins when the number cell changes. The comparison reads the first text
    // collected, so it counts on the number being in column 1.
    if (documenti.empty() || C(ColDett::Numero, r) != documenti.back().front()[0])
      documenti.emplace_back();
    documenti.back().push_back(riga);
  }
  // With a single document the reversed list would be the same as the original and the test would
  // prove nothing.
  ASSERT_GT(documenti.size(), 1u);

  // The same list reversed, with an entry whose header lies past the end of the file.
  ElemElencoDoc* rovesciata = nullptr;
  for (ElemElencoDoc* e = Lista(); e != nullptr;) {
    // The next entry is kept before the link is overwritten; otherwise the rest of the list would
    // be lost.
    ElemElencoDoc* dopo = e->Succ;
    e->Succ = rovesciata;
    rovesciata = e;
    e = dopo;
  }
  // The old head is now the last entry. Without storing the new one, TearDown would release that
  // entry alone, and the load below would see one document.
  lista_ = rovesciata;
  // Record 100000 is far beyond the three headers stored. The entry is read back from the head of
  // the list, and the loader is called directly because Costruisci would rebuild the list in its
  // normal order.
  AggiungiElemElenco(lista_, 2024, 0, 99, 100000, true, 0);
  ElemElencoDoc* fuori = lista_;
  const QStringList avvisi = CaricaRiepilogoDettaglio(griglia_, lista_, d);
  ASSERT_EQ(avvisi.size(), 1);
  EXPECT_TRUE(avvisi[0].startsWith(QStringLiteral("1 testate non leggibili: ")));
  EXPECT_TRUE(avvisi[0].endsWith(QStringLiteral("bollettario A, anno 2024")));
  // The entry is marked in both record fields, as a document set aside by a filter is.
  EXPECT_EQ(fuori->RecTestata, NessunLimiteRiepilogo);
  EXPECT_EQ(fuori->RecDettaglio, NessunLimiteRiepilogo);

  ASSERT_EQ(UltimaRigaDettaglio(griglia_), ultima);
  int r = 1;
  // Documents are taken from the last to the first, but the rows within each keep their order: the
  // row of document 3, the two of document 2, then the three of document 1.
  for (auto documento = documenti.rbegin(); documento != documenti.rend(); ++documento)
    for (const QStringList& attesa : *documento) {
      QStringList riga;
      for (int c = 1; c < griglia_.columnCount(); ++c) riga << C(c, r);
      EXPECT_EQ(riga, attesa) << "riga " << r;
      ++r;
    }
}

}  // namespace
}  // namespace qo
