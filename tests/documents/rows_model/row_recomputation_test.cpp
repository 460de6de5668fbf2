// The recomputation of a row and the total assignment as engines over the rows' records: the
// row is given as the editor reads it (LetturaRigaDettaglio) with the settings of its type
// (ParametriRicalcolo), the document as a value; no window, no grid. Expected values worked out
// by hand from the rules of the formulas, the amount, the cost and the assignment.

#include "document_lines/entry/row_formulas.h"
#include "document_lines/prices/total_assignment.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "support/test_environment.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qo {
namespace {

// A row as the editor reads it: code, description, quantity, price, discount chain, VAT.
LetturaRigaDettaglio LetturaDi(const char* codice, const char* descrizione, double quantita,
                               double prezzo, double sconto1 = 0.0, int sconto2 = 0,
                               double iva = 22.0) {
  LetturaRigaDettaglio l;
  l.rec.CodArt = QString::fromUtf8(codice);
  l.rec.DSCR = QString::fromUtf8(descrizione);
  l.rec.QTA1 = quantita;
  l.rec.PRZ = prezzo;
  l.rec.SC1 = sconto1;
  l.rec.SC2 = sconto2;
  l.rec.IVA3 = iva;
  return l;
}

double NumeroDi(const std::optional<QString>& testo, int formato) {
  return testo ? ConvertiReale(*testo, formato) : -999.0;
}

class RicalcoloRighe : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    p = ParametriRicalcoloAttuali();
    p.costoNetto = false;
  }
  QString Importo(double valore) const { return FormattaNumero(p.formatoImporto, true, valore); }
  ParametriRicalcolo p;
};

// Formulas on one row, each reading the cells as the steps before left them: extra column 4
// ($C1*2 = 5) before column 5 (its own cell $C4+1 = 6, from the new column 4), column 6 the
// amount as shown ($IM/2 of 20,00 = 10, not the amount about to be computed); the quantity
// $C1*$C2 = 2,5 x 4 = 10; the price $C3+$QT = 1 + 10 = 11; the amount 11 x 0,90 x 0,95
// (discount 10+5) x 10 = 94,05. A second row: the price $SC*2 with the same chain, whose
// single equivalent is 14,5 %, is 29,00, and 2 x 29 x 0,855 = 49,59.
TEST_F(RicalcoloRighe, FormulasReadTheCellsAsTheStepsBeforeLeftThem) {
  p.colonneAggiuntive = true;
  p.formulaColonna[4] = QStringLiteral("$C1*2");
  p.formulaColonna[6] = QStringLiteral("$IM/2");
  for (int n : {4, 5, 6}) p.formatoColonna[static_cast<std::size_t>(n)] = CodFormatoQuantita;
  p.formulaQuantita = true;
  p.testoFormulaQuantita = QStringLiteral("$C1*$C2");
  p.formulaPrezzo = true;
  p.testoFormulaPrezzo = QStringLiteral("$C3+$QT");
  LetturaRigaDettaglio l = LetturaDi("LAS", "lastra", 3, 7.0, 10.0, 5);
  l.rec.ColAgg2[1] = QStringLiteral("2,5");
  l.rec.ColAgg2[2] = QStringLiteral("4");
  l.rec.ColAgg2[3] = QStringLiteral("1");
  l.rec.ColAgg2[5] = QStringLiteral("$c4+1");
  l.importo = Importo(20.0);
  const RigaRicalcolata r = RicalcolaLetturaRiga(l, 3, 1, p);
  EXPECT_FALSE(r.errore);
  EXPECT_EQ(r.modifica.riga, 3);
  EXPECT_EQ(NumeroDi(r.modifica.colonne[4], CodFormatoQuantita), 5.0);
  EXPECT_EQ(NumeroDi(r.modifica.colonne[5], CodFormatoQuantita), 6.0);
  EXPECT_EQ(NumeroDi(r.modifica.colonne[6], CodFormatoQuantita), 10.0);
  EXPECT_EQ(r.modifica.colonne[1], QStringLiteral("2,5"));  // no formula: left as it is
  EXPECT_EQ(NumeroDi(r.modifica.quantita, CodFormatoQuantita), 10.0);
  EXPECT_EQ(NumeroDi(r.modifica.prezzo, p.formatoPrezzo), 11.0);
  EXPECT_EQ(r.modifica.importo, Importo(94.05));
  EXPECT_FALSE(r.modifica.costo);
  // The record as the grid will read it once the cells are written.
  EXPECT_EQ(r.lettura.rec.QTA1, 10.0);
  EXPECT_EQ(r.lettura.rec.PRZ, 11.0);
  EXPECT_EQ(r.lettura.rec.ColAgg2[5], *r.modifica.colonne[5]);
  EXPECT_EQ(r.lettura.importo, Importo(94.05));
  EXPECT_NEAR(r.importo, 94.05, 1e-9);

  ParametriRicalcolo sc = p;
  sc.colonneAggiuntive = false;
  sc.formulaQuantita = false;
  sc.testoFormulaPrezzo = QStringLiteral("$SC*2");
  const RigaRicalcolata s = RicalcolaLetturaRiga(LetturaDi("A", "Vite", 2, 1.0, 10.0, 5), 1, 1, sc);
  EXPECT_EQ(NumeroDi(s.modifica.prezzo, p.formatoPrezzo), 29.0);
  EXPECT_FALSE(s.modifica.quantita);
  EXPECT_EQ(s.modifica.importo, Importo(49.59));
  // An empty row (no code, no description) loses its extra cells.
  LetturaRigaDettaglio vuota;
  vuota.rec.ColAgg2[2] = QStringLiteral("x");
  const RigaRicalcolata v = RicalcolaLetturaRiga(vuota, 4, 0, p);
  EXPECT_EQ(v.modifica.colonne[2], QString());
  EXPECT_TRUE(v.lettura.rec.ColAgg2[2].isEmpty());
}

