// The recomputation of a row and the total assignment as engines over the rows' cells as typed:
// the row is given as its cells hold it (CelleRigaDettaglio) with the settings of its type
// (ParametriRicalcolo), the document as a value; no window, no grid. Expected values worked out
// by hand from the rules of the formulas (tokens expanded with the cells' texts, then read as a
// number or an expression), the amount, the cost and the assignment.

#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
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
#include <string>
#include <utility>
#include <vector>

namespace qo {
namespace {

// A row's cells as typed: code, description, quantity, price, discount chain, VAT.
CelleRigaDettaglio CelleDi(const char* codice, const char* descrizione, const char* quantita,
                           const char* prezzo, const char* sconto = "", const char* iva = "22") {
  CelleRigaDettaglio c;
  c.codice = QString::fromUtf8(codice);
  c.descrizione = QString::fromUtf8(descrizione);
  c.quantita = QString::fromUtf8(quantita);
  c.prezzo = QString::fromUtf8(prezzo);
  c.sconto = QString::fromUtf8(sconto);
  c.iva = QString::fromUtf8(iva);
  return c;
}

// The rows with a code up to the row, as the window would count them.
ContaConCodice Conta(int n) {
  return [n] { return n; };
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
  CelleRigaDettaglio c = CelleDi("LAS", "lastra", "3", "7", "10+5");
  c.colonne[1] = QStringLiteral("2,5");
  c.colonne[2] = QStringLiteral("4");
  c.colonne[3] = QStringLiteral("1");
  c.colonne[5] = QStringLiteral("$c4+1");
  c.importo = Importo(20.0);
  const RigaRicalcolata r = RicalcolaCelleRiga(c, 3, Conta(1), p);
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
  // The cells as the grid holds them once the changes are written.
  EXPECT_EQ(c.quantita, *r.modifica.quantita);
  EXPECT_EQ(c.prezzo, *r.modifica.prezzo);
  EXPECT_EQ(c.colonne[5], *r.modifica.colonne[5]);
  EXPECT_EQ(c.importo, Importo(94.05));
  EXPECT_EQ(c.sconto, QStringLiteral("10+5"));
  EXPECT_NEAR(r.importo, 94.05, 1e-9);

  ParametriRicalcolo sc = p;
  sc.colonneAggiuntive = false;
  sc.formulaQuantita = false;
  sc.testoFormulaPrezzo = QStringLiteral("$SC*2");
  CelleRigaDettaglio d = CelleDi("A", "Vite", "2", "1", "10+5");
  const RigaRicalcolata s = RicalcolaCelleRiga(d, 1, Conta(1), sc);
  EXPECT_EQ(NumeroDi(s.modifica.prezzo, p.formatoPrezzo), 29.0);
  EXPECT_FALSE(s.modifica.quantita);
  EXPECT_EQ(s.modifica.importo, Importo(49.59));
  // An empty row (no code, no description) loses its extra cells.
  CelleRigaDettaglio vuota;
  vuota.colonne[2] = QStringLiteral("x");
  const RigaRicalcolata v = RicalcolaCelleRiga(vuota, 4, Conta(0), p);
  EXPECT_EQ(v.modifica.colonne[2], QString());
  EXPECT_TRUE(vuota.colonne[2].isEmpty());
}

// A token expands with its cell's text as typed, never with the number read from it. Extra
// column 1 computes $PR*$QT (three decimals) on a row priced "1000"; the quantity cell holds:
// - "1+1": 1000*1+1 = 1001 (an expression is not read as its value 2 first), while the
//   amount reads the quantity as the number 2: 2000,00;
// - "1.000,50": the points are thousands separators beside a comma, 1000*1000,50 = 1000500;
// - "1,2345": 1000*1,2345 = 1234,5, while the amount reads the quantity in its format of two
//   decimals, 1,23: 1230,00;
// - "": the token reads "0", 1000*0 = 0, written blank; so is the amount.
// The cells the old reading left as typed stay so: the quantity and price are not written.
TEST_F(RicalcoloRighe, TokensExpandWithTheCellsTextAsTyped) {
  p.colonneAggiuntive = true;
  p.formulaColonna[1] = QStringLiteral("$PR*$QT");
  p.formatoColonna[1] = 13;  // three decimals
  p.formatoQuantita = 10;    // two decimals
  const struct {
    const char* quantita;
    const char* colonna;  // the column's value, "" for blank
    double importo;
  } casi[] = {{"1+1", "1001", 2000.0},
              {"1.000,50", "1000500", 1000500.0},
              {"1,2345", "1234,5", 1230.0},
              {"", "", 0.0}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.quantita);
    CelleRigaDettaglio c = CelleDi("A", "Vite", caso.quantita, "1000");
    TestoNumeroErrato.clear();
    const RigaRicalcolata r = RicalcolaCelleRiga(c, 1, Conta(1), p);
    EXPECT_FALSE(r.errore);
    ASSERT_TRUE(r.modifica.colonne[1]);
    if (*caso.colonna == 0)
      EXPECT_EQ(*r.modifica.colonne[1], QString());
    else
      EXPECT_EQ(ConvertiReale(*r.modifica.colonne[1], 13),
                ConvertiReale(QString::fromLatin1(caso.colonna), 13));
    EXPECT_EQ(r.modifica.importo, Importo(caso.importo));
    EXPECT_FALSE(r.modifica.quantita);
    EXPECT_FALSE(r.modifica.prezzo);
    EXPECT_EQ(c.quantita, QString::fromLatin1(caso.quantita));
  }
  // The formula alone, each token from its cell's text: $CS of "2+3" gives 2+3*2 = 8, $NC of
  // "1.000,0" 1001, $IV of "1.000,5" 2001, $QT*$PR 1+1*1000 = 1001.
  CelleRigaDettaglio c = CelleDi("A", "Vite", "1+1", "1000", "", "1.000,5");
  c.costo = QStringLiteral("2+3");
  c.colli = QStringLiteral("1.000,0");
  const struct {
    const char* formula;
    double atteso;
  } formule[] = {{"$CS*2", 8.0}, {"$NC+1", 1001.0}, {"$IV*2", 2001.0}, {"$QT*$PR", 1001.0}};
  for (const auto& f : formule) {
    SCOPED_TRACE(f.formula);
    bool errore = false;
    const QString valore = CalcolaFormulaCelle(QString::fromLatin1(f.formula), 13, true, true, c,
                                               1.0, Conta(1), p.formatoPercentuali, errore);
    EXPECT_FALSE(errore);
    EXPECT_EQ(ConvertiReale(valore, 13), f.atteso);
  }
}

// The row counter, the VAT and the categories as tokens: $PC is the rows with a code up to this
// one (empty on a row without a code, asked only then), $IV of "-1" is 0, $CM the leading
// digits of the first category.
TEST_F(RicalcoloRighe, TokensOfTheRowsCells) {
  CelleRigaDettaglio c = CelleDi("B", "Dado", "1", "", "", "-1");
  c.categoria[1] = QStringLiteral("12 Viteria");
  const struct {
    const char* formula;
    const char* atteso;
  } casi[] = {{"$PC*10", "20"}, {"$IV+1", "1"}, {"$CM+1", "13"}, {"$QT*$QT", "1"}, {"$IV", ""}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.formula);
    bool errore = false;
    EXPECT_EQ(CalcolaFormulaCelle(QString::fromLatin1(caso.formula), 14, true, true, c, 1.0,
                                  Conta(2), p.formatoPercentuali, errore),
              QString::fromLatin1(caso.atteso));
    EXPECT_FALSE(errore);
  }
  bool errore = false;
  bool chiesto = false;
  const ContaConCodice conta = [&chiesto] {
    chiesto = true;
    return 2;
  };
  EXPECT_TRUE(CalcolaFormulaCelle(QStringLiteral("$PC"), 14, true, true, CelleDi("", "x", "1", "1"),
                                  1.0, conta, p.formatoPercentuali, errore)
                  .isEmpty());
  EXPECT_FALSE(chiesto);
  EXPECT_FALSE(errore);
  EXPECT_TRUE(CalcolaFormulaCelle(QStringLiteral("$QT)("), 14, true, true, c, 1.0, Conta(2),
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
    CelleRigaDettaglio c = CelleDi("L", "lamiera", "2", "10", "10+5");
    c.costo = QStringLiteral("3");
    const RigaRicalcolata r = RicalcolaCelleRiga(c, 1, Conta(1), p);
    EXPECT_EQ(r.modifica.importo, Importo(17.1));
    EXPECT_EQ(r.modifica.costo.has_value(), acquisto);
    EXPECT_NEAR(ConvertiReale(c.costo, p.formatoCosti), acquisto ? 8.55 : 3.0, 1e-9);
    if (acquisto) EXPECT_NEAR(NumeroDi(r.modifica.costo, p.formatoCosti), 8.55, 1e-9);
  }
}

// A number that could not be read: the quantity "2x" is told by its text and the amount is
// blank; a quantity formula writes over it and nothing is told; an unreadable VAT named by a
// formula makes the formula fail, the recomputation alone does not read the VAT.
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
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ParametriRicalcolo q = p;
    q.formulaQuantita = caso.formulaQuantita;
    q.testoFormulaQuantita = QStringLiteral("$C1");
    q.formulaPrezzo = *caso.formulaPrezzo != 0;
    q.testoFormulaPrezzo = QString::fromLatin1(caso.formulaPrezzo);
    CelleRigaDettaglio c = CelleDi("A", "Vite", caso.quantita, "10", "", caso.iva);
    c.colonne[1] = QStringLiteral("3");
    TestoNumeroErrato.clear();
    const RigaRicalcolata r = RicalcolaCelleRiga(c, 1, Conta(1), q);
    EXPECT_EQ(r.errore, caso.errore);
    if (*caso.testo != 0) EXPECT_EQ(TestoNumeroErrato, QString::fromLatin1(caso.testo));
    if (*caso.quantita != 0 && !caso.formulaQuantita) EXPECT_EQ(r.modifica.importo, QString());
    if (caso.formulaQuantita) EXPECT_EQ(r.modifica.importo, Importo(30.0));
  }
  TestoNumeroErrato.clear();
}

