// The receipt window "Stampa scontrino fiscale" as the cashier sees it, opened offscreen from
// a sale's rows: the summary, the payments, "=", the department rows, and a receipt that did
// not reach the register.

#include "retail/register/receipt_window.h"

#include "foundation/files/file_names.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "retail/completion/sale_completion.h"
#include "retail/sale/sale_state.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

ARTC RigaVendita(const QString& descrizione, double quantita, double prezzo, double iva) {
  ARTC r;
  r.REC.DSCR = descrizione;
  r.REC.QTA1 = quantita;
  r.REC.PRZ = prezzo;
  r.REC.IVA3 = iva;
  return r;
}

// Each test registers a handler under the name of the window class and then calls Stampa, which
// runs the handler on the open window. The handler has to close the window itself, or Stampa would
// not return. What the window leaves behind is then read from stato_, tipoPagamento_ and the Cassa
// globals.
class FinestraScontrinoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    PrezziIvaCompresaOk = false;
    TipoRegistratoreCassa = 0;  // no register the program knows: nothing reaches it
    CaratteriDescrizioneScontrino = 0;
    StampaScontrinoCodDesc = 0;
    // Departments go by VAT, so the two rows below fall into departments 1 and 2.
    TipoReparto = 1;
    RepartoPrincipale = 1;
    IvaReparto[1] = 22;
    IvaReparto[2] = 10;
    IvaReparto[3] = 4;
    // A rate of 0 gives rows without VAT a department of their own; the department totals test
    // relies on it for "Pane".
    IvaReparto[4] = 0;
    NuovaInterfacciaCassaOk = false;
    CassaStampaCodFiscOk = true;
    CassaScaricaMagazzinoOk = false;
    CassaSoloTotaleRepartoOk = false;
    CassaTouchScreenOk = true;
    // 2 x 10.00 + 22 % = 24.40; 1 x 5.00 + 10 % = 5.50; total 29.90.
    righe_.Accoda(RigaVendita(QStringLiteral("Vite \"inox\""), 2, 10, 22));
    righe_.Accoda(RigaVendita(QStringLiteral("Dado"), 1, 5, 10));
  }

  // The total is passed as text, as the sale window shows it, and is what the window compares its
  // own subtotal with. A test that adds rows or expects a warning has to pass a matching or a
  // deliberately different total.
  bool Stampa(const QString& totale, int chiamata = ChiamataMenu) {
    return StampaScontrinoFiscale(stato_, righe_, totale, QStringLiteral("RSSMRA80A01H501U"),
                                  QString(), tipoPagamento_, chiamata);
  }

  StatoVendita stato_;
  RigheDocumento righe_;
  // Goes in as the payment type chosen in the sale and comes back changed by the window: the first
  // test passes 2 and finds 0.
  int tipoPagamento_ = -1;
};