// The row counter, the VAT and the categories as tokens: $PC is the rows with a code up to this
// one (empty on a row without a code), $IV of "-1" is 0, $CM the first category's number.
TEST_F(RicalcoloRighe, TokensOfTheRowsRecord) {
  LetturaRigaDettaglio l = LetturaDi("B", "Dado", 1, 0.0, 0.0, 0, -1.0);
  l.rec.CodProd0 = 12;
  const struct {
    const char* formula;
    const char* atteso;
  } casi[] = {{"$PC*10", "20"}, {"$IV+1", "1"}, {"$CM+1", "13"}, {"$QT*$QT", "1"}, {"$IV", ""}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.formula);
    bool errore = false;
    EXPECT_EQ(CalcolaFormulaLettura(QString::fromLatin1(c.formula), 14, true, true, l, 2,
                                    p.formatoPercentuali, errore),
              QString::fromLatin1(c.atteso));
    EXPECT_FALSE(errore);
  }
  bool errore = false;
  EXPECT_TRUE(CalcolaFormulaLettura(QStringLiteral("$PC"), 14, true, true,
                                    LetturaDi("", "x", 1, 1.0), 2, p.formatoPercentuali, errore)
                  .isEmpty());
  EXPECT_FALSE(errore);
  EXPECT_TRUE(CalcolaFormulaLettura(QStringLiteral("$QT)("), 14, true, true, l, 2,
                                    p.formatoPercentuali, errore)
                  .isEmpty());
  EXPECT_TRUE(errore);
}

// On a purchase document without commercial costs the cost column takes the net unit price:
// 2 x 10,00 less 10+5 shows 17,10 and costs 8,55; elsewhere the cost is left alone.
TEST_F(RicalcoloRighe, TheNetCostOfAPurchaseRow) {
  for (const bool acquisto : {true, false}) {
    SCOPED_TRACE(acquisto);
    p.costoNetto = acquisto;
    LetturaRigaDettaglio l = LetturaDi("L", "lamiera", 2, 10.0, 10.0, 5);
    l.rec.CstUlt = 3.0;
    const RigaRicalcolata r = RicalcolaLetturaRiga(l, 1, 1, p);
    EXPECT_EQ(r.modifica.importo, Importo(17.1));
    EXPECT_EQ(r.modifica.costo.has_value(), acquisto);
    EXPECT_NEAR(r.lettura.rec.CstUlt, acquisto ? 8.55 : 3.0, 1e-9);
    if (acquisto) EXPECT_NEAR(NumeroDi(r.modifica.costo, p.formatoCosti), 8.55, 1e-9);
  }
}

