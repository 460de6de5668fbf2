// The arithmetic of the goods loading rows on rows built in the test: amounts, formulas,
// typed amounts, totals, the commands over the rows, a wanted total and the cost-increase
// warning. Expected figures are worked out by hand from the rules (discount factors, VAT
// split, proportional shares), never from the routines themselves.

#include "warehouse/loading/goods_loading_rows.h"

#include "warehouse/loading/goods_loading_info_pages.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <map>

namespace qo {
namespace {

using namespace colcarico;

class RigheCaricoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The settings' defaults: quantities and percentages with the decimals they need,
    // amounts with two, costs with up to four.
    CodFormatoQuantita = 14;
    CodFormatoPerc = 14;
    CodFormatoImportiGenerici = 12;
    CodFormatoImporti = 12;
    CodFormatoCosti = 24;
  }

  static RigaCarico Riga(const char* codice, const char* qta, const char* costo,
                         const char* sconto = "", const char* iva = "22") {
    RigaCarico r;
    r[Codice] = QString::fromUtf8(codice);
    r[Descrizione] = QStringLiteral("Articolo ") + r[Codice];
    r[Quantita] = QString::fromUtf8(qta);
    r[Costo] = QString::fromUtf8(costo);
    r[Sconto] = QString::fromUtf8(sconto);
    r[Iva] = QString::fromUtf8(iva);
    return r;
  }
  static double N(const QString& testo) { return ConvertiReale(testo, 24); }

  ParametriCalcoloCarico p;
  bool errore = false;
};