// Follows one receipt from opening to closing without printing. Even then the window hands its
// payments and boxes back to the sale, so the checks after Stampa read what was set inside the
// handler.
TEST_F(FinestraScontrinoTest, OpensOnTheSaleRowsAndTakesTwoPayments) {
  tipoPagamento_ = 2;  // "Bancomat" chosen in the sale window
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("Stampa scontrino fiscale")));
    EXPECT_EQ(test::DifettiAdattamento(d), QStringList());
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid1"));
    // The heading row and the two sale rows. Cella takes the column first and then the row, so (3,
    // 2) is the price of the second article.
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->Cella(1, 0), QStringLiteral("Descrizione"));
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Vite 'inox'"));
    EXPECT_EQ(g->Cella(2, 1), QStringLiteral("2"));  // code 10: whole numbers bare
    EXPECT_EQ(g->Cella(3, 1), QStringLiteral("12,20"));
    EXPECT_EQ(g->Cella(3, 2), QStringLiteral("5,50"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Subtotale"))->text(),
              QStringLiteral("29,90"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Totale"))->text(),
              QStringLiteral("29,90"));
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_Pag1"))->currentText(),
              QStringLiteral("Bancomat"));
    auto* pagamento2 = Controllo<QLineEdit>(d, QStringLiteral("Edit_Pag2"));
    EXPECT_FALSE(pagamento2->isVisible());
    // The button for the number of payments in use is the disabled one: 1 at the start, 2 after
    // the click below.
    EXPECT_FALSE(Controllo<QPushButton>(d, QStringLiteral("BitBtn_1p"))->isEnabled());
    Clicca(d, QStringLiteral("BitBtn_2p"));
    EXPECT_TRUE(pagamento2->isVisible());
    EXPECT_FALSE(Controllo<QLineEdit>(d, QStringLiteral("Edit_Pag3"))->isVisible());
    EXPECT_FALSE(Controllo<QPushButton>(d, QStringLiteral("BitBtn_2p"))->isEnabled());
    EXPECT_TRUE(Controllo<QPushButton>(d, QStringLiteral("BitBtn_3p"))->isEnabled());
    // 20 in cash, then "=" after a click in a payment: payment 2 takes the rest, 9.90.
    auto* pagamento1 = Controllo<QLineEdit>(d, QStringLiteral("Edit_Pag1"));
    pagamento1->setText(QStringLiteral("20"));
    // In Qt, setText does not send editingFinished, so the test sends it itself; the window then
    // formats 20 as 20,00 and works out Resto as 20 - 29.90.
    emit pagamento1->editingFinished();
    EXPECT_EQ(pagamento1->text(), QStringLiteral("20,00"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Resto"))->text(),
              QStringLiteral("-9,90"));
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Pag1"))->setCurrentIndex(0);
    // Marks a payment as the last place clicked, since setting the text was no click. The "="
    // button then completes payment 2 instead of going back to the rebate.
    static_cast<TFormRegCas&>(d).PagamentoClick();
    Clicca(d, QStringLiteral("BitBtn_Saldo"));
    EXPECT_EQ(pagamento2->text(), QStringLiteral("9,90"));
    EXPECT_TRUE(Controllo<QLineEdit>(d, QStringLiteral("Edit_Resto"))->text().isEmpty());
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox_Scarica"))->setChecked(true);
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  // False because the window was closed with "Chiudi" and no receipt was printed.
  EXPECT_FALSE(Stampa(QStringLiteral("29,90")));
  // Nothing differs from the sale's total: no warning.
  EXPECT_TRUE(porta().messaggi.empty());
  // The payment block and the boxes the sale reads afterwards.
  EXPECT_EQ(stato_.NumeroPagamenti, 2);
  EXPECT_EQ(stato_.TipoPagamento1, 0);
  EXPECT_DOUBLE_EQ(stato_.ImportoPagamento1, 20);
  // The list of payment 2 was not touched by the test, so 2 is the type the window itself had put
  // there.
  EXPECT_EQ(stato_.TipoPagamento2, 2);
  EXPECT_DOUBLE_EQ(stato_.ImportoPagamento2, 9.9);
  EXPECT_EQ(stato_.ImportoPagamento3, 0);
  EXPECT_EQ(stato_.RestoPagamento, 0);
  EXPECT_EQ(tipoPagamento_, 0);
  // The box ticked in the window is kept as the new setting, although nothing was printed.
  EXPECT_TRUE(CassaScaricaMagazzinoOk);
  EXPECT_EQ(FattoreBuono, 1.0);
}

// With register kind 0 the sending fails. The window must stay open with its values, so that the
// cashier does not lose the receipt, and only "Chiudi" ends it. Payment 1 was empty before and
// keeps the 29,90 that the sending put there.
TEST_F(FinestraScontrinoTest, AReceiptThatDidNotReachTheRegisterKeepsTheWindowOpen) {
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn_Stampa"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Payment 1 took the Totale when it was sent.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Pag1"))->text(),
              QStringLiteral("29,90"));
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(Stampa(QStringLiteral("29,90")));
  // One failed attempt gives one message. It is counted before the second call, which runs without
  // the window.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("lo scontrino non è arrivato al registratore di cassa")));
  // Without the window, from the touch page: nothing sent, false.
  CassaTouchScreenOk = false;
  EXPECT_FALSE(Stampa(QStringLiteral("29,90"), ChiamataTouch));
}

