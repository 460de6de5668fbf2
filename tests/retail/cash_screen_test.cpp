// The touch receipt screen: banknotes, keypad, "=", ",12", "Abbuona" and the payment kinds on
// the receipt's values, the colours of the change, the places of the keys and money buttons,
// the preview text line by line, and the screen as the cashier works it (offscreen).

#include "retail/register/cash_screen.h"

#include "documents/store/document_records.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_completion.h"
#include "retail/register/receipt_window.h"
#include "retail/sale/sale_state.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Starts a receipt with no discount, so Totale equals Subtotale; everything else keeps its
// defaults, which include one payment in use. Amounts are Italian text with a decimal comma.
StatoCassa StatoSuTotale(const char* subtotale) {
  StatoCassa s;
  s.Valori.Subtotale = QString::fromUtf8(subtotale);
  s.Valori.Totale = s.Valori.Subtotale;
  return s;
}

// --- Rules on the values.

TEST(RegoleCassa, FiftyAndTwentyOnSixtyTwoThirtyGiveSevenSeventyChangeOnGreen) {
  StatoCassa s = StatoSuTotale("62,30");
  // A kind other than cash is set first, so that the check below proves the banknote resets it to
  // 0.
  s.Valori.TipoPagamento[0] = 3;
  // The amount is in cents and adds to what is already paid: 50,00 then 20,00 make 70,00, and
  // 70,00 - 62,30 leaves 7,70. SommaParziale records the pieces as text.
  PremiMonetaCassa(s, 5000);
  PremiMonetaCassa(s, 2000);
  EXPECT_EQ(s.Valori.Pagamento[0], "70,00");
  EXPECT_EQ(s.Valori.TipoPagamento[0], 0);  // a banknote is cash
  EXPECT_EQ(s.Valori.Resto, "7,70");
  EXPECT_EQ(s.SommaParziale, "50+20");
  const EsitoRicalcoloCassa e = RicalcolaCassa(s.Valori, false);
  EXPECT_EQ(e.SfondoResto, QColor(198, 255, 226));
  EXPECT_FALSE(e.RestoRosso);
  EXPECT_FALSE(e.TotaleRosso);
  // Coins are added in cents.
  PremiMonetaCassa(s, 50);
  PremiMonetaCassa(s, 5);
  EXPECT_EQ(s.Valori.Pagamento[0], "70,55");
  // Only the start and the separator are pinned, not how amounts below one euro are written in the
  // running sum.
  EXPECT_TRUE(s.SommaParziale.startsWith("50+20+"));
}

TEST(RegoleCassa, ColoursOfTheChangeBySign) {
  // A single cent short is enough for the red background, while an exact zero keeps the neutral
  // one and marks Totale in red instead.
  struct Caso {
    double d;
    QColor sfondo;
    bool restoRosso, totaleRosso;
  } casi[] = {{7.7, QColor(198, 255, 226), false, false},
              {0, ColoreInfoCassa(), false, true},
              {-0.01, QColor(255, 206, 198), true, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.d);
    const EsitoRicalcoloCassa e = ColoriRicalcoloCassa(c.d);
    EXPECT_EQ(e.SfondoResto, c.sfondo);
    EXPECT_EQ(e.RestoRosso, c.restoRosso);
    EXPECT_EQ(e.TotaleRosso, c.totaleRosso);
  }
  // No payment: Resto blank, difference 0, Totale red.
  StatoCassa s = StatoSuTotale("62,30");
  // 62,30 less 2,30 makes 60,00. Nothing has been paid, so the difference is held at 0 and does
  // not become -60,00; the colours are those of the zero case above.
  s.Valori.Abbuono = "2,30";
  const EsitoRicalcoloCassa e = RicalcolaCassa(s.Valori, true);
  EXPECT_EQ(s.Valori.Totale, "60,00");
  EXPECT_EQ(s.Valori.Resto, "");
  EXPECT_EQ(e.Differenza, 0);
  EXPECT_TRUE(e.TotaleRosso);
}

TEST(RegoleCassa, AutomaticPaymentOpensTheSecondPaymentOfTheKindPressed) {
  StatoCassa s = StatoSuTotale("62,30");
  s.PagamentoAutomatico = true;
  s.Valori.Pagamento[0] = "20";
  RicalcolaCassa(s.Valori, false);
  // Payment 1 covers 20 of 62,30, so with the automatic option the key opens payment 2 with its
  // kind and leaves the kind of payment 1 as it was.
  TipoPagamentoCassa(s, 1);  // "Carta"
  EXPECT_EQ(s.Valori.NumeroPagamenti, 2);
  EXPECT_EQ(s.Valori.TipoPagamento[1], 1);
  EXPECT_EQ(s.Valori.TipoPagamento[0], 0);
  EXPECT_EQ(s.Valori.Pagamento[0], "20,00");  // rewritten when payment 2 opens
  // Without the option the kind goes to the current payment.
  StatoCassa t = StatoSuTotale("62,30");
  t.Valori.Pagamento[0] = "20,00";
  TipoPagamentoCassa(t, 2);
  EXPECT_EQ(t.Valori.NumeroPagamenti, 1);
  EXPECT_EQ(t.Valori.TipoPagamento[0], 2);
  // With "Saldo automat." the second payment takes what is missing.
  s.SaldoAutomatico = true;
  // Payment 2 is already open, so the key changes its kind from 1 to 2 and fills in 62,30 - 20,00
  // = 42,30. A change of zero is shown as blank.
  TipoPagamentoCassa(s, 2);
  EXPECT_EQ(s.Valori.TipoPagamento[1], 2);
  EXPECT_EQ(s.Valori.Pagamento[1], "42,30");
  EXPECT_EQ(s.Valori.Resto, "");
}

