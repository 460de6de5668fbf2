// Loyalty points and vouchers: the points a sale amount earns, worked out by hand from the
// threshold-and-step rule; the voucher captions; the points window as the cashier sees it.

#include "retail/completion/loyalty_points.h"

#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"
#include "retail/completion/points_window.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Threshold 10 euro giving 1 point, then 1 point every 10 euro.
void ImpostaPuntiEsempio(bool interi) {
  // Every test here goes through this before relying on the rule, because these globals outlive a
  // test. The voucher values and points are left alone, so each test sets the ones it needs.
  PuntiFedeltaOk = true;
  PuntiInteriOk = interi;
  // The format code has to follow the whole-points flag: with 0 a caption shows 500 as "500", with
  // 10 it shows 3.505 as "3,51".
  CodFormatoPunti = interi ? 0 : 10;
  SogliaImportoPunti = 10;
  SogliaPunti = 1;
  PassoImportoPunti = 10;
  PassoPunti = 1;
}

TEST(PuntiFedelta, PointsFromAmountsByThresholdAndStep) {
  struct Caso {
    const char* nome;
    bool interi;
    double importo;
    double punti;
  };
  // Each amount is first moved 0.05 away from zero: 9.94 -> 9.99, under the threshold;
  // 9.96 -> 10.01, the threshold's point; 35 -> 35.05, two whole steps above it (2.505 in
  // fractional points); 29.90 -> 29.95, 1.995 steps, which the 0.004 tolerance does not make
  // 2; 29.96 -> 30.01, two steps.
  const Caso casi[] = {
      {"sotto la soglia", true, 9.94, 0},
      {"alla soglia", true, 9.96, 1},
      {"due passi interi", true, 35, 3},
      {"quasi due passi", true, 29.90, 2},
      {"appena due passi", true, 29.96, 3},
      {"zero", true, 0, 0},
      {"reso", true, -35, 0},
      {"punti frazionari", false, 35, 3.505},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Set again for each row, because the last row needs fractional points and the others whole
    // ones.
    ImpostaPuntiEsempio(c.interi);
    // The steps are added to the threshold's point: 35 gives 1 + 2 = 3 whole points, or 1 + 2.505
    // = 3.505 fractional ones. The small tolerance absorbs binary rounding in the fractional row.
    EXPECT_NEAR(PuntiDaImporto(c.importo), c.punti, 1e-9);
  }
  // No step amount: only the threshold's points.
  ImpostaPuntiEsempio(true);
  // A step amount of zero must not be divided by; with the 10 euro step, 500 would earn 1 + 49 =
  // 50 points.
  PassoImportoPunti = 0;
  EXPECT_DOUBLE_EQ(PuntiDaImporto(500), 1.0);
  // Threshold 0: every positive sale earns its steps, a return nothing.
  SogliaImportoPunti = 0;
  SogliaPunti = 0;
  PassoImportoPunti = 1;
  // 12.40 moves to 12.45, which holds twelve whole steps of 1 euro at 1 point each, with nothing
  // added for the threshold.
  EXPECT_DOUBLE_EQ(PuntiDaImporto(12.40), 12.0);
  EXPECT_DOUBLE_EQ(PuntiDaImporto(-12.40), 0.0);
}