// A number that could not be read: the quantity "2x" is read again, told by its text, and the
// amount is blank; a quantity formula writes over it and nothing is told; an unreadable VAT
// named by a formula makes the formula fail, the recomputation alone does not read the VAT.
TEST_F(RicalcoloRighe, AnUnreadableNumberIsToldByItsText) {
  const struct {
    const char* nome;
    bool formulaQuantita;
    const char* formulaPrezzo;
    const char* quantita;
    const char* iva;
    bool errore;
    const char* testo;
  } casi[] = {{"quantity", false, "", "2x", "", true, "2x"},
              {"quantity under a formula", true, "", "2x", "", false, ""},
              {"VAT, not named", false, "", "", "x22", false, ""},
              {"VAT named by $IV", false, "$IV+1", "", "x22", true, ""}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriRicalcolo q = p;
    q.formulaQuantita = c.formulaQuantita;
    q.testoFormulaQuantita = QStringLiteral("$C1");
    q.formulaPrezzo = *c.formulaPrezzo != 0;
    q.testoFormulaPrezzo = QString::fromLatin1(c.formulaPrezzo);
    LetturaRigaDettaglio l = LetturaDi("A", "Vite", 0, 10.0);
    l.rec.ColAgg2[1] = QStringLiteral("3");
    l.quantitaNonLetta = QString::fromLatin1(c.quantita);
    l.ivaNonLetta = QString::fromLatin1(c.iva);
    l.erroreImporto = *c.quantita != 0 || *c.iva != 0;
    l.testoErratoImporto = *c.iva != 0 ? l.ivaNonLetta : l.quantitaNonLetta;
    TestoNumeroErrato.clear();
    const RigaRicalcolata r = RicalcolaLetturaRiga(l, 1, 1, q);
    EXPECT_EQ(r.errore, c.errore);
    if (*c.testo != 0) EXPECT_EQ(TestoNumeroErrato, QString::fromLatin1(c.testo));
    if (*c.quantita != 0 && !c.formulaQuantita) {
      EXPECT_EQ(r.modifica.importo, QString());
      EXPECT_TRUE(r.lettura.erroreImporto);
    }
    if (c.formulaQuantita) {
      EXPECT_EQ(r.modifica.importo, Importo(30.0));
      EXPECT_FALSE(r.lettura.erroreImporto);
      EXPECT_TRUE(r.lettura.quantitaNonLetta.isEmpty());
    }
  }
  TestoNumeroErrato.clear();
}

// --- The total assignment.

// An invoice of 1 x 10,00 and 3 x 20,00 at 22 %: 70,00 + 15,40 = 85,40, brought to 80,00 by
// changing prices (amounts and prices in cents, VAT rounded per line):
// - shares of -5,40: 10 - 10/85,40 x 5,40 = 9,37 (price 9,37); 60 - 60/85,40 x 5,40 = 56,21,
//   price 56,21 / 3 = 18,74, amount 56,22; taxable 65,59, VAT 14,43, total 80,02.
// - the highest price (row 2) takes -0,02: 56,20 / 3 = 18,73, amount 56,19, total 79,98; then
//   +0,02 brings back 18,74 and 80,02: nine tries end at 79,98 (row 2 at 18,73).
// - a row drawn at random (of two rows, always row 1): 9,39 gives 65,58 + 14,43 = 80,01, then
//   9,38 gives 65,57 + 14,43 = 80,00: the residue ends on row 1.
class AssegnazioneTotaleRighe : public RicalcoloRighe {
 protected:
  Documento Fattura(const std::vector<LetturaRigaDettaglio>& righe) {
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Testata.REC.DGG = 15;
    doc.Testata.REC.DMM = 6;
    doc.Testata.REC.DAA = 2024;
    for (const LetturaRigaDettaglio& l : righe) doc.Righe.Accoda(l.rec);
    return doc;
  }
};