TEST(RegoleCassa, BalanceKey) {
  // Payment 1 already covers the total: nothing changes, the running sum stays.
  for (const char* pagato : {"62,30", "70,00"}) {
    SCOPED_TRACE(pagato);
    StatoCassa s = StatoSuTotale("62,30");
    s.Valori.Pagamento[0] = pagato;
    s.SommaParziale = "50+20";
    // Resto must be current before the copy is taken: blank for 62,30 and 7,70 for 70,00. The
    // balance key then has to leave both as they are.
    RicalcolaCassa(s.Valori, true);
    const ValoriScontrino prima = s.Valori;
    SaldoCassa(s);
    EXPECT_EQ(s.Valori.Pagamento[0], prima.Pagamento[0]);
    EXPECT_EQ(s.Valori.Resto, prima.Resto);
    EXPECT_EQ(s.SommaParziale, "50+20");
  }
  // A payment short of the total is replaced by the total.
  StatoCassa s = StatoSuTotale("62,30");
  s.Valori.Pagamento[0] = "50,00";
  s.SommaParziale = "50";
  RicalcolaCassa(s.Valori, true);
  EXPECT_EQ(s.Valori.Resto, "-12,30");
  // The amount is replaced, not topped up with another piece, so the running sum "50" no longer
  // describes it and is emptied.
  SaldoCassa(s);
  EXPECT_EQ(s.Valori.Pagamento[0], "62,30");
  EXPECT_EQ(s.Valori.Resto, "");
  EXPECT_EQ(s.SommaParziale, "");
  // Two payments: the second takes what the first leaves.
  StatoCassa d = StatoSuTotale("62,30");
  d.Valori.NumeroPagamenti = 2;
  d.Valori.Pagamento[0] = "20,00";
  d.Valori.Pagamento[1] = "5,00";
  RicalcolaCassa(d.Valori, true);
  // The 5,00 is discarded rather than added to: 62,30 - 20,00 = 42,30. The first payment is left
  // alone.
  SaldoCassa(d);
  EXPECT_EQ(d.Valori.Pagamento[0], "20,00");
  EXPECT_EQ(d.Valori.Pagamento[1], "42,30");
  // A return: the total with a minus sign.
  StatoCassa r = StatoSuTotale("-62,30");
  r.Valori.Reso = true;
  // No payment has been entered, and zero is greater than the negative total; the key must still
  // write the amount and not take the return as already covered.
  SaldoCassa(r);
  EXPECT_EQ(r.Valori.Pagamento[0], "-62,30");
  EXPECT_EQ(r.Valori.Resto, "");
}

TEST(RegoleCassa, CentsAndAbbuonaKeys) {
  StatoCassa s = StatoSuTotale("10,35");
  // The key moves the cents of the total into the Abbuono, 10,35 giving 0,35, so the customer pays
  // a round amount.
  AbbuonaCentesimiCassa(s);
  EXPECT_EQ(s.Valori.Abbuono, "0,35");
  EXPECT_EQ(s.Valori.Totale, "10,00");
  // Added to an Abbuono already there.
  StatoCassa t = StatoSuTotale("10,35");
  t.Valori.Abbuono = "1,00";
  // The total net of the earlier Abbuono is 9,35; its 0,35 joins the 1,00 already there and leaves
  // 9,00.
  AbbuonaCentesimiCassa(t);
  EXPECT_EQ(t.Valori.Abbuono, "1,35");
  EXPECT_EQ(t.Valori.Totale, "9,00");
  // "Abbuona": the part the payments leave becomes the Abbuono.
  StatoCassa a = StatoSuTotale("62,30");
  a.Valori.Pagamento[0] = "60";
  // 62,30 - 60 = 2,30 goes to the Abbuono, so the payment now equals the total and the change is
  // blank. The typed "60" is also rewritten with its decimals.
  AbbuonaCassa(a);
  EXPECT_EQ(a.Valori.Abbuono, "2,30");
  EXPECT_EQ(a.Valori.Totale, "60,00");
  EXPECT_EQ(a.Valori.Pagamento[0], "60,00");
  EXPECT_EQ(a.Valori.Resto, "");
}

TEST(RegoleCassa, KeypadEditsTheActiveField) {
  StatoCassa s = StatoSuTotale("62,30");
  s.SommaParziale = "50";
  // Keys append raw characters, so "70,5" stays unformatted while being typed, but the change
  // already reads it as 70,50. Typing by hand also drops the running sum of banknotes.
  for (QChar c : QStringLiteral("70,5")) TastoCassa(s, c);
  EXPECT_EQ(s.Valori.Pagamento[0], "70,5");
  EXPECT_EQ(s.SommaParziale, "");
  EXPECT_EQ(s.Valori.Resto, "8,20");
  CancellaCarattereCassa(s);
  EXPECT_EQ(s.Valori.Pagamento[0], "70,");
  // Abbuono mode: the keys go to the Abbuono.
  ModoAbbuonoCassa(s);
  // The same key function writes to another field once the mode changes. The total falls to 60,30,
  // and the change of 9,70 shows that the unfinished "70," is read as 70.
  TastoCassa(s, u'2');
  EXPECT_EQ(s.Valori.Abbuono, "2");
  EXPECT_EQ(s.Valori.Totale, "60,30");
  EXPECT_EQ(s.Valori.Resto, "9,70");
  CancellaCampoCassa(s);  // no voucher: back to blank
  EXPECT_EQ(s.Valori.Abbuono, "");
  EXPECT_EQ(s.Valori.Pagamento[0], "70,");
  ModoPagamentoCassa(s);
  // Clearing acts on the active field alone, which is why the payment survived the previous clear
  // and goes only after the mode is switched back.
  CancellaCampoCassa(s);
  EXPECT_EQ(s.Valori.Pagamento[0], "");
  // Clear all: every payment and one payment left.
  ImpostaPagamentiCassa(s, 3);
  s.Valori.Pagamento = {"1,00", "2,00", "3,00"};
  s.Valori.Abbuono = "1,00";
  s.SommaParziale = "1";
  AzzeraDatiCassa(s);
  EXPECT_EQ(s.Valori.NumeroPagamenti, 1);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(s.Valori.Pagamento, (std::array<QString, 3>{"", "", ""}));
  EXPECT_EQ(s.Valori.Abbuono, "");
  EXPECT_EQ(s.SommaParziale, "");
  EXPECT_FALSE(s.ModoAbbuono);
}