// No handler is registered because no window is expected: an empty sale is refused with a message
// before it would open.
TEST_F(FinestraScontrinoTest, NoRowsNoReceipt) {
  righe_.Libera();
  EXPECT_FALSE(Stampa(QStringLiteral("0,00")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Inserire prima gli articoli")));
}

// The rows give 29.90 against the 29.91 of the sale. One cent is enough for the warning, which
// does not stop the window from opening: the handler still has to close it.
TEST_F(FinestraScontrinoTest, SubtotalOneCentAwayFromTheSaleIsWarned) {
  porta().gestori["TFormRegCas"] = [](QDialog& d) { Clicca(d, QStringLiteral("BitBtn_Chiudi")); };
  EXPECT_FALSE(Stampa(QStringLiteral("29,91")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral(
                "Attenzione! Subtotale diverso. Si consiglia la stampa del solo totale reparto."));
}

// Grouping overwrites the rows in place, so the window can show the articles again only from a
// copy saved beforehand in a work file. The box is clicked three times: on, off with the articles
// back, and on again, so that the setting is true at the end.
TEST_F(FinestraScontrinoTest, DepartmentTotalsToggleAndComeBack) {
  righe_.Accoda(RigaVendita(QStringLiteral("Pane"), 1, 3, 0)).REC.CodProd0 = 0;
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid1"));
    auto* solo = Controllo<QCheckBox>(d, QStringLiteral("CheckBox_SoloReparto"));
    solo->click();
    // Department 1 (VAT 22) 24.40, department 2 (VAT 10) 5.50, department 4 (VAT 0) 3.00.
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Reparto 1"));
    EXPECT_EQ(g->Cella(3, 1), QStringLiteral("24,40"));
    EXPECT_EQ(g->Cella(1, 2), QStringLiteral("Reparto 2"));
    EXPECT_EQ(g->Cella(3, 2), QStringLiteral("5,50"));
    // Department 3 has no rows and is left out, so department 4 moves up to the third row of the
    // grid.
    EXPECT_EQ(g->Cella(1, 3), QStringLiteral("Reparto 4"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Subtotale"))->text(),
              QStringLiteral("32,90"));
    solo->click();
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Vite 'inox'"));
    EXPECT_EQ(g->Cella(1, 3), QStringLiteral("Pane"));
    // The subtotal is the same in both views, 24.40 + 5.50 + 3.00: the articles get their VAT
    // added and the department rows already contain it.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Subtotale"))->text(),
              QStringLiteral("32,90"));
    solo->click();
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(Stampa(QStringLiteral("32,90")));
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_TRUE(CassaSoloTotaleRepartoOk);
  // The sale's rows as they were, in the work file the toggle reads back.
  RigheDocumento salvate;
  ASSERT_TRUE(CaricaRigheDaFile(salvate, PercorsoFileTmp(QStringLiteral("ArtcRegCas.tmp"))));
  // The sale's own rows must not be touched by the grouping, which works on the rows of the
  // window.
  EXPECT_EQ(salvate, righe_);
}

// The setting is already on when the window opens, so the grouping happens without a click.
// Categories 6 and 8 have no slot, and both amounts, 24.40 and 5.50, go to department 3. The
// second row is left empty, and the two rows together give a single message.
TEST_F(FinestraScontrinoTest, CategoryAboveFourIsFoldedIntoTheMainDepartmentOnce) {
  TipoReparto = 2;
  RepartoPrincipale = 3;
  CassaSoloTotaleRepartoOk = true;
  righe_.Testa->REC.CodProd0 = 6;
  righe_.Coda->REC.CodProd0 = 8;
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid1"));
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Reparto 3"));
    EXPECT_EQ(g->Cella(3, 1), QStringLiteral("29,90"));
    EXPECT_TRUE(g->Cella(1, 2).isEmpty());
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(Stampa(QStringLiteral("29,90")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("reparto principale (3)")));
}

// The code field is shown with the lottery setting on and a register kind set. The mark reacts to
// the code and to the payment type at once, without leaving the field: it appears when a code is
// there but no payment in use is electronic, and "Carta" takes it away.
TEST_F(FinestraScontrinoTest, LotteryCodeWithoutElectronicPaymentIsMarked) {
  ParametriEditor.LotteriaScontriniOk = true;
  TipoRegistratoreCassa = DialettoRch;
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    auto* codice = Controllo<QLineEdit>(d, QStringLiteral("Edit_Lotteria"));
    auto* attenzione = Controllo<QWidget>(d, QStringLiteral("Label_Attenzione"));
    EXPECT_TRUE(codice->isVisible());
    EXPECT_FALSE(attenzione->isVisible());
    codice->setText(QStringLiteral("ABCD1234"));
    EXPECT_TRUE(attenzione->isVisible());
    EXPECT_EQ(attenzione->toolTip(),
              QStringLiteral(
                  "Codice Lotteria non utilizzato se non si effettua un pagamento elettronico"));
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Pag1"))->setCurrentIndex(1);  // "Carta"
    EXPECT_FALSE(attenzione->isVisible());
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(Stampa(QStringLiteral("29,90")));
}

// The settings are changed while the window is open, so it has to read them again when the system
// data page returns. The name of the register and the payment lists must both show the new values
// without opening the window again.
TEST_F(FinestraScontrinoTest, RegisterNameSettingsAndInstructions) {
  TipoRegistratoreCassa = DialettoXonXoff;
  PortaCom = 3;
  int pagina = 0;
  // Stands in for the system data page: it notes which page was asked for and changes two
  // settings, as a person would do there. The captured variable lives until the end of the test,
  // after Stampa has returned.
  ServiziVicini().ApriDatiSistema = [&pagina](int p) {
    pagina = p;
    TipoRegistratoreCassa = DialettoMicrelec;
    // Only the first payment gets a name of its own; the others must keep their standard names, as
    // "Carta" shows below.
    NomiTipiPagamentoPers = QStringLiteral("Cassa|");
  };
  // The calculator opens from within the receipt window, so this handler runs while the other one
  // is still at work. Rejecting it stands for closing it without taking a code.
  porta().gestori["FormCodFis"] = [](QDialog& d) {
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_CodFis"))->text(),
              QStringLiteral("RSSMRA80A01H501U"));
    d.reject();
  };
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    auto& f = static_cast<TFormRegCas&>(d);
    EXPECT_EQ(f.Nome1->text(), QStringLiteral("Registratore con collegamento XON-XOFF su COM3"));
    EXPECT_EQ(f.StampaScontrino1->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_FALSE(f.Memo1->isVisible());
    f.VisualizzaIstruzioni1->trigger();
    EXPECT_TRUE(f.Memo1->isVisible());
    EXPECT_EQ(f.Memo1->toPlainText(),
              QStringLiteral("Verranno visualizzate in questa finestra le istruzioni \n"
                             "trasmesse al registratore di cassa."));
    f.VisualizzaIstruzioni1->trigger();
    EXPECT_FALSE(f.Memo1->isVisible());
    Clicca(d, QStringLiteral("BitBtn_Parametri"));
    EXPECT_EQ(f.Nome1->text(), QStringLiteral("Registratore con \"MICRELEC\""));
    EXPECT_EQ(f.ComboBox_Pag[0]->itemText(0), QStringLiteral("Cassa"));
    EXPECT_EQ(f.ComboBox_Pag[2]->itemText(1), QStringLiteral("Carta"));
    // The tax-code calculator opens on the current code; closed, it leaves the code alone.
    Clicca(d, QStringLiteral("BitBtn_GeneraCF"));
    EXPECT_EQ(f.Edit_CodFisc->text(), QStringLiteral("RSSMRA80A01H501U"));
    // "Stampa Codice Fiscale" off hides the code and its button.
    EXPECT_TRUE(f.Edit_CodFisc->isVisible());
    Clicca(d, QStringLiteral("CheckBox_CodFisc"));
    EXPECT_FALSE(f.Edit_CodFisc->isVisible());
    EXPECT_FALSE(f.BitBtn_GeneraCF->isVisible());
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(Stampa(QStringLiteral("29,90")));
  EXPECT_EQ(pagina, 20);
  // Unticking the box changes the setting for the next receipts too, not only what this window
  // shows.
  EXPECT_FALSE(CassaStampaCodFiscOk);
}

}  // namespace
}  // namespace qo