TEST_F(RigheCaricoTest, RowAmountIsQuantityTimesCostTimesDiscountFactor) {
  struct Caso {
    const char* nome;
    const char* qta;
    const char* costo;
    const char* sconto;
    const char* importo;
  };
  const Caso casi[] = {
      {"chain 10+5 on 2 x 10", "2", "10,00", "10+5", "17,10"},  // 20 x 0,9 x 0,95
      {"no discount", "3", "12,5", "", "37,50"},
      {"percent sign ignored", "4", "25", "20%", "80,00"},
      {"three discounts", "1", "1000", "10+10+10", "729,00"},
      {"negative quantity", "-2", "10", "50", "-10,00"},
      {"blank quantity gives a blank amount", "", "10", "", ""},
      {"expression as quantity", "2*3", "1,5", "", "9,00"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigheCarico righe{Riga("A", c.qta, c.costo, c.sconto)};
    errore = false;
    RicalcolaRigaCarico(righe, 1, p, errore);
    EXPECT_EQ(righe[0][Importo], QString::fromUtf8(c.importo));
    EXPECT_FALSE(errore);
  }
  RigheCarico righe{Riga("A", "due", "10")};
  RicalcolaRigaCarico(righe, 1, p, errore);
  EXPECT_TRUE(errore) << "a quantity that is no number raises the flag";
  EXPECT_EQ(righe[0][Importo], QString());
}

TEST_F(RigheCaricoTest, AdditionalColumnFormulas) {
  p.CalcolaColonneAgg = true;
  p.InizColAgg[1] = QStringLiteral("$QT*2");
  p.FormatoColAgg[1] = 1;                   // whole numbers
  p.InizColAgg[2] = QStringLiteral("$im");  // upper-cased before use
  p.FormatoColAgg[2] = 0;
  p.InizColAgg[3] = QStringLiteral("$CS+$QT");  // "$CS" has no value here and stays
  p.FormatoColAgg[3] = 0;
  p.InizColAgg[4] = QStringLiteral("$PC");
  p.FormatoColAgg[4] = 1;
  p.InizColAgg[5] = QStringLiteral("$CM*10+$NC");
  p.FormatoColAgg[5] = 1;
  p.InizColAgg[6] = QStringLiteral("fisso");  // no placeholder: the cell stays
  p.InizColAgg[7] = QStringLiteral("$C1+1");  // the first additional column
  p.FormatoColAgg[7] = 1;

  RigheCarico righe{Riga("A", "3", "0"), Riga("", "1.500", "0"), Riga("B", "2", "0")};
  righe[1][Descrizione] = QStringLiteral("solo descrizione");
  righe[0][PrimaCategoria] = QStringLiteral("12-Ferramenta");
  righe[0][PrimaAggiuntiva + 5] = QStringLiteral("scritto");
  for (int r = 1; r <= 3; ++r) RicalcolaRigaCarico(righe, r, p, errore);
  EXPECT_FALSE(errore);

  EXPECT_EQ(righe[0][PrimaAggiuntiva], QStringLiteral("6"));
  // 1.500 enters the formula as 1500 (the thousands separator is a setting).
  EXPECT_EQ(QString(righe[1][PrimaAggiuntiva]).remove(QLatin1Char(' ')).remove(QLatin1Char('.')),
            QStringLiteral("3000"));
  // The amount is blank (cost 0) before the formulas: "$IM" reduces to "0", a blank cell.
  EXPECT_EQ(righe[0][PrimaAggiuntiva + 1], QString());
  EXPECT_EQ(righe[0][PrimaAggiuntiva + 2], QStringLiteral("$CS+3"));
  EXPECT_EQ(righe[0][PrimaAggiuntiva + 3], QStringLiteral("1"));
  EXPECT_EQ(righe[1][PrimaAggiuntiva + 3], QString()) << "no code: no running number";
  EXPECT_EQ(righe[2][PrimaAggiuntiva + 3], QStringLiteral("2"));
  EXPECT_EQ(righe[0][PrimaAggiuntiva + 4], QStringLiteral("121"));
  EXPECT_EQ(righe[0][PrimaAggiuntiva + 5], QStringLiteral("scritto"));
  EXPECT_EQ(righe[0][PrimaAggiuntiva + 6], QStringLiteral("7"));

  // A row without code and description has its additional cells emptied.
  RigheCarico vuota{Riga("", "", "")};
  vuota[0][Descrizione].clear();
  vuota[0][PrimaAggiuntiva] = QStringLiteral("resto");
  RicalcolaRigaCarico(vuota, 1, p, errore);
  EXPECT_EQ(vuota[0][PrimaAggiuntiva], QString());

  // A formula typed in the cell itself is used when the column has no initial value.
  EXPECT_EQ(ValutaColonnaAggiuntiva(QStringLiteral("$qt+1"), QString(), 1, righe, 1, errore),
            QStringLiteral("4"));
  EXPECT_EQ(SostituisciSegnaposto(QStringLiteral("$PR*$PR"), QStringLiteral("$PR"),
                                  QStringLiteral("1.234,5 ")),
            QStringLiteral("1234,5*1234,5"));
  EXPECT_EQ(SostituisciSegnaposto(QStringLiteral("$PR+1"), QStringLiteral("$PR"), QString()),
            QStringLiteral("0+1"));
}

TEST_F(RigheCaricoTest, TypedAmountGivesDiscountOrCost) {
  struct Caso {
    const char* nome;
    int modo;
    const char* qta;
    const char* costo;
    const char* sconto;
    const char* importo;
    const char* scontoAtteso;
    double costoAtteso;
  };
  const Caso casi[] = {
      {"discount as one number", 3, "1", "100", "", "90", "10", 100.0},
      {"discount as a chain", 1, "1", "100", "", "85,5", "10+5", 100.0},
      {"cost", 2, "2", "", "10", "90", "10", 50.0},  // 90 / (2 x 0,9)
      {"amount equal to the gross empties the discount", 3, "2", "10", "5", "20", "", 10.0},
      {"mode off only recomputes", 0, "2", "10", "", "99", "", 10.0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigheCarico righe{Riga("A", c.qta, c.costo, c.sconto)};
    righe[0][Importo] = QString::fromUtf8(c.importo);
    p.ModoRicalcoloImporto = c.modo;
    ImportoModificatoRiga(righe, 1, p, errore);
    EXPECT_EQ(righe[0][Sconto], QString::fromUtf8(c.scontoAtteso));
    EXPECT_DOUBLE_EQ(N(righe[0][Costo]), c.costoAtteso);
  }
  EXPECT_FALSE(errore);
}

TEST_F(RigheCaricoTest, TotalsSplitTaxableVatExemptAndDiscount) {
  RigheCarico righe{Riga("A", "2", "10", "10+5", "22"), Riga("", "", ""),
                    Riga("B", "1", "5", "", "0"), Riga("C", "0", "7", "", "10")};
  righe[1][Descrizione].clear();  // a blank row between used rows
  TotaliCarico t = CalcolaTotaliRighe(righe, p, errore);
  EXPECT_FALSE(errore);
  EXPECT_NEAR(t.Imponibile, 17.10, 1e-9);
  EXPECT_NEAR(t.Imposta, 3.762, 1e-9);  // 17,10 x 22%
  EXPECT_NEAR(t.Esente, 5.0, 1e-9);
  EXPECT_NEAR(t.Sconto, 2.90, 1e-9);  // 20 - 17,10
  EXPECT_NEAR(t.Totale(), 25.862, 1e-9);
  EXPECT_EQ(righe[0][Importo], QStringLiteral("17,10")) << "every used row recomputed";

  // Costs including VAT: 122 with VAT 22 counts 100 taxable and 22 VAT.
  p.CostiIvaCompresa = true;
  RigheCarico ivate{Riga("A", "1", "122", "", "22")};
  t = CalcolaTotaliRighe(ivate, p, errore);
  EXPECT_NEAR(t.Imponibile, 100.0, 1e-9);
  EXPECT_NEAR(t.Imposta, 22.0, 1e-9);
  EXPECT_NEAR(t.Esente, 0.0, 1e-12);
}

TEST_F(RigheCaricoTest, CommandsOverTheRows) {
  // VAT added to and taken from the cost.
  RigheCarico righe{Riga("A", "1", "100", "", "22")};
  AggiungiTogliIvaRigaCarico(righe, 1, false, p, errore);
  EXPECT_DOUBLE_EQ(N(righe[0][Costo]), 122.0);
  EXPECT_EQ(righe[0][Importo], QStringLiteral("122,00"));
  AggiungiTogliIvaRigaCarico(righe, 1, true, p, errore);
  EXPECT_DOUBLE_EQ(N(righe[0][Costo]), 100.0);

  // Inverted quantities: only rows with a quantity count.
  RigheCarico tre{Riga("A", "2", "10"), Riga("B", "", "10"), Riga("C", "-1,5", "4")};
  EXPECT_EQ(InvertiQuantitaRighe(tre, p, errore), 2);
  EXPECT_EQ(tre[0][Quantita], QStringLiteral("-2"));
  EXPECT_EQ(tre[1][Quantita], QString());
  EXPECT_EQ(tre[2][Quantita], QStringLiteral("1,5"));
  EXPECT_EQ(tre[0][Importo], QStringLiteral("-20,00"));

  // The stock on hand added (+1) or taken away (-1), for the codes that are articles.
  const std::map<QString, double> giacenze{{QStringLiteral("A"), 5.0}, {QStringLiteral("C"), 1.5}};
  auto giacenza = [&](const QString& codice, double& q) {
    auto it = giacenze.find(codice);
    if (it == giacenze.end()) return false;
    q = it->second;
    return true;
  };
  EXPECT_EQ(SommaQuantitaAttualeRighe(tre, 1, giacenza, p, errore), 2);
  EXPECT_EQ(tre[0][Quantita], QStringLiteral("3"));  // 5 - 2
  EXPECT_EQ(tre[2][Quantita], QStringLiteral("3"));  // 1,5 + 1,5
  EXPECT_EQ(SommaQuantitaAttualeRighe(tre, -1, giacenza, p, errore), 2);
  EXPECT_EQ(tre[0][Quantita], QStringLiteral("-2"));
  EXPECT_EQ(tre[2][Quantita], QStringLiteral("1,5"));

  // Lire and euro: 1936,27 lire are one euro.
  RigheCarico lire{Riga("A", "2", "3872,54"), Riga("B", "1", "")};
  ConvertiEuroLireRighe(lire, true, p, errore);
  EXPECT_DOUBLE_EQ(N(lire[0][Costo]), 2.0);
  EXPECT_EQ(lire[0][Importo], QStringLiteral("4,00"));
  EXPECT_EQ(lire[1][Costo], QString()) << "a blank cost stays blank";
  ConvertiEuroLireRighe(lire, false, p, errore);
  EXPECT_DOUBLE_EQ(N(lire[0][Costo]), 3872.54);
  EXPECT_FALSE(errore);
}

TEST_F(RigheCaricoTest, WantedTotal) {
  auto primo = [](int) { return 1; };
  // Total 244 (100 + 2 x 50, VAT 22%); wanted 488 on every row by the price: each row takes
  // its share (its amount over the total, times the difference) and the costs double.
  RigheCarico righe{Riga("A", "1", "100"), Riga("B", "2", "50")};
  SceltaTotaleCarico scelta;
  scelta.Totale = 488.0;
  TotaliCarico t = AssegnaTotaleRighe(righe, 1, scelta, p, primo, errore);
  EXPECT_NEAR(t.Totale(), 488.0, 0.005);
  EXPECT_NEAR(N(righe[0][Costo]), 200.0, 0.0001);
  EXPECT_NEAR(N(righe[1][Costo]), 100.0, 0.0001);

  // Only the current row: row 2 takes the whole difference, 122 = 100 taxable + 22 VAT, so its
  // amount becomes 200 and its cost 100.
  RigheCarico due{Riga("A", "1", "100"), Riga("B", "2", "50")};
  scelta.Totale = 366.0;
  scelta.SoloRigaAttuale = true;
  t = AssegnaTotaleRighe(due, 2, scelta, p, primo, errore);
  EXPECT_NEAR(t.Totale(), 366.0, 0.01);
  EXPECT_DOUBLE_EQ(N(due[0][Costo]), 100.0);
  EXPECT_NEAR(N(due[1][Costo]), 100.0, 0.01);

  // By the discount: 122 wanted on 100 + 22% VAT at cost 200 means a discount of 50.
  RigheCarico sconto{Riga("A", "1", "200")};
  scelta.Totale = 122.0;
  scelta.SoloRigaAttuale = false;
  scelta.ModificaPrezzo = false;
  AssegnaTotaleRighe(sconto, 1, scelta, p, primo, errore);
  EXPECT_EQ(sconto[0][Sconto], QStringLiteral("50"));
  EXPECT_DOUBLE_EQ(N(sconto[0][Costo]), 200.0);

  // A total equal to the current one changes nothing.
  RigheCarico uguale{Riga("A", "3", "10", "10")};
  scelta.Totale = 32.94;  // 27 + 22%
  AssegnaTotaleRighe(uguale, 1, scelta, p, primo, errore);
  EXPECT_EQ(uguale[0][Costo], QStringLiteral("10"));
  EXPECT_EQ(uguale[0][Sconto], QStringLiteral("10"));
  EXPECT_EQ(uguale[0][Importo], QStringLiteral("27,00"));

  // A row with a discount of 100 or without quantity cannot take part.
  RigheCarico esclusi{Riga("A", "1", "10", "100"), Riga("B", "", "10")};
  EXPECT_FALSE(RigaAssegnabile(esclusi, 1, errore));
  EXPECT_FALSE(RigaAssegnabile(esclusi, 2, errore));
  EXPECT_FALSE(errore);
}

TEST_F(RigheCaricoTest, CostIncreaseWarningAndPageTexts) {
  double perc = 0.0;
  // Threshold 3%: 10,40 over a last cost of 10 is 4% more.
  EXPECT_TRUE(AumentoCostoEccessivo(10.40, 10.0, 0.0, 1.03, perc));
  EXPECT_NEAR(perc, 4.0, 1e-9);
  EXPECT_FALSE(AumentoCostoEccessivo(10.30, 10.0, 0.0, 1.03, perc)) << "exactly 3% is allowed";
  EXPECT_FALSE(AumentoCostoEccessivo(50.0, 0.0, 0.0, 1.03, perc)) << "no last cost";
  // A unit factor of 2: a box of two at 20,80 is 10,40 a piece.
  EXPECT_TRUE(AumentoCostoEccessivo(20.80, 10.0, 2.0, 1.03, perc));
  EXPECT_NEAR(perc, 4.0, 1e-9);
  EXPECT_EQ(TestoAumentoCosto(QStringLiteral("Vite M6"), 3.0, 4.0),
            QStringLiteral("L'articolo \"Vite M6\" ha subito un aumento del Costo di Acquisto "
                           "maggiore del 3% precisamente il 4%"));

  EXPECT_EQ(TestoGiacenzaCarico(QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("2"),
                                QStringLiteral("13"), true),
            QStringLiteral("10 (+5-2=13)"));
  EXPECT_EQ(TestoGiacenzaCarico(QStringLiteral("10"), QStringLiteral("-5"), QStringLiteral("-2"),
                                QStringLiteral("13"), true),
            QStringLiteral("10 (-5-2=13)"));
  EXPECT_EQ(TestoGiacenzaCarico(QString(), QString(), QString(), QString(), false),
            QStringLiteral("0"));
  EXPECT_EQ(TestoGiacenzaCarico(QStringLiteral("7"), QString(), QString(), QString(), false),
            QStringLiteral("7"));

  const QString fornitori = QStringLiteral("Rossi Forniture srl, Bianchi spa, Verdi snc");
  EXPECT_EQ(AccorciaFornitori(fornitori, [](const QString& t) { return t.size() <= 30; }),
            QStringLiteral("Rossi Forniture srl, Bianc..."));
  EXPECT_EQ(AccorciaFornitori(fornitori, [](const QString&) { return false; }).size(), 15);
  EXPECT_EQ(AccorciaFornitori(QStringLiteral("breve"), [](const QString&) { return false; }),
            QStringLiteral("breve"));
}

TEST_F(RigheCaricoTest, TotalsAndVatFiguresAsThePagesShowThem) {
  CodFormatoPrezzi = 12;
  TotaliCarico t;
  t.Imponibile = 17.10;
  t.Imposta = 3.762;
  t.Esente = 5.0;
  t.Sconto = 2.90;
  TestiTotaliCarico testi = TestiTotali(t);
  EXPECT_EQ(testi.Imponibile, QStringLiteral("17,10"));
  EXPECT_EQ(testi.Iva, QStringLiteral("3,76"));
  EXPECT_EQ(testi.Esente, QStringLiteral("5,00"));
  EXPECT_EQ(testi.Sconto, QStringLiteral("2,90"));
  EXPECT_EQ(testi.Totale, QStringLiteral("25,86"));  // the rounded parts added
  EXPECT_EQ(testi.Somma, QStringLiteral("17,10 + 3,76 = 25,86"));
  testi = TestiTotali(TotaliCarico());
  EXPECT_EQ(testi.Imponibile, QString());
  EXPECT_EQ(testi.Esente, QString());
  EXPECT_EQ(testi.Sconto, QString());
  EXPECT_EQ(testi.Totale, QStringLiteral("0,00"));
  EXPECT_EQ(testi.Somma, QStringLiteral("0,00"));

  // Costs including VAT: an amount of 122 for one piece at 22% is 100 without it.
  IvaRigaCarico iva = CostiIvaRiga(122.0, 1.0, 22.0, true);
  EXPECT_EQ(iva.EtichettaCosto, QStringLiteral("Costo IVA esclusa"));
  EXPECT_EQ(iva.Costo, QStringLiteral("100,00"));
  EXPECT_EQ(iva.Importo, QStringLiteral("100,00"));
  // Costs without VAT: 100 for two pieces is 61 each and 122 in all with it.
  iva = CostiIvaRiga(100.0, 2.0, 22.0, false);
  EXPECT_EQ(iva.EtichettaImporto, QStringLiteral("Importo IVA compresa"));
  EXPECT_EQ(iva.Costo, QStringLiteral("61,00"));
  EXPECT_EQ(iva.Importo, QStringLiteral("122,00"));
  EXPECT_EQ(CostiIvaRiga(100.0, 0.0, 22.0, false).Costo, QString()) << "no quantity: 0";
}

}  // namespace
}  // namespace qo