TEST(RegoleCassa, VoucherSetsTheAbbuono) {
  // The loyalty switch and the vouchers' values and points are globals, not fields of the state,
  // so they must be set before a voucher is chosen.
  PuntiFedeltaOk = true;
  BuonoValore2 = 5;
  BuonoPunti2 = 50;
  StatoCassa s = StatoSuTotale("62,30");
  ScegliBuonoCassa(s, 2);
  EXPECT_EQ(s.Valori.BuonoScelto, 2);
  EXPECT_EQ(s.Valori.Abbuono, "5,00");
  EXPECT_EQ(s.Valori.Totale, "57,30");
  // Clearing the Abbuono field gives the voucher's value back.
  ModoAbbuonoCassa(s);
  // A value typed over the voucher's makes the difference visible: with a voucher chosen, clearing
  // gives 5,00 back, not the blank seen in the keypad test.
  s.Valori.Abbuono = "9";
  CancellaCampoCassa(s);
  EXPECT_EQ(s.Valori.Abbuono, "5,00");
  // Dropping the voucher must undo everything it set: number, Abbuono, caption and total.
  NessunBuonoCassa(s);
  EXPECT_EQ(s.Valori.BuonoScelto, 0);
  EXPECT_EQ(s.Valori.Abbuono, "");
  EXPECT_EQ(s.TestoBuonoScelto, "");
  EXPECT_EQ(s.Valori.Totale, "62,30");
}

TEST(RegoleCassa, LotteryWarningWithoutAnElectronicPaymentInUse) {
  ValoriScontrino v;
  EXPECT_FALSE(AvvisoLotteriaCassa(v));  // no code
  v.CodiceLotteria = "ABC12345";
  EXPECT_TRUE(AvvisoLotteriaCassa(v));
  // The electronic kind sits in the second slot while one payment is in use, so it does not count
  // until NumeroPagamenti reaches 2.
  v.TipoPagamento = {0, 2, 0};
  EXPECT_TRUE(AvvisoLotteriaCassa(v));  // "Bancomat" on a payment not in use
  v.NumeroPagamenti = 2;
  EXPECT_FALSE(AvvisoLotteriaCassa(v));
  // Shown for dialects 10, 11 and 13 with the lottery managed.
  ParametriEditor.LotteriaScontriniOk = true;
  for (int dialetto : {10, 11, 12, 13, 14}) {
    TipoRegistratoreCassa = dialetto;
    // The dialect is appended to the message, so a failure inside the loop says which one broke.
    EXPECT_EQ(LotteriaVisibileCassa(), dialetto != 12 && dialetto != 14) << dialetto;
  }
}

TEST(RegoleCassa, PaymentBlockClearsThePaymentsNotInUse) {
  ValoriScontrino v;
  v.NumeroPagamenti = 2;
  v.Pagamento = {"20,00", "42,30", "5,00"};
  v.TipoPagamento = {0, 1, 3};
  v.Resto = "";
  // Slots from NumeroPagamenti onwards are emptied: with two payments in use the third loses both
  // its 5,00 and its kind 3, and the first two stay as they were.
  ScriviBloccoPagamentiCassa(v);
  EXPECT_EQ(v.Pagamento, (std::array<QString, 3>{"20,00", "42,30", ""}));
  EXPECT_EQ(v.TipoPagamento, (std::array<int, 3>{0, 1, 0}));
}

// --- Geometry.

TEST(GeometriaCassa, KeypadOfA630By214Panel) {
  // k = (630 - 30) / 10 = 60; top row (214 - 14) / 2 = 100 high at 6; bottom row 214 - 100 - 12
  // = 102 high at 108; key i at 1 + (i - 1) * 62.
  const GeometriaTastieraCassa g = CalcolaTastieraCassa(630, 214);
  // Here i starts at 0, so the ninth key begins at 1 + 8 * 62 = 497 and ends at 557, two pixels
  // before the print key at 559.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(g.Alti[std::size_t(i)], QRect(1 + i * 62, 6, 60, 100)) << i;
    EXPECT_EQ(g.Bassi[std::size_t(i)], QRect(1 + i * 62, 108, 60, 102)) << i;
  }
  EXPECT_EQ(g.Stampa, QRect(559, 6, 65, 204));  // to 6 from the right, over both rows
}