TEST_F(AssegnazioneTotaleRighe, TheResidueEndsOnTheRowThatCanTakeIt) {
  const std::vector<LetturaRigaDettaglio> righe = {LetturaDi("A", "Vite", 1, 10.0),
                                                   LetturaDi("B", "Dado", 3, 20.0)};
  Documento doc = Fattura(righe);
  Documento prima = doc;
  CalcolaTotaliDocumento(prima);
  ASSERT_NEAR(prima.Testata.REC.TOT_FATTURA, 85.40, 1e-9);
  RichiestaAssegnazione richiesta;
  richiesta.obiettivo = 80.0;
  richiesta.attuale = 1;
  richiesta.modoImporto = 2;
  QRandomGenerator caso(7);
  const EsitoAssegnazione e = AssegnaTotaleRighe(righe, doc, richiesta, p, caso);
  EXPECT_NEAR(e.differenza, 0.0, 1e-9);
  EXPECT_FALSE(e.errore);
  EXPECT_FALSE(e.centesimoIva);
  ASSERT_EQ(e.righe.size(), 2u);
  EXPECT_NEAR(e.righe[0].rec.PRZ, 9.38, 1e-9);
  EXPECT_NEAR(e.righe[1].rec.PRZ, 18.73, 1e-9);
  ASSERT_EQ(e.modifiche.size(), 2u);
  EXPECT_EQ(e.modifiche[0].riga, 1);
  EXPECT_NEAR(NumeroDi(e.modifiche[0].prezzo, p.formatoPrezzo), 9.38, 1e-9);
  EXPECT_EQ(e.modifiche[0].importo, Importo(9.38));
  EXPECT_EQ(e.modifiche[1].riga, 2);
  EXPECT_NEAR(NumeroDi(e.modifiche[1].prezzo, p.formatoPrezzo), 18.73, 1e-9);
  EXPECT_EQ(e.modifiche[1].importo, Importo(56.19));
  EXPECT_FALSE(e.modifiche[0].sconto || e.modifiche[1].sconto);
  // The document given is a value: the caller's is untouched.
  EXPECT_NEAR(doc.Righe.Testa->REC.PRZ, 10.0, 1e-9);

  // Only the current row: row 1 alone takes the difference, try after try: 4,60 (total 78,81),
  // 5,79 (80,26), 5,53 (79,95), 5,58 (80,01), 5,57 (65,57 + 14,43 = 80,00).
  richiesta.soloRiga = true;
  const EsitoAssegnazione solo = AssegnaTotaleRighe(righe, doc, richiesta, p, caso);
  EXPECT_NEAR(solo.differenza, 0.0, 1e-9);
  ASSERT_EQ(solo.modifiche.size(), 1u);
  EXPECT_EQ(solo.modifiche[0].riga, 1);
  EXPECT_NEAR(solo.righe[0].rec.PRZ, 5.57, 1e-9);
  EXPECT_NEAR(solo.righe[1].rec.PRZ, 20.0, 1e-9);
}

// A row whose VAT could not be read takes part with VAT 0 and the assignment tells it once at
// the end, by its text; a discount chain is changed in place of the price in the discount mode.
TEST_F(AssegnazioneTotaleRighe, AnUnreadableNumberIsKeptToBeToldOnce) {
  std::vector<LetturaRigaDettaglio> righe = {LetturaDi("A", "Vite", 2, 50.0, 0.0, 0, 0.0)};
  righe[0].ivaNonLetta = QStringLiteral("2z");
  righe[0].erroreImporto = true;
  righe[0].testoErratoImporto = QStringLiteral("2z");
  RichiestaAssegnazione richiesta;
  richiesta.obiettivo = 90.0;  // 100,00 exempt less 10 %
  richiesta.modoImporto = 3;
  QRandomGenerator caso(1);
  const QString prima = TestoNumeroErrato;
  const EsitoAssegnazione e = AssegnaTotaleRighe(righe, Fattura(righe), richiesta, p, caso);
  EXPECT_TRUE(e.errore);
  EXPECT_EQ(e.testoErrato, QStringLiteral("2z"));
  EXPECT_EQ(TestoNumeroErrato, prima);  // told by the caller, once
  EXPECT_NEAR(e.differenza, 0.0, 1e-9);
  ASSERT_EQ(e.modifiche.size(), 1u);
  ASSERT_TRUE(e.modifiche[0].sconto);
  EXPECT_NEAR(FattoreScontoTesto(*e.modifiche[0].sconto), 0.9, 1e-9);
  EXPECT_FALSE(e.modifiche[0].prezzo);
  EXPECT_EQ(e.modifiche[0].importo, Importo(90.0));
}

}  // namespace
}  // namespace qo
