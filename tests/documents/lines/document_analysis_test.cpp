#include "document_lines/analysis/document_analysis.h"
#include "document_lines/analysis/document_analysis_window.h"

#include "document_header/header_editor_window.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "documents/test_registries.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::RegistroProva;

class AnalisiDocumentoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoPrezzi = CodFormatoImporti = CodFormatoCosti = CodFormatoQuantita = 12;
    CodFormatoPercMeno = CodFormatoPerc = 12;
    TipoScontoDettaglio = 1;
  }
  void TearDown() override {
    LiberaRigheDoc();
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  static ARTC& Riga(RigheDocumento& righe, const char* codice, double quantita, double prezzo,
                    double costo, double iva = 22, double sconto = 0) {
    Rec_DettFatt2v r;
    r.CodArt = QString::fromUtf8(codice);
    r.DSCR = QStringLiteral("Articolo ") + r.CodArt;
    r.UM3 = QStringLiteral("PZ");
    r.QTA1 = quantita;
    r.PRZ = prezzo;
    r.CstUlt = costo;
    r.IVA3 = iva;
    r.SC1 = sconto;
    return righe.Accoda(r);
  }
};

// Values worked out by hand from the analysis rules: net price = price / 1.22 when prices
// include VAT; amount = quantity × price × discount factor, net of VAT likewise; total cost =
// last cost × quantity; mark-up = net price after discounts / cost × 100 − 100; margin =
// profit × 100 / amount.
TEST_F(AnalisiDocumentoTest, RowFiguresOfSalesAndPurchase) {
  RigheDocumento righe;
  Riga(righe, "A1", 2, 122.0, 50.0, 22, 10);  // 2 × 122,00 VAT included, 10% off, cost 50,00
  Riga(righe, "B2", 1, 30.0, 0.0);            // no last cost: no mark-up, margin 100
  Riga(righe, "C3", 4, 10.0, 12.5);           // sold below cost
  OpzioniAnalisi op;
  op.vendita = true;
  op.totali = false;
  op.prezziIvaCompresa = true;
  op.costiIvaCompresa = false;
  const std::vector<QStringList> g = CalcolaAnalisiDocumento(righe, op);
  ASSERT_EQ(g.size(), 3u);
  const QStringList a{"A1",     "Articolo A1", "PZ",     "2,00",   "10,00",  "100,00",
                      "180,00", "50,00",       "100,00", "80,00",  "80,00",  "44,44"};
  EXPECT_EQ(g[0], a);
  // 30 / 1.22 = 24,59; no cost: total cost, mark-up empty, margin 100.
  EXPECT_EQ(g[1][5], "24,59");
  EXPECT_EQ(g[1][6], "24,59");
  EXPECT_EQ(g[1][7], "");
  EXPECT_EQ(g[1][8], "");
  EXPECT_EQ(g[1][9], "24,59");
  EXPECT_EQ(g[1][10], "");
  EXPECT_EQ(g[1][11], "100,00");
  // 4 × 10 / 1.22 = 32,79; cost 50,00; profit −17,21; mark-up 8,20 / 12,5 → −34,43.
  EXPECT_EQ(g[2][6], "32,79");
  EXPECT_EQ(g[2][8], "50,00");
  EXPECT_EQ(g[2][9], "-17,21");
  EXPECT_EQ(g[2][10], "-34,43");
  EXPECT_EQ(g[2][11], "-52,50");

  // Purchase: its own headings, and the VAT-included reading of costs applies to prices too.
  op.vendita = false;
  op.prezziIvaCompresa = true;
  op.costiIvaCompresa = false;
  const std::vector<QStringList> acquisto = CalcolaAnalisiDocumento(righe, op);
  EXPECT_EQ(acquisto[0][5], "122,00");
  EXPECT_EQ(acquisto[0][6], "219,60");
  EXPECT_EQ(IntestazioniAnalisi(false)[5], "Costo");
  EXPECT_EQ(IntestazioniAnalisi(false)[9], "Aumento");
  EXPECT_EQ(IntestazioniAnalisi(true)[10], "Ricarico %");
}