TEST(GeometriaCassa, MoneyPanelOfA500By300Panel) {
  // g = (500 - 18) / 5 = 96, h = (300 - 15) / 5 = 57; columns at 6, 104, 202; the kinds at
  // 3g + 12 = 300, 194 wide, (300 - 19) / 7 = 40 high; the four small buttons (194 - 6) / 4 = 47
  // wide.
  const GeometriaMoneteCassa g = CalcolaMoneteCassa(500, 300);
  // Buttons fill one column of five downwards before starting the next, with 2 pixels between
  // them: the fifth starts at 6 + 4 * 59 = 242 and the sixth is back at the top.
  EXPECT_EQ(g.Monete[0], QRect(6, 6, 96, 57));       // 500 euro
  EXPECT_EQ(g.Monete[4], QRect(6, 242, 96, 57));     // 20 euro
  EXPECT_EQ(g.Monete[5], QRect(104, 6, 96, 57));     // 10 euro
  EXPECT_EQ(g.Monete[14], QRect(202, 242, 96, 57));  // 1 cent
  EXPECT_EQ(g.Tipi[0], QRect(300, 6, 194, 40));
  // Kinds are 42 apart, so the sixth starts at 6 + 5 * 42 = 216 and the small buttons follow at
  // 258. The last of these starts at 300 + 3 * 49 = 447 and ends at 494, level with the kinds
  // above.
  EXPECT_EQ(g.Tipi[5], QRect(300, 216, 194, 40));
  EXPECT_EQ(g.Basso[0], QRect(300, 258, 47, 41));  // to the bottom of the money columns (299)
  EXPECT_EQ(g.Basso[3], QRect(447, 258, 47, 41));
  // Values are in cents and follow the order of the buttons, so a change to one array needs the
  // same change to the other.
  EXPECT_EQ(ValoriMoneteCassa[3], 5000);
  EXPECT_EQ(ValoriMoneteCassa[9], 50);
}

TEST(GeometriaCassa, VoucherRowsAndSummaryWidthLimits) {
  // The plain division gives 37, 4 and 154; the last two are brought to the limits of 16 and 90.
  EXPECT_EQ(AltezzaRigaBuoniCassa(300, 40, 20), 37);  // (300 - 40 - 20 - 16) / 6
  EXPECT_EQ(AltezzaRigaBuoniCassa(100, 40, 20), 16);
  EXPECT_EQ(AltezzaRigaBuoniCassa(1000, 40, 20), 90);
  // Each pair is a saved width and the width used. Below 10 the saved value counts as absent and
  // 240 is taken; from 10 on it is kept between 210 and 1800.
  const int salvate[][2] = {{0, 240}, {9, 240}, {10, 210}, {500, 500}, {5000, 1800}};
  for (const auto& c : salvate) EXPECT_EQ(LarghezzaRiepilogoDaSalvata(c[0]), c[1]) << c[0];
}

// --- The preview.

ARTC RigaAnteprima(const char* descrizione, double quantita, double prezzo) {
  // The price goes into Importo3, where the preview reads it. It is printed as given and not
  // multiplied: two pieces at 1,50 show 1,50.
  ARTC r;
  r.REC.DSCR = QString::fromUtf8(descrizione);
  r.REC.QTA1 = quantita;
  r.Importo3 = prezzo;
  return r;
}

// A fixed moment keeps the date line predictable, and its single-figure day, month, hour, minute
// and second show that zeros are filled in.
const QDateTime kQuando(QDate(2026, 3, 5), QTime(9, 7, 5));

TEST(AnteprimaCassa, SmallSaleLineByLine) {
  TipoRegistratoreCassa = 10;  // descriptions of 20: wD 20, wQ 3, wP 6, wT 30
  // Row 1 is left unset between the two; they are expected on adjacent lines, so an empty heading
  // row leaves no gap.
  RigheIntestazioneDitta[0] = "Bottega Rossi";
  RigheIntestazioneDitta[2] = "Via Roma 1";
  ValoriScontrino v;
  v.Righe.Accoda(RigaAnteprima("Pane", 2, 1.5));
  // With quantity and price both zero the line prints as a bare description, without the numeric
  // columns.
  v.Righe.Accoda(RigaAnteprima("Nota di servizio", 0, 0));
  // The 28 characters are longer than the column and are cut at 20, after the S.
  v.Righe.Accoda(RigaAnteprima("FORMAGGIO PECORINO STAGIONATO", 1, 12.8));
  // The composer takes the amounts as text and prints them as they are, so they have to agree with
  // each other here: 15,80 - 0,80 = 15,00, and 20,00 paid leaves 5,00.
  v.Subtotale = "15,80";
  v.Abbuono = "0,80";
  v.Totale = "15,00";
  v.NumeroPagamenti = 2;
  v.Pagamento = {"10,00", "10,00", ""};
  v.TipoPagamento = {0, 1, 0};
  v.Resto = "5,00";
  v.LotteriaVisibile = true;
  v.CodiceLotteria = "ABC12345";
  v.CodiceFiscale = "RSSMRA80A01H501U";
  const QStringList atteso = {
      "",
      "        Bottega Rossi         ",
      "          Via Roma 1          ",
      "",
      "",
      "",
      "Descrizione         Qtà Prezzo",
      "----------------------- ------",
      "Pane                  2   1,50",
      "Nota di servizio",
      "FORMAGGIO PECORINO S  1  12,80",
      "----------------------- ------",
      "Abbuono                   0,80",
      "Totale                   15,00",
      "------------------------------",
      "Pagamento",
      "Contanti                 10,00",
      "Carta                    10,00",
      "Resto                     5,00",
      "",
      "Cod.Lot. ABC12345",
      "",
      "********************",
      "Cod. Fiscale Cliente",
      "RSSMRA80A01H501U",
      "********************",
      "",
      "",
      "",
      "     05/03/2026 09:07:05      ",
      "",
      "",
      "------------------------------",
  };
  const QStringList righe = ComponiAnteprimaScontrino(v, kQuando);
  // The sizes must match before the loop, which reads both lists by the same index; on a mismatch
  // the whole preview is printed.
  ASSERT_EQ(righe.size(), atteso.size()) << righe.join(u'\n').toStdString();
  for (int i = 0; i < atteso.size(); ++i) EXPECT_EQ(righe[i], atteso[i]) << "riga " << i;
}