// The window fills only the cells CelleRicalcolo names; the others stay empty. A recomputation
// on those cells alone gives what it gives on the whole row, for every token in a quantity,
// price, second quantity or extra-column formula, with and without a discount (whose
// unreadable piece is told naming the description); an extra column without an initial text
// takes its formula from its own cell, so the cells that formula names are read once the extra
// columns are (CelleFormuleProprie). Without formulas only the quantity, the price and the
// discount are read.
TEST_F(RicalcoloRighe, TheCellsReadGiveTheSameRecomputationAsTheWholeRow) {
  const auto soloLette = [](CelleRigaDettaglio c, unsigned celle) {
    CelleRigaDettaglio l;
    const auto tieni = [celle](unsigned cella, QString& da, QString& a) {
      if (celle & cella) a = da;
    };
    tieni(CellaCodice, c.codice, l.codice);
    tieni(CellaSconto, c.sconto, l.sconto);
    if ((celle & CellaDescrizioneSeSconto) && !c.sconto.trimmed().isEmpty())
      celle |= CellaDescrizione;
    tieni(CellaDescrizione, c.descrizione, l.descrizione);
    tieni(CellaQuantita, c.quantita, l.quantita);
    tieni(CellaPrezzo, c.prezzo, l.prezzo);
    tieni(CellaImporto, c.importo, l.importo);
    tieni(CellaIva, c.iva, l.iva);
    tieni(CellaUnita, c.unita, l.unita);
    tieni(CellaColli, c.colli, l.colli);
    tieni(CellaCosto, c.costo, l.costo);
    for (std::size_t n = 1; n <= 4; ++n) tieni(CellaCategorie, c.categoria[n], l.categoria[n]);
    for (std::size_t n = 1; n <= 12; ++n) tieni(CellaColonne, c.colonne[n], l.colonne[n]);
    tieni(CellaDistinta, c.distinta, l.distinta);
    return l;
  };
  CelleRigaDettaglio riga = CelleDi("C7", "bullone", "3", "7", "10+5", "22");
  riga.importo = QStringLiteral("20");
  riga.unita = QStringLiteral("KG");
  riga.colli = QStringLiteral("4");
  riga.costo = QStringLiteral("5");
  for (std::size_t n = 1; n <= 4; ++n) riga.categoria[n] = QString::number(10 + n) + " cat";
  for (std::size_t n = 1; n <= 12; ++n) riga.colonne[n] = QString::number(n);
  riga.colonne[5] = QStringLiteral("$IV*3");

  const char* const tokens[] = {"$SC*2",  "$PR+1", "$IM/2",   "$IV+1", "$CS*2",
                                "$CM+1",  "$CA+1", "$CB+1",   "$CC+1", "$NC+1",
                                "$PC*10", "$QT*2", "$C1+$C2", "$CU+1", "$CD+1"};
  std::vector<std::pair<std::string, ParametriRicalcolo>> casi;
  casi.emplace_back("senza formule", p);
  for (const char* t : tokens) {
    const QString f = QString::fromLatin1(t);
    ParametriRicalcolo q = p;
    q.formulaQuantita = true;
    q.testoFormulaQuantita = f;
    casi.emplace_back(std::string("quantita ") + t, q);
    q = p;
    q.formulaPrezzo = true;
    q.testoFormulaPrezzo = f;
    casi.emplace_back(std::string("prezzo ") + t, q);
    q = p;
    q.formulaQuantitaUM = true;
    q.testoFormulaQuantitaUM = f;
    q.unitaFormulaQuantita = QStringLiteral("MT kg");
    casi.emplace_back(std::string("quantita per unita ") + t, q);
    q = p;
    q.colonneAggiuntive = true;
    for (std::size_t n = 1; n <= 12; ++n) q.formulaColonna[n] = QStringLiteral("X");
    q.formulaColonna[3] = f.toLower();  // an initial text is taken in capitals
    casi.emplace_back(std::string("colonna ") + t, q);
  }
  ParametriRicalcolo propria = p;
  propria.colonneAggiuntive = true;
  for (std::size_t n = 1; n <= 12; ++n) propria.formulaColonna[n] = QStringLiteral("X");
  propria.formulaColonna[5].clear();
  casi.emplace_back("colonna dalla propria cella", propria);
  // Each token in the own cell of column 5 (in small letters: the formula is taken in
  // capitals), with column 8 taking its formula from its own cell too.
  std::vector<std::pair<std::string, QString>> proprie;
  for (const char* t : tokens) proprie.emplace_back(t, QString::fromLatin1(t).toLower());
  ParametriRicalcolo dueProprie = propria;
  dueProprie.formulaColonna[8].clear();

  const auto confronta = [&](const ParametriRicalcolo& q, const CelleRigaDettaglio& celle) {
    for (const char* sconto : {"10+5", ""}) {
      SCOPED_TRACE(std::string("sconto ") + sconto);
      CelleRigaDettaglio tutte = celle;
      tutte.sconto = QString::fromLatin1(sconto);
      // As the window reads them: the cells the settings name, then those the formulas of the
      // columns' own cells name.
      const unsigned prime = CelleRicalcolo(q);
      CelleRigaDettaglio lette =
          soloLette(tutte, prime | CelleFormuleProprie(q, soloLette(tutte, prime)));
      TestoNumeroErrato.clear();
      const RigaRicalcolata attesa = RicalcolaCelleRiga(tutte, 2, Conta(1), q);
      const QString testoAtteso = TestoNumeroErrato;
      TestoNumeroErrato.clear();
      const RigaRicalcolata avuta = RicalcolaCelleRiga(lette, 2, Conta(1), q);
      EXPECT_TRUE(avuta.modifica == attesa.modifica);
      EXPECT_EQ(avuta.errore, attesa.errore);
      EXPECT_EQ(TestoNumeroErrato, testoAtteso);
    }
  };
  for (const auto& [nome, q] : casi) {
    SCOPED_TRACE(nome);
    confronta(q, riga);
  }
  for (const auto& [nome, formula] : proprie) {
    SCOPED_TRACE(std::string("propria cella ") + nome);
    CelleRigaDettaglio conFormula = riga;
    conFormula.colonne[5] = formula;
    confronta(propria, conFormula);
    conFormula.colonne[8] = QStringLiteral("$iv+$c5");
    confronta(dueProprie, conFormula);
  }
  EXPECT_EQ(CelleRicalcolo(p),
            CellaQuantita | CellaPrezzo | CellaSconto | CellaDescrizioneSeSconto);
  // A column's own cell is read with the extra columns; the cells its formula names after.
  const unsigned colonne = CellaQuantita | CellaPrezzo | CellaSconto | CellaDescrizioneSeSconto |
                           CellaCodice | CellaDescrizione | CellaColonne;
  EXPECT_EQ(CelleRicalcolo(propria), colonne);
  EXPECT_EQ(CelleFormuleProprie(propria, riga), static_cast<unsigned>(CellaIva));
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
  // The row as the editor holds it: its cells and their reading.
  static RigaDettaglio Riga(const CelleRigaDettaglio& celle) {
    RigaDettaglio r;
    r.celle = celle;
    LeggiCelleRiga(celle, r.lettura);
    return r;
  }
  Documento Fattura(const std::vector<RigaDettaglio>& righe) {
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Testata.REC.DGG = 15;
    doc.Testata.REC.DMM = 6;
    doc.Testata.REC.DAA = 2024;
    for (const RigaDettaglio& r : righe) doc.Righe.Accoda(r.lettura.rec);
    return doc;
  }
};

