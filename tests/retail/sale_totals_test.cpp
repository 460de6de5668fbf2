// The retail sale's totals (VAT-inclusive prices, exempt rows, discounts, returns, rounding of
// the shown figures), the stock figures of the current row with their warnings and row marker,
// and the panels of the sale window for the row under the cursor, seen as a person sees them.

#include "retail/sale/sale_totals.h"

#include "documents/store/document.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "printing/values/document_values.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_print.h"
#include "retail/sale/sale_window.h"
#include "retail/sale_window_support.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

struct RigaProva {
  double qta, prezzo, iva, sc1;
};

Vendita VenditaDi(std::initializer_list<RigaProva> righe, bool reso) {
  Vendita v;
  v.stato.ResoOk = reso;
  for (const RigaProva& r : righe) {
    Rec_DettFatt2v rec;
    rec.CodArt = QStringLiteral("A");
    rec.DSCR = QStringLiteral("Articolo");
    rec.QTA1 = r.qta;
    rec.PRZ = r.prezzo;
    rec.IVA3 = r.iva;
    rec.SC1 = r.sc1;
    v.righe.Accoda(rec);
  }
  return v;
}

class TotaliVenditaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ivaCompresa_ = PrezziIvaCompresaOk;
    formato_ = CodFormatoImporti;
    CodFormatoImporti = 12;
  }
  void TearDown() override {
    PrezziIvaCompresaOk = ivaCompresa_;
    CodFormatoImporti = formato_;
  }
  bool ivaCompresa_ = false;
  int formato_ = 0;
};