TEST(AnteprimaCassa, SettingsHeadingReturnAndLoyaltyBlock) {
  // These widths replace the ones that follow from the cash register's dialect in the previous
  // test.
  ParametriEditor.LarghezzaDescrAnteprima = 21;  // wT = 21 + 4 + 6 + 1 = 32
  ParametriEditor.LarghezzaQtaAnteprima = 4;
  // The bar separates heading lines, and each part is centred on its own line.
  ParametriEditor.IntestazioneAnteprima = "NEGOZIO|Grazie";
  PuntiFedeltaOk = true;
  PuntiInteriOk = true;
  CodFormatoPunti = 0;
  SogliaImportoPunti = 10;
  SogliaPunti = 1;
  PassoImportoPunti = 10;
  PassoPunti = 1;
  // 120 points held plus the 1 earned give the 121 expected under "Totale Punti".
  PuntiCliente = 120;
  NomeClientePunti = "Mario Rossi";
  ValoriScontrino v;
  v.Righe.Accoda(RigaAnteprima("Latte", 1, 15));
  v.Totale = "15,00";
  // Paid exactly and without Abbuono, so neither the "Abbuono" nor the "Resto" line is expected.
  v.Pagamento[0] = "15,00";
  v.ClienteTessera = true;
  v.StampaCodiceFiscale = false;  // the loyalty block needs only the code
  v.CodiceFiscale = "RSSMRA80A01H501U";
  QStringList righe = ComponiAnteprimaScontrino(v, kQuando);
  // 15,00 earns 1 point (threshold 10, no whole step of 10 above it).
  const QStringList atteso = {
      "            NEGOZIO             ",
      "             Grazie             ",
      "Descrizione           Qtà Prezzo",
      "------------------------- ------",
      "Latte                   1  15,00",
      "------------------------- ------",
      "Totale                     15,00",
      "--------------------------------",
      "Pagamento",
      "Contanti                   15,00",
      "",
      "",
      "* * * * * * * * * * *",  // 19 asterisks with blanks, cut to 21
      "Mario Rossi",
      "... RSSMRA80A01H501U",
      "",
      "Punti Precedenti         120",
      "Punti Scontrino            1",
      "",
      "Totale Punti             121",
      "* * * * * * * * * * *",
      "",
      "",
      "",
      "      05/03/2026 09:07:05       ",
      "",
      "",
      "--------------------------------",
  };
  EXPECT_EQ(righe, atteso) << righe.join(u'\n').toStdString();

  // A return prints "RESO" with the total and no payments.
  PuntiFedeltaOk = false;
  // The payment of 15,00 is still in v, so its absence from the text is due to the return flag
  // alone.
  v.Reso = true;
  v.Totale = "-15,00";
  righe = ComponiAnteprimaScontrino(v, kQuando);
  // contains() on a string list compares whole elements, so this also pins the 32-character width
  // of the line.
  EXPECT_TRUE(righe.contains("RESO                      -15,00"));
  EXPECT_FALSE(righe.contains("Pagamento"));
}

// --- The screen as the cashier works it.

class FinestraCassaTest : public test::AmbienteTest {
 protected:
  // The totals deliberately do not follow from the single line, which is worth 3,00: the screen
  // takes the amounts it is handed.
  ValoriScontrino Vendita() {
    ValoriScontrino v;
    v.Righe.Accoda(RigaAnteprima("Pane", 2, 1.5));
    v.Subtotale = "62,30";
    v.Totale = "62,30";
    v.DidascaliaRiepilogo = " Quantità totale 2 ";
    return v;
  }
};

TEST_F(FinestraCassaTest, BanknotesThenPrintHandBackThePayment) {
  CassaSaldoAutoOk = false;
  // The handler runs while the dialog of that name is open and plays the cashier. It has to end
  // the dialog itself, otherwise ApriCassa would not return.
  porta().gestori["FormCassa"] = [](QDialog& d) {
    // The cast relies on the handler's key: the dialog registered as "FormCassa" is a TFormCassa.
    auto& f = static_cast<TFormCassa&>(d);
    EXPECT_TRUE(d.windowTitle().endsWith("Stampa scontrino"));
    EXPECT_EQ(Controllo<QLineEdit>(d, "Edit_Totale")->text(), "62,30");
    EXPECT_TRUE(f.Edit_Pagamento[1]->isHidden());
    Clicca(d, "Button_Moneta5000");
    Clicca(d, "Button_Moneta2000");
    EXPECT_EQ(f.Edit_Pagamento[0]->text(), "70,00");
    EXPECT_EQ(f.Edit_Resto->text(), "7,70");
    EXPECT_EQ(f.Edit_Resto->palette().color(QPalette::Base), QColor(198, 255, 226));
    EXPECT_EQ(f.GroupBox_Totali->title(), "50+20");
    // "=" with the total covered changes nothing.
    Clicca(d, "Button_Uguale");
    EXPECT_EQ(f.Edit_Pagamento[0]->text(), "70,00");
    // The button for the number of payments in use is disabled, and the other counts stay
    // available.
    EXPECT_FALSE(f.Button_1p->isEnabled());
    EXPECT_TRUE(f.Button_2p->isEnabled());
    Clicca(d, "Button_Stampa");
  };
  ValoriScontrino v = Vendita();
  // True means the receipt is to be printed; the values are handed back through v.
  EXPECT_TRUE(ApriCassa(v));
  EXPECT_EQ(v.NumeroPagamenti, 1);
  EXPECT_EQ(v.Pagamento[0], "70,00");
  EXPECT_EQ(v.TipoPagamento[0], 0);
  EXPECT_EQ(v.Resto, "7,70");
  EXPECT_FALSE(ChiusoDaAnteprima);
  // Closing the screen stores the width of the summary, which cannot be below its lower limit of
  // 210.
  EXPECT_GE(LarghezzaRiepilogoCassa, 210);
}