TEST_F(AnalisiDocumentoTest, GroupingTotalsAndZeroAmounts) {
  RigheDocumento righe;
  Riga(righe, "A1", 1, 10.0, 5.0);
  Riga(righe, "A1", 3, 20.0, 5.0, 22, 10);
  Riga(righe, "B2", 0, 8.0, 1.0);  // zero amount
  OpzioniAnalisi op;
  op.vendita = true;
  op.raggruppa = true;
  op.totali = true;
  // Amounts 10,00 and 54,00 (3 × 20 × 0,9); costs 5,00 and 15,00; the zero row left out.
  std::vector<QStringList> g = CalcolaAnalisiDocumento(righe, op);
  ASSERT_EQ(g.size(), 4u);
  const QStringList raggruppata{"A1",    "Articolo A1", "PZ",    "4,00",  "",   "16,00",
                                "64,00", "5,00",        "20,00", "44,00", "",   ""};
  EXPECT_EQ(g[0], raggruppata);
  EXPECT_EQ(g[1], QStringList(ColonneAnalisi, QString()));
  const QStringList totali{"", "Totali", "", "4,00", "", "", "64,00", "", "20,00", "44,00", "", ""};
  EXPECT_EQ(g[2], totali);
  // Gross 70,00: average discount 6 / 70 = 8,57%; average price 17,50, amount 16,00, cost
  // 5,00; mark-up 64 / 20 → 220%; margin 44 × 100 / 64 = 68,75%.
  const QStringList medi{"",      "Valori Medi", "", "",         "8,57%", "17,50",
                         "16,00", "5,00",        "", "", "220,00%", "68,75%"};
  EXPECT_EQ(g[3], medi);

  // With zero amounts analysed the third row shows; the grid stays unchanged otherwise.
  op.importiZero = true;
  op.raggruppa = false;
  op.totali = false;
  g = CalcolaAnalisiDocumento(righe, op);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[2][0], "B2");
  EXPECT_EQ(g[2][6], "");
  EXPECT_EQ(g[2][8], "");
}

// The window works on a copy: analysing leaves the document's stored amounts as they were;
// a price list applied reaches the document only through the caller, with the new prices.
TEST_F(AnalisiDocumentoTest, WindowAppliesAPriceListToTheDocumentOnly) {
  RegistroProva art(AArticoli78, {{1, 10}, {3, 20}, {6, 8, 1, 12}, {7, 8, 1, 12}, {8, 8, 1, 12}});
  art.Aggiungi({{1, "A1"}, {3, "VITE"}, {6, "1,00"}, {7, "2,00"}, {8, "3,50"}});
  ArchivioArticoli = &art.a;
  LiberaRigheDoc();
  Riga(DocumentoAttivo().Righe, "A1", 2, 122.0, 50.0, 22, 10).Importo3 = 219.6;
  Riga(DocumentoAttivo().Righe, "", 0, 0.0, 0.0);
  Riga(DocumentoAttivo().Righe, "ZZ", 1, 9.0, 0.0);  // not in the registry: unchanged
  PrezziIvaCompresaOk = true;
  DocModificabileOk = true;

  // Grouping toggled, then closed: nothing changes.
  porta().gestori["TFormAnlDtt"] = [](QDialog& f) {
    auto* g = test::Controllo<platform::Griglia>(f, "StringGrid1");
    EXPECT_EQ(g->Cella(5, 0), "Prezzo");
    EXPECT_EQ(g->Cella(6, 1), "180,00");
    EXPECT_EQ(g->Cella(1, 4), "Totali");
    test::Controllo<QCheckBox>(f, "CheckBox_Totali")->setChecked(false);
    EXPECT_EQ(g->Cella(1, 4), "");
    test::Clicca(f, "BitBtn_Chiudi");
  };
  EXPECT_FALSE(AnalisiDocumento(QStringLiteral("Analisi Fattura"), true));
  EXPECT_DOUBLE_EQ(DocumentoAttivo().Righe.Testa->REC.PRZ, 122.0);
  EXPECT_DOUBLE_EQ(DocumentoAttivo().Righe.Testa->Importo3, 219.6);

  // List 3 applied: the grid shows 2 × 3,50 / 1,22 × 0,9 and the document takes the price.
  porta().gestori["TFormAnlDtt"] = [](QDialog& f) {
    test::Clicca(f, "Label_Listino3");
    EXPECT_EQ(test::Controllo<platform::Griglia>(f, "StringGrid1")->Cella(6, 1), "5,16");
    test::Clicca(f, "BitBtn_Chiudi");
  };
  EXPECT_TRUE(AnalisiDocumento(QStringLiteral("Analisi Fattura"), true));
  const ARTC* primo = DocumentoAttivo().Righe.Testa;
  EXPECT_DOUBLE_EQ(primo->REC.PRZ, 3.5);
  EXPECT_DOUBLE_EQ(primo->Pasucc->Pasucc->REC.PRZ, 9.0);

  // A document that may not change offers no price list.
  DocModificabileOk = false;
  porta().gestori["TFormAnlDtt"] = [](QDialog& f) {
    EXPECT_FALSE(test::Controllo<QPushButton>(f, "Label_Listino1")->isEnabled());
    test::Clicca(f, "BitBtn_Chiudi");
  };
  EXPECT_FALSE(AnalisiDocumento(QStringLiteral("Analisi Fattura"), true));
}

}  // namespace
}  // namespace qo