TEST(PuntiFedelta, VoucherTableAndCaptions) {
  ImpostaPuntiEsempio(true);
  BuonoValore1 = 10;
  BuonoPunti1 = 500;
  BuonoValore5 = 50;
  BuonoPunti5 = 2000;
  EXPECT_DOUBLE_EQ(LeggiValoreBuono(1), 10);
  EXPECT_DOUBLE_EQ(LeggiPuntiBuono(1), 500);
  EXPECT_DOUBLE_EQ(LeggiValoreBuono(5), 50);
  EXPECT_DOUBLE_EQ(LeggiPuntiBuono(5), 2000);
  // Vouchers are numbered 1 to 5; the numbers just outside that range and a negative one read as
  // 0.
  for (int n : {0, 6, -1}) {
    EXPECT_DOUBLE_EQ(LeggiValoreBuono(n), 0) << n;
    EXPECT_DOUBLE_EQ(LeggiPuntiBuono(n), 0) << n;
  }
  EXPECT_EQ(TestoBuono(10, 500), QStringLiteral(" usa Buono da € 10,00 x 500 Punti "));
  // With zero points the caption ends right after the value, without the points part or its
  // trailing space.
  EXPECT_EQ(TestoBuono(0, 0), QStringLiteral(" usa Buono da € 0,00"));
  ImpostaPuntiEsempio(false);
  EXPECT_EQ(TestoBuono(7.5, 3.505), QStringLiteral(" usa Buono da € 7,50 x 3,51 Punti "));

  // Voucher 1 is still worth 10, since the call above changed only the points rule. Number 0 means
  // no voucher chosen and gives an empty text.
  EXPECT_EQ(TestoValoreBuonoScelto(1), QStringLiteral("10,00"));
  EXPECT_EQ(TestoValoreBuonoScelto(0), QString());
  // With loyalty points switched off, even a voucher that has a value gives no text.
  PuntiFedeltaOk = false;
  EXPECT_EQ(TestoValoreBuonoScelto(1), QString());
}

class FinestraPuntiTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    ImpostaPuntiEsempio(true);
    BuonoValore1 = 10;
    BuonoPunti1 = 500;
    BuonoValore2 = 25;
    BuonoPunti2 = 1000;
    BuonoValore3 = 5;  // a voucher of no points is never offered
    // Without an active points field the customers' points could not be stored, so the fatal check
    // keeps the test body from running.
    ASSERT_GT(NumCampoAttivo(ArchivioClienti, CampoPuntiCliente), 0);
  }
  // A customer with the points and card code, made current in the customers' registry.
  ELEM* Cliente(const char* punti, const char* codice = "RSSMRA80A01H501U") {
    Aggiungi(ArchivioClienti, {{1, "Rossi"}, {2, "Mario"}, {10, codice}, {67, punti}});
    // PE, the head of the list, is read only after the reload and taken as the new customer, so
    // this helper suits one customer per test.
    Ricarica(ArchivioClienti);
    ArchivioClienti->PElemtr = ArchivioClienti->PE;
    return ArchivioClienti->PE;
  }
  // Opens the window; the person looks and acts through azione.
  bool Apri(int& buono, QString& testo, std::function<void(QDialog&)> azione) {
    // The handler must be registered before the window opens, and it has to click a button that
    // closes it.
    porta().gestori[QStringLiteral("TFormPuntCl")] = std::move(azione);
    return ApriRiepilogoPunti(buono, testo);
  }
  static bool Visibile(QDialog& f, const char* nome) {
    QWidget* w = test::Controllo(f, QString::fromLatin1(nome));
    // isHidden reads the control's own flag, so the answer doesn't depend on whether its parents
    // are on screen.
    return w != nullptr && !w->isHidden();
  }
};