TEST_F(FinestraCassaTest, AutomaticPaymentAndCardKeyShowTheSecondPayment) {
  // The global sets the initial state of the check box, and the screen writes it back when it
  // closes.
  CassaPagamentoAutoOk = true;
  porta().gestori["FormCassa"] = [](QDialog& d) {
    auto& f = static_cast<TFormCassa&>(d);
    EXPECT_TRUE(f.CheckBox_PagamentoAut->isChecked());
    EXPECT_EQ(f.Button_Tipo[1]->text(), "Carta");
    Clicca(d, "Button_Cifra2");
    Clicca(d, "Button_Cifra0");
    EXPECT_EQ(f.Edit_Pagamento[0]->text(), "20");
    Clicca(d, "Button_Tipo1");
    EXPECT_FALSE(f.Edit_Pagamento[1]->isHidden());
    EXPECT_EQ(f.ComboBox_Tipo[1]->currentText(), "Carta");
    EXPECT_EQ(f.Edit_Pagamento[0]->text(), "20,00");
    // Only the current payment takes input, so opening the second one locks the first.
    EXPECT_TRUE(f.Edit_Pagamento[0]->isReadOnly());
    EXPECT_FALSE(f.Edit_Pagamento[1]->isReadOnly());
    // F9 "a Saldo" fills the second payment.
    auto* saldo = d.findChild<QAction*>("MenuItem_Saldo");
    ASSERT_NE(saldo, nullptr);
    EXPECT_EQ(saldo->shortcut(), QKeySequence("F9"));
    saldo->trigger();
    EXPECT_EQ(f.Edit_Pagamento[1]->text(), "42,30");
    // The cents of 62,30 become the Abbuono. The second payment keeps its 42,30 although the total
    // is now 62,00, as the values handed back confirm.
    Clicca(d, "Button_Centesimi");
    EXPECT_EQ(f.Edit_Abbuono->text(), "0,30");
    EXPECT_EQ(f.Edit_Totale->text(), "62,00");
    auto* esci = d.findChild<QAction*>("MenuItem_Esci");
    ASSERT_NE(esci, nullptr);
    esci->trigger();
  };
  ValoriScontrino v = Vendita();
  // Leaving without printing returns false, yet the payments and the Abbuono entered so far are
  // still handed back.
  EXPECT_FALSE(ApriCassa(v));
  EXPECT_EQ(v.NumeroPagamenti, 2);
  EXPECT_EQ(v.TipoPagamento[1], 1);
  EXPECT_EQ(v.Pagamento[1], "42,30");
  EXPECT_EQ(v.Abbuono, "0,30");
  EXPECT_TRUE(CassaPagamentoAutoOk);
}

TEST_F(FinestraCassaTest, PrintedPreviewClosesWithoutReceiptAndMarksTheSale) {
  ParametriEditor.ChiudiCassaDopoStampaOk = true;
  const QString pdf = Percorso("anteprima.pdf");
  // The three dialogs are nested: the preview opens from inside the first handler and the print
  // dialog from inside the second, so each must be registered before ApriCassa.
  porta().gestori["FormCassa"] = [](QDialog& d) { Clicca(d, "Button_Anteprima"); };
  porta().gestori["FormAgg"] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith("Anteprima Scontrino"));
    Clicca(d, "BitBtn_Stampa");
  };
  porta().gestori["PrintDialog1"] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    // Output goes to a PDF file, so the test needs no printer and can examine the result.
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  ValoriScontrino v = Vendita();
  EXPECT_FALSE(ApriCassa(v));
  // This flag tells a printed preview from a plain cancel, since ApriCassa returns false for both.
  EXPECT_TRUE(ChiusoDaAnteprima);
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  // The text is examined only where pdftotext can be run; elsewhere the check on the file size is
  // what remains.
  if (p.waitForFinished(30000) && p.exitCode() == 0) {
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains("Pane"));
  }
}

TEST_F(FinestraCassaTest, FitsTheScreenWithEveryCaptionWhole) {
  // 100 points are enough for voucher 1, which costs 50 and is worth 5,00. No value is given to
  // voucher 2 here, and its button is expected to be hidden.
  PuntiFedeltaOk = true;
  PuntiCliente = 100;
  BuonoValore1 = 5;
  BuonoPunti1 = 50;
  TipoRegistratoreCassa = 13;
  porta().gestori["FormCassa"] = [](QDialog& d) {
    auto& f = static_cast<TFormCassa&>(d);
    EXPECT_FALSE(f.GroupBox_Tessera->isHidden());
    EXPECT_FALSE(f.Button_Buono[0]->isHidden());
    EXPECT_TRUE(f.Button_Buono[1]->isHidden());
    EXPECT_TRUE(f.MenuItem_ChiusuraCassa->isVisible());
    EXPECT_EQ(f.Griglia_Riepilogo->Cella(1, 0), "Descrizione");
    EXPECT_EQ(f.Menu_Registratore->title(), "Registratore con \"RCH\"");
    // The defects are joined into one string and compared with an empty one, so a failure lists
    // them all at once.
    EXPECT_EQ(test::DifettiAdattamento(d).join(u'\n').toStdString(), "");
    // The keys sit where the layout of the panel's size puts them.
    const GeometriaTastieraCassa g =
        CalcolaTastieraCassa(f.Panel_Tastiera->width(), f.Panel_Tastiera->height());
    // The expected places are computed from the panel's actual size, because that size depends on
    // the window and is not a fixed number.
    EXPECT_EQ(f.Button_Stampa->geometry(), g.Stampa);
    EXPECT_EQ(f.Button_Cifra[0]->geometry(), g.Bassi[0]);
    // A voucher of the points frame becomes the Abbuono.
    Clicca(d, "Button_Buono1");
    EXPECT_EQ(f.Edit_Abbuono->text(), "5,00");
    EXPECT_EQ(f.Edit_Totale->text(), "5,00");
    EXPECT_EQ(f.Label_BuonoScelto->text(), " usa Buono da € 5,00 x 50 Punti ");
    d.reject();
  };
  ValoriScontrino v;
  v.Subtotale = "10,00";
  v.Totale = "10,00";
  v.ClienteTessera = true;
  ApriCassa(v);
}