// Each case worked out by hand: with prices including VAT each row's value is taken out of
// VAT (price x quantity / (1 + rate / 100)) before its discount; the figures are summed
// unrounded and rounded only when shown.
TEST_F(TotaliVenditaTest, TableOfSalesWorkedOutByHand) {
  struct Caso {
    const char* nome;
    bool ivaCompresa;
    bool reso;
    std::initializer_list<RigaProva> righe;
    double imponibile, imposta, esente, sconto, quantita, totale;
    const char *tImponibile, *tImposta, *tSconto, *tEsente, *tTotale, *tQuantita, *tSomma;
  };
  const Caso casi[] = {
      // 2 x 12.20 = 24.40 with VAT 22: 20.00 + 4.40.
      {"one row VAT included",
       true,
       false,
       {{2, 12.20, 22, 0}},
       20.0,
       4.40,
       0,
       0,
       2,
       24.40,
       "20,00",
       "4,40",
       "",
       "",
       "24,40",
       "Qtà = 2",
       "20,00 + 4,40 = 24,40"},
      // Row 2 at VAT 0: 5.00 exempt. Row 3: 30 / 1.22 = 24.5901639; 10% off: 22.1311475
      // taxable, 2.4590164 discount, 4.8688525 VAT. Taxable 42.1311475, VAT 9.2688525,
      // total 42.1311475 + 9.2688525 + 5 = 56.40.
      {"exempt row and a discount",
       true,
       false,
       {{2, 12.20, 22, 0}, {1, 5.00, 0, 0}, {3, 10.00, 22, 10}},
       42.1311475,
       9.2688525,
       5.0,
       2.4590164,
       6,
       56.40,
       "42,13",
       "9,27",
       "2,46",
       "5,00",
       "56,40",
       "Qtà = 6",
       "42,13 + 9,27 = 56,40"},
      // Prices without VAT: 3 x 0.333 = 0.999 and 0.335, taxable 1.334, VAT 0.29348, total
      // 1.62748: the total shows 1,63 although the shown parts add up to 1,62.
      {"rounding of the shown figures",
       false,
       false,
       {{3, 0.333, 22, 0}, {1, 0.335, 22, 0}},
       1.334,
       0.29348,
       0,
       0,
       4,
       1.62748,
       "1,33",
       "0,29",
       "",
       "",
       "1,63",
       "Qtà = 4",
       "1,33 + 0,29 = 1,63"},
      // A return: 2 x 10 at 50% is a value of 10, taxable -10, VAT -2.20; the discount (10)
      // and the quantity (2) stay positive.
      {"return",
       false,
       true,
       {{2, 10.00, 22, 50}},
       -10.0,
       -2.20,
       0,
       10.0,
       2,
       -12.20,
       "-10,00",
       "-2,20",
       "10,00",
       "",
       "-12,20",
       "Qtà = 2",
       "-10,00 + -2,20 = -12,20"},
      // A rate of 110 counts as 10.
      {"rate over 100",
       false,
       false,
       {{1, 100, 110, 0}},
       100,
       10,
       0,
       0,
       1,
       110,
       "100,00",
       "10,00",
       "",
       "",
       "110,00",
       "Qtà = 1",
       "100,00 + 10,00 = 110,00"},
      // No rows: the total shows 0,00, the rest blank.
      {"empty", true, false, {}, 0, 0, 0, 0, 0, 0, "", "", "", "", "0,00", "Qtà = ", "0,00"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    PrezziIvaCompresaOk = c.ivaCompresa;
    Vendita v = VenditaDi(c.righe, c.reso);
    const TotaliVendita t = CalcolaTotaliVendita(v);
    EXPECT_NEAR(t.Imponibile, c.imponibile, 1e-6);
    EXPECT_NEAR(t.Imposta, c.imposta, 1e-6);
    EXPECT_NEAR(t.Esente, c.esente, 1e-6);
    EXPECT_NEAR(t.Sconto, c.sconto, 1e-6);
    EXPECT_NEAR(t.Quantita, c.quantita, 1e-9);
    EXPECT_NEAR(t.Totale, c.totale, 1e-6);
    EXPECT_NEAR(v.stato.TotaleVendita, c.totale, 1e-6);
    EXPECT_NEAR(v.stato.TotImposta, c.imposta, 1e-6);
    const TestiTotaliVendita testi = ComponiTestiTotaliVendita(t);
    EXPECT_EQ(testi.Imponibile, QString::fromUtf8(c.tImponibile));
    EXPECT_EQ(testi.Imposta, QString::fromUtf8(c.tImposta));
    EXPECT_EQ(testi.Sconto, QString::fromUtf8(c.tSconto));
    EXPECT_EQ(testi.Esente, QString::fromUtf8(c.tEsente));
    EXPECT_EQ(testi.Totale, QString::fromUtf8(c.tTotale));
    EXPECT_EQ(testi.Quantita, QString::fromUtf8(c.tQuantita));
    EXPECT_EQ(testi.Somma, QString::fromUtf8(c.tSomma));
  }
}

// The module print of a sale shows the VAT of each rate: the sale's rows become the summary
// lines of the print's header, and the VAT total is theirs, so nothing is left over for the
// print to show as the VAT of gift rows ("Omaggio"). Worked by hand: 2 x 10,00 at 22 % is
// 20,00 with 4,40; 1 x 4,33 at 10 % is 4,33 with 0,433, printed 0,43; 3,00 at 0 % is exempt;
// the VAT total 4,40 + 0,43 = 4,83 (the sale's unrounded 4,833). A return prints the same
// lines negative.
TEST_F(TotaliVenditaTest, TheModulePrintShowsTheVatOfEachRateAndNoGiftVat) {
  for (const bool reso : {false, true}) {
    SCOPED_TRACE(reso ? "return" : "sale");
    const QString segno = reso ? QStringLiteral("-") : QString();
    PrezziIvaCompresaOk = false;
    Vendita v = VenditaDi({{2, 10.00, 22, 0}, {1, 4.33, 10, 0}, {1, 3.00, 0, 0}}, reso);
    const TotaliVendita t = CalcolaTotaliVendita(v);
    Documento doc;
    TestataStampaVendita(v.stato, t, QStringLiteral("07"), doc.Testata.REC);
    const Rec_TestFatt2v& h = doc.Testata.REC;
    EXPECT_DOUBLE_EQ(h.ALQ_IVA[1], 22);
    EXPECT_NEAR(h.TOTALI_IMP[1], reso ? -20.00 : 20.00, 1e-9);
    EXPECT_DOUBLE_EQ(h.ALQ_IVA[2], 10);
    EXPECT_NEAR(h.TOTALI_IMP[2], reso ? -4.33 : 4.33, 1e-9);
    EXPECT_DOUBLE_EQ(h.ALQ_IVA[3], 0);
    EXPECT_DOUBLE_EQ(h.ALQ_IVA[4], 0);
    EXPECT_NEAR(h.TOT_IMPOSTA, reso ? -4.83 : 4.83, 1e-9);
    EXPECT_NEAR(h.TOT_NON_SOGG, reso ? -3.00 : 3.00, 1e-9);

    AzzeraStatoValoriStampa();
    IniziaValoriDocumento(doc);
    EXPECT_EQ(ValoreTotali(doc, 2), segno + QStringLiteral("20,00"));
    EXPECT_EQ(ValoreTotali(doc, 3), segno + QStringLiteral("4,40"));
    EXPECT_EQ(ValoreTotali(doc, 5), segno + QStringLiteral("4,33"));
    EXPECT_EQ(ValoreTotali(doc, 6), segno + QStringLiteral("0,43"));
    EXPECT_EQ(ValoreTotali(doc, 10), QString());
    EXPECT_EQ(ValoreTotali(doc, 11), QString());
    EXPECT_EQ(ValoreTotali(doc, 12), QString());
    EXPECT_EQ(ValoreTotali(doc, 14), segno + QStringLiteral("4,83"));
  }
}

TEST(ScortaRigaVendita, LeftStockShortageMinimumAndMarker) {
  struct Caso {
    const char* nome;
    bool trovato, codiceVuoto;
    double disponibile, quantita, minima;
    bool reso, prodotto;
    bool visibile;
    double restano;
    bool mancanza, sottoMinima;
    const char* marcatore;
  };
  const Caso casi[] = {
      {"stock 5, minimum 3, quantity 4", true, false, 5, 4, 3, false, false, true, 1, false, true,
       "1"},
      {"stock 2, quantity 4", true, false, 2, 4, 0, false, false, true, -2, true, false, "2"},
      {"shortage and below minimum: the shortage marks", true, false, 2, 4, 1, false, false, true,
       -2, true, true, "2"},
      {"produced article: flagged, no marker", true, false, 2, 4, 1, false, true, true, -2, true,
       true, ""},
      {"enough stock", true, false, 10, 4, 3, false, false, true, 6, false, false, ""},
      {"exactly all the stock", true, false, 4, 4, 0, false, false, true, 0, false, false, ""},
      {"return adds to the stock", true, false, 2, 4, 3, true, false, true, 6, false, false, ""},
      {"quantity zero: nothing shown", true, false, 2, 0, 3, false, false, false, 0, false, false,
       ""},
      {"code not found", false, false, 0, 4, 0, false, false, false, 0, false, false, "3"},
      {"blank code", false, true, 0, 4, 0, false, false, false, 0, false, false, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const ScortaRigaVendita s = ValutaScortaRigaVendita(c.trovato, c.codiceVuoto, c.disponibile,
                                                        c.quantita, c.minima, c.reso, c.prodotto);
    EXPECT_EQ(s.RestanoVisibile, c.visibile);
    if (c.visibile) EXPECT_DOUBLE_EQ(s.Restano, c.restano);
    EXPECT_EQ(s.Mancanza, c.mancanza);
    EXPECT_EQ(s.SottoMinima, c.sottoMinima);
    EXPECT_EQ(s.Marcatore, QString::fromLatin1(c.marcatore));
  }
}

TEST(ScortaRigaVendita, StockTextWithOrderedCommittedAndAvailable) {
  EXPECT_EQ(TestoGiacenzaVendita("10", "5", "2", "13", true), QStringLiteral("10 (+5-2=13)"));
  EXPECT_EQ(TestoGiacenzaVendita("10", "-5", "-2", "3", true), QStringLiteral("10 (-5-2=3)"));
  // Available quantity blank, or committed quantities not kept: the stock alone.
  EXPECT_EQ(TestoGiacenzaVendita("10", "5", "2", "", true), QStringLiteral("10"));
  EXPECT_EQ(TestoGiacenzaVendita("10", "5", "2", "13", false), QStringLiteral("10"));
}

// --- The window, opened from the standard registries as a person opens it.

class PannelliVenditaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2025, 6, 10));
    ImpostaDataLavoro();
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a, {{1, "VITE6"},
                 {3, "Vite M6"},
                 {4, "PZ"},
                 {5, "22"},
                 {6, "12,20"},
                 {7, "11,00"},
                 {12, "3"},
                 {22, "5"},
                 {28, "5,00"}});
    Ricarica(a);
  }
  static void Digita(FinestraVendita& f, int k, int riga, const QString& testo) {
    test::DigitaInVendita(f, k, riga, testo);
  }
  static QString Testo(FinestraVendita& f, const char* nome) {
    QLabel* l = f.findChild<QLabel*>(QLatin1String(nome));
    EXPECT_NE(l, nullptr) << nome;
    return l == nullptr ? QString() : l->text();
  }
  void Apri(const std::function<void(FinestraVendita&)>& azione) {
    test::ApriVenditaCon(true, azione);
  }
  static void Esci(FinestraVendita& f) { test::EsciDallaVendita(f); }
};