TEST_F(FinestraPuntiTest, VoucherOfferedOnlyWhenThePointsReachIt) {
  // One point short of voucher 1, which needs 500. With nothing to offer, the group and the "no
  // voucher" button are hidden too.
  Cliente("499");
  int buono = 0;
  QString testo;
  EXPECT_FALSE(Apri(buono, testo, [](QDialog& f) {
    EXPECT_EQ(test::Controllo<QLabel>(f, QStringLiteral("Label_Cli"))->text(),
              QStringLiteral("Rossi Mario"));
    EXPECT_EQ(test::Controllo<QLabel>(f, QStringLiteral("Label_Pnt"))->text(),
              QStringLiteral("Punti: 499"));
    EXPECT_FALSE(Visibile(f, "Panel_Buono1"));
    EXPECT_FALSE(Visibile(f, "Panel_Buono2"));
    EXPECT_FALSE(Visibile(f, "Panel_Buono3"));
    EXPECT_FALSE(Visibile(f, "Panel_NoBuono"));
    EXPECT_FALSE(Visibile(f, "GroupBox2"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  }));
  // The window leaves the customer's name and points in globals that can be read after it closes.
  EXPECT_EQ(NomeClientePunti, QStringLiteral("Rossi Mario"));
  EXPECT_DOUBLE_EQ(PuntiCliente, 499);
}

TEST_F(FinestraPuntiTest, ClickOnAVoucherChoosesIt) {
  // Exactly the 500 points of voucher 1: the limit is inclusive, while voucher 2 needs 1000.
  Cliente("500");
  int buono = 0;
  QString testo;
  EXPECT_TRUE(Apri(buono, testo, [](QDialog& f) {
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Riepilogo Punti Fedeltà")));
    EXPECT_TRUE(Visibile(f, "Panel_Buono1"));
    EXPECT_FALSE(Visibile(f, "Panel_Buono2"));
    EXPECT_FALSE(Visibile(f, "Panel_Buono3"));
    EXPECT_TRUE(Visibile(f, "Panel_NoBuono"));
    EXPECT_TRUE(Visibile(f, "GroupBox2"));
    EXPECT_EQ(test::Controllo<QPushButton>(f, QStringLiteral("Panel_Buono1"))->text(),
              QStringLiteral(" usa Buono da € 10,00 x 500 Punti "));
    EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
    test::Clicca(f, QStringLiteral("Panel_Buono1"));
  }));
  EXPECT_EQ(buono, 1);
  EXPECT_EQ(testo, QStringLiteral(" usa Buono da € 10,00 x 500 Punti "));
  EXPECT_TRUE(BuonoSceltoOk);
}

TEST_F(FinestraPuntiTest, CloseKeepsTheEarlierChoiceAndNoVoucherRemovesIt) {
  Cliente("1200");
  int buono = 2;
  QString testo = QStringLiteral(" usa Buono da € 25,00 x 1000 Punti ");
  EXPECT_FALSE(Apri(buono, testo, [](QDialog& f) {
    EXPECT_TRUE(Visibile(f, "Panel_Buono1"));
    EXPECT_TRUE(Visibile(f, "Panel_Buono2"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  }));
  EXPECT_EQ(buono, 2);
  EXPECT_EQ(testo, QStringLiteral(" usa Buono da € 25,00 x 1000 Punti "));

  // Removing the voucher returns false just as closing does, so only the emptied number and text
  // tell the two apart.
  EXPECT_FALSE(
      Apri(buono, testo, [](QDialog& f) { test::Clicca(f, QStringLiteral("Panel_NoBuono")); }));
  EXPECT_EQ(buono, 0);
  EXPECT_TRUE(testo.isEmpty());
}

TEST_F(FinestraPuntiTest, NoCurrentCustomerShowsNothing) {
  Cliente("800");
  // The customer stays in the registry; only the current-element pointer is cleared, and that
  // alone must leave the window blank.
  ArchivioClienti->PElemtr = nullptr;
  int buono = 1;
  QString testo = QStringLiteral("x");
  EXPECT_FALSE(Apri(buono, testo, [](QDialog& f) {
    EXPECT_TRUE(test::Controllo<QLabel>(f, QStringLiteral("Label_Cli"))->text().isEmpty());
    EXPECT_TRUE(test::Controllo<QLabel>(f, QStringLiteral("Label_Pnt"))->text().isEmpty());
    EXPECT_FALSE(Visibile(f, "GroupBox2"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  }));
  EXPECT_EQ(buono, 1);
  EXPECT_EQ(testo, QStringLiteral("x"));
  // Name and points are reset, so nothing of an earlier customer lingers.
  EXPECT_TRUE(NomeClientePunti.isEmpty());
  EXPECT_DOUBLE_EQ(PuntiCliente, 0);
}

TEST_F(FinestraPuntiTest, CardCodeFindsTheCustomer) {
  ELEM* e = Cliente("10", "RSSMRA80A01H501U");
  // The search ignores surrounding spaces and letter case, and returns the registry's own element,
  // not a copy.
  EXPECT_EQ(CercaClienteTessera(QStringLiteral(" rssmra80a01h501u ")), e);
  EXPECT_EQ(CercaClienteTessera(QStringLiteral("VRDGPP70A01H501X")), nullptr);
  EXPECT_EQ(CercaClienteTessera(QString()), nullptr);
  double punti = 0;
  EXPECT_TRUE(LeggiPuntiCliente(ArchivioClienti, e, punti));
  EXPECT_DOUBLE_EQ(punti, 10);
}

}  // namespace
}  // namespace qo