TEST_F(FinestraCassaTest, LotteryWarningAndCheckBoxesHandedBack) {
  ParametriEditor.LotteriaScontriniOk = true;
  TipoRegistratoreCassa = 11;
  porta().gestori["FormCassa"] = [](QDialog& d) {
    auto& f = static_cast<TFormCassa&>(d);
    EXPECT_FALSE(f.Edit_Lotteria->isHidden());
    EXPECT_TRUE(f.Label_AttenzioneLotteria->isHidden());
    f.Edit_Lotteria->setText("ABC12345");  // paid in cash: the code would be lost
    EXPECT_FALSE(f.Label_AttenzioneLotteria->isHidden());
    EXPECT_EQ(f.Edit_Lotteria->palette().color(QPalette::Base), QColor(255, 183, 183));
    // Kind 2 is electronic, so the code typed is no longer at risk and the warning goes without
    // the code being touched.
    Clicca(d, "Button_Tipo2");  // "Bancomat"
    EXPECT_TRUE(f.Label_AttenzioneLotteria->isHidden());
    // Unticking "Stampa Codice Fiscale" hides the code and its button.
    Clicca(d, "CheckBox_CodiceFiscale");
    EXPECT_TRUE(f.Edit_CodiceFiscale->isHidden());
    EXPECT_TRUE(f.SpeedButton_CodiceFiscale->isHidden());
    Clicca(d, "CheckBox_Scarica");
    // No amount has been entered. With this box ticked the print key first fills payment 1 with
    // the whole 62,30, which is what comes back in v.
    Clicca(d, "CheckBox_SaldoAut");
    Clicca(d, "Button_Stampa");  // "Saldo automat.": the balance before printing
  };
  ValoriScontrino v = Vendita();
  // A code is present on entry, so hiding the field can be put down to the check box and not to an
  // empty code.
  v.CodiceFiscale = "RSSMRA80A01H501U";
  EXPECT_TRUE(ApriCassa(v));
  EXPECT_EQ(v.CodiceLotteria, "ABC12345");
  EXPECT_EQ(v.TipoPagamento[0], 2);
  EXPECT_EQ(v.Pagamento[0], "62,30");
  EXPECT_FALSE(v.StampaCodiceFiscale);
  EXPECT_TRUE(v.ScaricaMagazzino);
  EXPECT_TRUE(CassaSaldoAutoOk);
}