// A scanned article, quantity 4 of a stock of 5 with a minimum of 3: one left, below the
// minimum, the row marked "1". Quantity 7: two short, the warning given once (its box ticked
// switches it off for good), the row marked "2". The cursor on the blank code cell of the next row
// keeps showing the article.
TEST_F(PannelliVenditaTest, TheCurrentRowsStockPricesAndWarnings) {
  Apri([&](FinestraVendita& f) {
    // The sale settings are loaded when the window opens.
    ParametriEditor.AvvisoGiacenzaNegativaOk = true;
    PrezziIvaCompresaOk = true;
    ProduzioneDisattivataOk = true;  // the shortage warning is given without production
    platform::Griglia& g = *f.Griglia();
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("4"));
    g.setCurrentCell(1, f.Col(KvDescrizione));
    EXPECT_EQ(Testo(f, "Label_Giacenza"), QStringLiteral("5"));
    EXPECT_TRUE(Testo(f, "Label_Restano").startsWith(QStringLiteral("1")));
    EXPECT_FALSE(Testo(f, "Label_Restano").contains(QStringLiteral("<===")));
    EXPECT_EQ(Testo(f, "Label_Minima"), QStringLiteral("3 <=== "));
    EXPECT_EQ(g.Cella(ColVenditaMarcatore, 1), QStringLiteral("1"));
    // 4 x 12.20 with VAT included: 40.00 + 8.80 = 48.80.
    EXPECT_EQ(Testo(f, "Label_Totale"), QStringLiteral("Totale 48,80"));
    EXPECT_EQ(Testo(f, "Label_Somma"), QStringLiteral("Totale: 40,00 + 8,80 = 48,80"));
    EXPECT_EQ(Testo(f, "Label_TotQuantita"), QStringLiteral("Qtà = 4"));
    EXPECT_EQ(Testo(f, "Label_Listino1"), QStringLiteral("12,20"));
    EXPECT_EQ(Testo(f, "Label_Listino2"), QStringLiteral("11,00"));
    EXPECT_EQ(Testo(f, "Label_Costo1"), QStringLiteral("5,00"));
    EXPECT_TRUE(Testo(f, "Label_PrezzoListino").endsWith(QStringLiteral("12,20")));

    // The person ticks "Non visualizzare più questo messaggio" on the shortage warning.
    const std::size_t avvisi = test::Porta().messaggi.size();
    test::Porta().nonMostrarePiuAlProssimoMessaggio = true;
    Digita(f, KvQuantita, 1, QStringLiteral("7"));
    g.setCurrentCell(1, f.Col(KvDescrizione));
    EXPECT_EQ(Testo(f, "Label_Restano"), QStringLiteral("-2 <=== "));
    EXPECT_EQ(g.Cella(ColVenditaMarcatore, 1), QStringLiteral("2"));
    std::size_t mancanze = 0;
    for (std::size_t i = avvisi; i < test::Porta().messaggi.size(); ++i)
      if (test::Porta().messaggi[i].testo.contains(
              QStringLiteral("Quantità NON in magazzino (VITE6)")))
        ++mancanze;
    EXPECT_EQ(mancanze, 1u) << test::Porta().testiMostrati().join('|').toStdString();
    // The tick switched the sale setting off, in the settings file too.
    EXPECT_FALSE(ParametriEditor.AvvisoGiacenzaNegativaOk);
    const int tipo = TipoParametriEditor;
    CaricaParametriEditor(tipo);
    EXPECT_FALSE(ParametriEditor.AvvisoGiacenzaNegativaOk);

    // A double click on the price of list 2 takes it into the row: 7 x 11.00 = 77.00.
    QLabel* listino2 = f.findChild<QLabel*>(QStringLiteral("Label_Listino2"));
    ASSERT_NE(listino2, nullptr);
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(listino2, &doppio);
    EXPECT_DOUBLE_EQ(ConvertiReale(g.Cella(f.Col(KvPrezzo), 1), CodFormatoPrezzi), 11.0);
    EXPECT_EQ(Testo(f, "Label_Totale"), QStringLiteral("Totale 77,00"));

    // "Reso Merce": the values turn negative, the returned goods add to the stock.
    f.CheckBox_Reso->setChecked(true);
    EXPECT_EQ(Testo(f, "Label_Totale"), QStringLiteral("Totale -77,00"));
    EXPECT_EQ(Testo(f, "Label_TotQuantita"), QStringLiteral("Qtà = 7"));
    EXPECT_EQ(Testo(f, "Label_Restano"), QStringLiteral("12"));
    EXPECT_EQ(g.Cella(ColVenditaMarcatore, 1), QString());
    f.CheckBox_Reso->setChecked(false);
    EXPECT_EQ(g.Cella(ColVenditaMarcatore, 1), QStringLiteral("2"));

    // The blank code cell under the row: still the article of row 1.
    g.setCurrentCell(2, f.Col(KvCodice));
    EXPECT_EQ(Testo(f, "Label_Giacenza"), QStringLiteral("5"));
    EXPECT_EQ(f.Finestra().RigaInfo, 1);
    const QStringList difetti = test::DifettiAdattamento(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
    Esci(f);
  });
}

}  // namespace
}  // namespace qo