TEST_F(AssegnazioneTotaleRighe, TheResidueEndsOnTheRowThatCanTakeIt) {
  const std::vector<RigaDettaglio> righe = {Riga(CelleDi("A", "Vite", "1", "10")),
                                            Riga(CelleDi("B", "Dado", "3", "20"))};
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
  EXPECT_NEAR(e.righe[0].lettura.rec.PRZ, 9.38, 1e-9);
  EXPECT_NEAR(e.righe[1].lettura.rec.PRZ, 18.73, 1e-9);
  ASSERT_EQ(e.modifiche.size(), 2u);
  EXPECT_EQ(e.modifiche[0].riga, 1);
  EXPECT_NEAR(NumeroDi(e.modifiche[0].prezzo, p.formatoPrezzo), 9.38, 1e-9);
  EXPECT_EQ(e.modifiche[0].importo, Importo(9.38));
  EXPECT_EQ(e.righe[0].celle.importo, Importo(9.38));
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
  EXPECT_NEAR(solo.righe[0].lettura.rec.PRZ, 5.57, 1e-9);
  EXPECT_NEAR(solo.righe[1].lettura.rec.PRZ, 20.0, 1e-9);
}

// A row whose VAT could not be read takes part with VAT 0 and the assignment tells it once at
// the end, by its text; a discount chain is changed in place of the price in the discount mode.
TEST_F(AssegnazioneTotaleRighe, AnUnreadableNumberIsKeptToBeToldOnce) {
  const std::vector<RigaDettaglio> righe = {Riga(CelleDi("A", "Vite", "2", "50", "", "2z"))};
  ASSERT_TRUE(righe[0].lettura.erroreImporto);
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
  EXPECT_EQ(e.righe[0].celle.sconto, *e.modifiche[0].sconto);
}

}  // namespace
}  // namespace qo