TEST_F(FinestraCassaTest, KeysWriteIntoTheAbbuonoOnceTouchedThenIntoThePaymentTouched) {
  porta().gestori["FormCassa"] = [](QDialog& d) {
    auto& f = static_cast<TFormCassa&>(d);
    // The keys must not take the focus: a click would otherwise send a focus-out to the field
    // being typed in.
    EXPECT_EQ(f.Button_Cifra[2]->focusPolicy(), Qt::NoFocus);
    QFocusEvent dentro(QEvent::FocusIn, Qt::MouseFocusReason);
    // The event is sent straight to the field, so the test does not depend on the offscreen window
    // being active.
    QCoreApplication::sendEvent(f.Edit_Abbuono, &dentro);
    Clicca(d, "Button_Cifra2");
    EXPECT_EQ(f.Edit_Abbuono->text(), "2");
    EXPECT_EQ(f.Edit_Totale->text(), "60,30");
    EXPECT_EQ(f.Edit_Abbuono->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(f.Edit_Pagamento[0]->isReadOnly());
    QFocusEvent fuori(QEvent::FocusOut, Qt::MouseFocusReason);
    // Leaving the field is what formats it: the typed "2" becomes "2,00".
    QCoreApplication::sendEvent(f.Edit_Abbuono, &fuori);
    EXPECT_EQ(f.Edit_Abbuono->text(), "2,00");
    QMouseEvent tocco(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The payment field is read-only while the Abbuono is active, so it is the mouse press that
    // makes it current again.
    QCoreApplication::sendEvent(f.Edit_Pagamento[0], &tocco);
    Clicca(d, "Button_Cifra5");
    EXPECT_EQ(f.Edit_Abbuono->text(), "2,00");
    EXPECT_EQ(f.Edit_Pagamento[0]->text(), "5");
    // 5 - 60,30 = -55,30, the total being already reduced by the Abbuono.
    EXPECT_EQ(f.Edit_Resto->text(), "-55,30");
    EXPECT_EQ(f.Edit_Resto->palette().color(QPalette::Base), QColor(255, 206, 198));
    d.reject();
  };
  ValoriScontrino v = Vendita();
  EXPECT_FALSE(ApriCassa(v));
  EXPECT_EQ(v.Abbuono, "2,00");
  // The payment field received no focus-out, so its text comes back as typed, without decimals.
  EXPECT_EQ(v.Pagamento[0], "5");
}

// The road from the counter: the receipt opens the screen in place of its window; the printed
// preview ends it without sending, and the sale gets the payment block.
TEST_F(FinestraCassaTest, CounterReceiptThroughTheScreenAndItsPrintedPreview) {
  // This switch makes StampaScontrinoFiscale open the touch screen instead of the receipt window.
  NuovaInterfacciaCassaOk = true;
  ParametriEditor.ChiudiCassaDopoStampaOk = true;
  const QString pdf = Percorso("scontrino.pdf");
  porta().gestori["FormCassa"] = [](QDialog& d) {
    auto& f = static_cast<TFormCassa&>(d);
    EXPECT_EQ(f.Edit_Subtotale->text(), "3,00");
    EXPECT_EQ(f.Griglia_Riepilogo->Cella(1, 1), "Pane");
    // 500 cents are 5,00 against a total of 3,00, hence the change of 2,00.
    Clicca(d, "Button_Moneta500");
    EXPECT_EQ(f.Edit_Resto->text(), "2,00");
    Clicca(d, "Button_Anteprima");
  };
  porta().gestori["FormAgg"] = [](QDialog& d) { Clicca(d, "BitBtn_Stampa"); };
  porta().gestori["PrintDialog1"] = [pdf](QDialog& d) {
    auto& dialogo = static_cast<QPrintDialog&>(d);
    dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialogo.printer()->setOutputFileName(pdf);
    d.done(QDialog::Accepted);
  };
  RigheDocumento righe;
  ARTC riga;
  riga.REC.DSCR = "Pane";
  riga.REC.QTA1 = 2;
  riga.REC.PRZ = 1.5;
  righe.Accoda(riga);
  StatoVendita stato;
  int tipo = -1;
  EXPECT_FALSE(StampaScontrinoFiscale(stato, righe, "3,00", QString(), QString(), tipo, 0));
  EXPECT_TRUE(ChiusoDaAnteprima);
  EXPECT_EQ(stato.NumeroPagamenti, 1);
  EXPECT_EQ(stato.TipoPagamento1, 0);
  // The sale state keeps amounts as numbers, so the screen's "5,00" and "2,00" must arrive
  // converted.
  EXPECT_EQ(stato.ImportoPagamento1, 5);
  EXPECT_EQ(stato.RestoPagamento, 2);
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// A voucher chosen on the screen is the sale's: the receipt carries its discount (the
// factor the counter applies to its prices) and the sale state names it, so the conclusion
// takes its points off the card.
TEST_F(FinestraCassaTest, VoucherChosenOnTheScreenBecomesTheSales) {
  NuovaInterfacciaCassaOk = true;
  PuntiFedeltaOk = true;
  BuonoValore2 = 1;
  BuonoPunti2 = 50;
  PuntiCliente = 120;
  TipoRegistratoreCassa = 11;
  // The receipt for this dialect is written as a file in the exchange folder, which is placed in
  // the test's own directory and must exist before printing.
  CartellaStampanteFiscale = Percorso("scambio");
  QDir().mkpath(CartellaStampanteFiscale);
  porta().gestori["FormCassa"] = [](QDialog& d) {
    // Voucher 2 is worth 1,00 and costs 50 of the customer's 120 points; printing then closes the
    // screen with the receipt confirmed.
    Clicca(d, "Button_Buono2");
    Clicca(d, "Button_Stampa");
  };
  RigheDocumento righe;
  ARTC riga;
  riga.REC.DSCR = "Pane";
  riga.REC.QTA1 = 2;
  riga.REC.PRZ = 1.5;
  righe.Accoda(riga);
  StatoVendita stato;
  stato.AggiornaPunti = true;
  stato.CodiceFiscale = "TESSERA7";
  int tipo = -1;
  ASSERT_TRUE(
      StampaScontrinoFiscale(stato, righe, "3,00", stato.CodiceFiscale, QString(), tipo, 0));
  EXPECT_EQ(stato.BuonoScelto, 2);
  EXPECT_FALSE(stato.TestoBuonoScelto.isEmpty());
  // A discount of 1,00 on 3,00 leaves two thirds of each price. The fraction has no exact binary
  // form, so it is compared with a tolerance.
  EXPECT_NEAR(FattoreBuono, 1 - 1.0 / 3.0, 1e-9);
  // Paid in cash: the Totale of 2,00 (3,00 less the voucher's 1,00).
  EXPECT_EQ(stato.ImportoPagamento1, 2);
  EXPECT_TRUE(QFileInfo::exists(CartellaStampanteFiscale + "/RegCas.txt"));
}

TEST_F(FinestraCassaTest, PreviewNotPrintedLeavesTheScreenOpen) {
  ParametriEditor.ChiudiCassaDopoStampaOk = true;
  porta().gestori["FormCassa"] = [](QDialog& d) {
    Clicca(d, "Button_Anteprima");
    // Dismissing the preview does not count as printing, so the option to close after printing
    // must not act, and the handler has to close the screen itself.
    EXPECT_TRUE(d.isVisible());
    d.reject();
  };
  porta().gestori["FormAgg"] = [](QDialog& d) { d.reject(); };
  ValoriScontrino v = Vendita();
  EXPECT_FALSE(ApriCassa(v));
  EXPECT_FALSE(ChiusoDaAnteprima);
}

}  // namespace
}  // namespace qo
