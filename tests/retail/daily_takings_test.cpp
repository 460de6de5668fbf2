// The daily takings of the retail counter on a small cash journal worked out by hand: the
// payments of a few sales posted on their kinds' accounts as the sale completion posts them,
// and the cash drawer's own movements of the month. Every expected figure is summed by hand
// from the entries below, never from the routines under test.

#include "retail/register/daily_takings.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "cashjournal/posting_parameters.h"
#include "cashjournal/registration_numbers.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "registry/standard_registries_fixture.h"
#include "retail/completion/sale_completion.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale_window_support.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qo::riepilogo_incassi_test {
namespace {

using test::Clicca;
using test::Controllo;
using test::Scrivi;

// These numbers are what the accounts file, the settings and the card file names share: account 5
// is the 00005 in the path of the drawer's card.
constexpr int ContoCassa = 1;
constexpr int ContoIncPag = 2;
constexpr int ContoCarta = 3;
constexpr int ContoTicket = 4;
constexpr int ContoBanco = 5;

// A journal entry copied by value out of the shared list the card is loaded into, so that it
// outlives the next load.
struct Voce {
  int giorno;
  QString codice;
  QString descrizione;
  double importo;
};

// Each test starts from a fresh accounts file and retail settings held in globals, with no entries
// posted. A test that needs the sample day calls GiornataDiVendite itself, then changes whatever
// setting it is about.
class RiepilogoIncassiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The base is set up first, so that the globals assigned below come after whatever it
    // prepares.
    AmbienteTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    QStringList conti;
    // The numbers written here must cover every account a test posts on. The test of the unknown
    // drawer account relies on 40 not being among them.
    conti += RigheConto(QStringLiteral("C"), true, ContoCassa, 0, QStringLiteral("Cassa"));
    conti += RigheConto(QStringLiteral("C"), true, ContoIncPag, 0, QStringLiteral("Incassi"));
    conti += RigheConto(QStringLiteral("C"), true, ContoCarta, 0, QStringLiteral("Carta"));
    conti += RigheConto(QStringLiteral("C"), true, ContoTicket, 0, QStringLiteral("Ticket"));
    conti += RigheConto(QStringLiteral("C"), true, ContoBanco, 0, QStringLiteral("Banco cassa"));
    ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoConti(), conti));
    ContoIncassiPagamenti = ContoIncPag;
    CodMovIncassi = QStringLiteral("EIF01");
    CodMovPagamenti = QStringLiteral("UPF01");
    ProgressivoFineRegistrazioneOk = false;
    // The working date is the day the window opens on, and GiornataDiVendite builds its entries
    // around it. Moving one without the other changes all the expected figures.
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;

    // The defaults fill the whole record, so they have to come before the single fields are
    // replaced. TipoParametriEditor then declares which kind of settings the record holds.
    ImpostaDefaultParametri(TipoEditorVendita);
    TipoParametriEditor = TipoEditorVendita;
    RecParametriEditor& p = ParametriEditor;
    p.ContiTipiPagamentoOk = true;
    // The index is the payment kind: 0 cash, 1 card, 5 ticket. Kinds 2 to 4 have neither account
    // nor movement code, so their totals stay at zero. The codes below follow the same order.
    p.ContoTipoPagamento = {ContoCassa, ContoCarta, 0, 0, 0, ContoTicket};
    p.CodMovTipoPagamento = {
        QStringLiteral("EVC01"), QStringLiteral("EVK01"), QString(), QString(), QString(),
        QStringLiteral("EVT01")};
    // The drawer is a separate account from the cash account the sales are posted on. Sales of
    // kind 0 land on account 1, while the day's takings and withdrawal are registered on account
    // 5.
    p.ContoBancoCassa = ContoBanco;
    p.CodMovIncasso = QStringLiteral("EIN01");
    p.CodMovPrelievo = QStringLiteral("UPR01");
    // One letter for each payment kind, in the order of the accounts above: S adds the kind, N
    // leaves it out. SNNNNN gives 61,15, cash alone; SSNNNN gives 61,15 + 25,50 = 86,65. The
    // ticket's 7,00 enters neither sum, just the total.
    p.SommaSuIncasso = QStringLiteral("SNNNNN");
    p.SommaSuParziale = QStringLiteral("SSNNNN");
  }

  // A payment of kind tipo posted as the sale completion posts it: the kind's account as a
  // two-digit text, its code, the counter-entry on "Incassi / Pagamenti".
  static void Pagamento(int giorno, int tipo, double importo) {
    const RecParametriEditor& p = ParametriEditor;
    QString uscita;
    // A failed ASSERT in this helper leaves the helper, not the calling test, so the test goes on
    // and its later figures can fail as a consequence.
    ASSERT_TRUE(
        RegistraPrimaNota(giorno, 3, 2024, 0, p.CodMovTipoPagamento[static_cast<std::size_t>(tipo)],
                          QStringLiteral("V-07(Inc)-") + NomeTipoPagamentoPers(tipo),
                          QString::number(p.ContoTipoPagamento[static_cast<std::size_t>(tipo)])
                              .rightJustified(2, QLatin1Char('0')),
                          importo, true, true, false, true, uscita));
  }
  // Posts a single entry straight on an account given by number, where Pagamento passes 0 and the
  // account as text. The amount is positive for withdrawals too: the movement code decides the
  // sign, so 150,00 under UPR01 lowers the drawer by 150,00.
  static void Movimento(int giorno, int mese, int conto, const char* codice, double importo) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(giorno, mese, 2024, conto, QString::fromLatin1(codice),
                                  QStringLiteral("Movimento di cassa"), QString(), importo, false,
                                  false, true, false, uscita));
  }

  // The day of 15/03/2024 and the drawer before it:
  //   Contanti 48,80 + 12,35 = 61,15; Carta 25,50; Ticket 7,00; Totale Incassi 93,65;
  //   Incasso odierno (cash only) 61,15; Parziale (cash and card) 86,65;
  //   drawer: February +200 -150, March 2nd +80 -30, March 14th +20: Saldo Iniziale 120,00.
  // Entries that must not count: cash of the 14th, a card entry of another code, the drawer's
  // entries of the 15th and later.
  static void GiornataDiVendite() {
    // The two cash payments are kept apart by a card payment, so the cash total has to be a sum
    // over the card, not the first or last entry found.
    Pagamento(15, 0, 48.80);
    Pagamento(15, 1, 25.50);
    Pagamento(15, 0, 12.35);
    Pagamento(15, 5, 7.00);
    // Outside the 15th, but this is the whole of the takings when a test moves the date to the
    // 14th.
    Pagamento(14, 0, 100.00);
    // On the card account and on the right day, but under a code other than EVK01. A sum made by
    // account alone would give 25,50 + 999,00 = 1024,50.
    Movimento(15, 3, ContoCarta, "EXX01", 999.00);
    // February leaves +50,00, which the opening balance must carry into March. A balance read from
    // March's entries alone would be 80 - 30 + 20 = 70,00 instead of 120,00.
    Movimento(10, 2, ContoBanco, "EIN01", 200.00);
    Movimento(10, 2, ContoBanco, "UPR01", 150.00);
    Movimento(2, 3, ContoBanco, "EIN01", 80.00);
    Movimento(2, 3, ContoBanco, "UPR01", 30.00);
    Movimento(14, 3, ContoBanco, "EIN01", 20.00);
    // Later than the day asked for: counting it would raise the opening balance from 120,00 to
    // 620,00.
    Movimento(20, 3, ContoBanco, "EIN01", 500.00);
  }

  // The name is made of the month, the account on five digits and the year on two: 03, 00005 and
  // 24 for March 2024. The same account's April card is M0400005.24.
  static QString SchedaBanco() { return DirPrimaNota + QStringLiteral("/M0300005.24"); }
  // Loads the drawer's March card into the shared list ListaMovScheda and copies out the entries
  // of one day, in card order. A card that does not load gives the same empty result as a day
  // without entries.
  static std::vector<Voce> VociBanco(int giorno) {
    std::vector<Voce> voci;
    if (CaricaScheda(SchedaBanco(), true) <= 0) return voci;
    for (const RecMovPn& m : ListaMovScheda)
      if (m.Giorno == giorno) voci.push_back({m.Giorno, m.Codice, m.Descrizione, m.Importo});
    return voci;
  }

  // Opens the window as the counter's menu does; azione works it and must close it.
  bool Apri(const std::function<void(QDialog&)>& azione) {
    // The handler is stored under the window's name before the window opens, because the opening
    // call returns after the window has been closed. Its result is true when the day was
    // registered and false when the window was simply closed.
    porta().gestori[QStringLiteral("TFormRpCorr")] = azione;
    return ApriRiepilogoIncassi();
  }

  // A missing field gives a marker instead of an empty text, so it cannot pass a check that
  // expects a blank field.
  static QString Testo(QDialog& f, const char* nome) {
    QLineEdit* e = Controllo<QLineEdit>(f, QString::fromLatin1(nome));
    return e != nullptr ? e->text() : QStringLiteral("<mancante>");
  }
  // Looks at the control's own hidden state, which does not depend on whether the window around it
  // is showing. A control not found counts as not visible, so a renamed control must be renamed in
  // the checks that expect it hidden as well.
  static bool Visibile(QDialog& f, const char* nome) {
    QWidget* w = Controllo<QWidget>(f, QString::fromLatin1(nome));
    return w != nullptr && !w->isHidden();
  }
  // Column first, then row. Row 0 holds the headings, so payment kind n is on row n + 1.
  static QString Cella(QDialog& f, int colonna, int riga) {
    auto* g = Controllo<platform::Griglia>(f, QStringLiteral("StringGrid1"));
    return g != nullptr ? g->Cella(colonna, riga) : QStringLiteral("<mancante>");
  }
};

// Calls the calculation directly, without the window, so that a wrong figure here is told apart
// from a wrong display in the window's tests.
TEST_F(RiepilogoIncassiTest, FiguresOfTheDayFromTheJournal) {
  GiornataDiVendite();
  const RiepilogoIncassi r = CalcolaRiepilogoIncassi(QDate(2024, 3, 15));
  const std::array<double, NumeroTipiPagamento> attesi = {61.15, 25.50, 0, 0, 0, 7.00};
  for (int n = 0; n < NumeroTipiPagamento; ++n)
    EXPECT_DOUBLE_EQ(r.totali[static_cast<std::size_t>(n)], attesi[static_cast<std::size_t>(n)])
        << "tipo " << n;
  EXPECT_DOUBLE_EQ(r.totaleIncassi, 93.65);
  EXPECT_DOUBLE_EQ(r.incassoOggi, 61.15);
  EXPECT_DOUBLE_EQ(r.parziale, 86.65);
  EXPECT_DOUBLE_EQ(r.saldoIniziale, 120.00);
  EXPECT_DOUBLE_EQ(r.prelievo, 0);
  // The flag says what the amount cannot: a prelievo of 0 alone does not tell whether a withdrawal
  // entry was found.
  EXPECT_FALSE(r.prelievoTrovato);
  // Opening balance plus cash takings less the withdrawal: 120,00 + 61,15 - 50,00 = 131,15.
  EXPECT_DOUBLE_EQ(Restano(120.00, 61.15, 50.00), 131.15);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// A day whose withdrawal is on the drawer's card is found; a drawer account of 0 finds nothing,
// even right after a sum that found something.
TEST_F(RiepilogoIncassiTest, WithdrawalFoundOnlyOnTheDrawerAccount) {
  GiornataDiVendite();
  // Two withdrawals on the same day have to be added: 40,00 + 2,50 = 42,50.
  Movimento(15, 3, ContoBanco, "UPR01", 40.00);
  Movimento(15, 3, ContoBanco, "UPR01", 2.50);
  RiepilogoIncassi r = CalcolaRiepilogoIncassi(QDate(2024, 3, 15));
  EXPECT_DOUBLE_EQ(r.prelievo, 42.50);
  EXPECT_TRUE(r.prelievoTrovato);
  // The day's own withdrawals stay out of the opening balance, which is still that of the evening
  // before.
  EXPECT_DOUBLE_EQ(r.saldoIniziale, 120.00);

  ParametriEditor.ContoBancoCassa = 0;
  r = CalcolaRiepilogoIncassi(QDate(2024, 3, 15));
  EXPECT_DOUBLE_EQ(r.saldoIniziale, 0);
  EXPECT_DOUBLE_EQ(r.prelievo, 0);
  EXPECT_FALSE(r.prelievoTrovato);
  // The conditions for offering the registration are broken one at a time: the drawer account
  // here, then the withdrawal's text, the second argument and the movement code. The call with all
  // of them in place stands between, to show that the refusals come from the broken one.
  EXPECT_FALSE(RegistrazioneIncassoPossibile(QStringLiteral("10,00"), true));
  ParametriEditor.ContoBancoCassa = ContoBanco;
  EXPECT_TRUE(RegistrazioneIncassoPossibile(QStringLiteral("10,00"), true));
  EXPECT_FALSE(RegistrazioneIncassoPossibile(QString(), true));
  EXPECT_FALSE(RegistrazioneIncassoPossibile(QStringLiteral("10,00"), false));
  // Without the withdrawal's movement code a registered day could not be found again and would
  // be registered twice: the registration is not offered.
  ParametriEditor.CodMovPrelievo = QStringLiteral("  ");
  // A code of two blanks counts as no code, so the test for a missing code cannot be just a test
  // for an empty text.
  EXPECT_FALSE(RegistrazioneIncassoPossibile(QStringLiteral("10,00"), true));
}

// The person's road: the day's figures, a withdrawal typed, the registration, and the same day
// opened again, which can no longer be registered.
TEST_F(RiepilogoIncassiTest, RegisterTheDayThenReopenItRegistered) {
  GiornataDiVendite();
  // The lambda runs while the window is open, inside the call to Apri; the checks after it see the
  // journal as the closed window left it.
  const bool registrato = Apri([](QDialog& f) {
    EXPECT_TRUE(f.windowTitle().endsWith(CaptionRiepilogoIncassi));
    EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
    const QStringList nomi = {"Contanti", "Carta", "Bancomat", "Assegno", "Non riscosso", "Ticket"};
    // A kind without takings shows an empty cell, not "0,00".
    const QStringList totali = {"61,15", "25,50", "", "", "", "7,00"};
    EXPECT_EQ(Cella(f, 0, 0), QStringLiteral("Pagamento"));
    EXPECT_EQ(Cella(f, 1, 0), QStringLiteral("Totale"));
    for (int riga = 1; riga <= 6; ++riga) {
      EXPECT_EQ(Cella(f, 0, riga), nomi[riga - 1]);
      EXPECT_EQ(Cella(f, 1, riga), totali[riga - 1]);
    }
    EXPECT_EQ(Testo(f, "Ed_TotInc"), QStringLiteral("93,65"));
    EXPECT_TRUE(Visibile(f, "Ed_Parziale"));
    EXPECT_EQ(Testo(f, "Ed_Parziale"), QStringLiteral("86,65"));
    EXPECT_EQ(Testo(f, "Ed_SaldoPrec"), QStringLiteral("120,00"));
    EXPECT_EQ(Testo(f, "Ed_IncOggi"), QStringLiteral("61,15"));
    EXPECT_EQ(Testo(f, "Ed_Prelievo"), QString());
    // With no withdrawal typed, the remainder is 120,00 + 61,15 = 181,15.
    EXPECT_EQ(Testo(f, "Ed_Restano"), QStringLiteral("181,15"));
    // The date in the picker is the one the figures belong to, so there is nothing to refresh.
    EXPECT_FALSE(Visibile(f, "BitBtn_Visualizza"));
    // Nothing typed yet: nothing to register.
    EXPECT_FALSE(Visibile(f, "BitBtn_Registra"));
    EXPECT_EQ(Controllo<QDateEdit>(f, QStringLiteral("DateTimePicker1"))->date(),
              QDate(2024, 3, 15));

    // Typing is enough to recalculate the remainder and to bring up the registration button: the
    // drawer account and the withdrawal's code are set, and the text was the condition still
    // lacking.
    Scrivi(f, QStringLiteral("Ed_Prelievo"), QStringLiteral("50"));
    EXPECT_EQ(Testo(f, "Ed_Restano"), QStringLiteral("131,15"));
    ASSERT_TRUE(Visibile(f, "BitBtn_Registra"));
    EXPECT_EQ(Controllo<QPushButton>(f, QStringLiteral("BitBtn_Registra"))->toolTip(),
              QStringLiteral("Registra in prima nota i valori riportati sui campi: \"Incasso "
                             "odierno\" e \"Prelievo\""));
    Clicca(f, QStringLiteral("BitBtn_Registra"));
    // A successful registration closes the window by itself, which is why this lambda does not
    // press "Chiudi".
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(registrato);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();

  const std::vector<Voce> voci = VociBanco(15);
  // The sample day has no drawer entries on the 15th, so both entries come from the registration,
  // takings first and withdrawal second.
  ASSERT_EQ(voci.size(), 2u);
  EXPECT_EQ(voci[0].codice, QStringLiteral("EIN01"));
  EXPECT_EQ(voci[0].descrizione, QStringLiteral("Incasso Odierno"));
  EXPECT_DOUBLE_EQ(voci[0].importo, 61.15);
  EXPECT_EQ(voci[1].codice, QStringLiteral("UPR01"));
  EXPECT_EQ(voci[1].descrizione, QStringLiteral("Prelievo Odierno"));
  EXPECT_DOUBLE_EQ(voci[1].importo, 50.00);
  // The drawer's balance after the day: 120 + 61,15 - 50.
  EXPECT_NEAR(SaldoContoAlGiorno(16, 3, 2024, ContoBanco), 131.15, 0.001);

  // The withdrawal found on the card now fills the field and locks it. The opening balance is
  // still 120,00, because the 61,15 and 50,00 just posted belong to the 15th itself and are not
  // part of what came before it.
  const bool ancora = Apri([](QDialog& f) {
    EXPECT_EQ(Testo(f, "Ed_Prelievo"), QStringLiteral("50,00"));
    EXPECT_FALSE(Controllo<QLineEdit>(f, QStringLiteral("Ed_Prelievo"))->isEnabled());
    EXPECT_EQ(Testo(f, "Ed_SaldoPrec"), QStringLiteral("120,00"));
    EXPECT_EQ(Testo(f, "Ed_Restano"), QStringLiteral("131,15"));
    EXPECT_FALSE(Visibile(f, "BitBtn_Registra"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  });
  EXPECT_FALSE(ancora);
  // Opening and closing a registered day adds nothing: the card still has its two entries.
  EXPECT_EQ(VociBanco(15).size(), 2u);
}

// Moving the picker leaves the old figures in place and offers "Visualizza"; pressing that
// recalculates the grid and the fields for the new date.
TEST_F(RiepilogoIncassiTest, ChangingTheDateShowsTheFiguresOnlyOnVisualizza) {
  GiornataDiVendite();
  Apri([](QDialog& f) {
    auto* data = Controllo<QDateEdit>(f, QStringLiteral("DateTimePicker1"));
    data->setDate(QDate(2024, 3, 14));
    EXPECT_TRUE(Visibile(f, "BitBtn_Visualizza"));
    // Still the 15th's total, and the cell below still the 15th's cash, though the picker already
    // says the 14th.
    EXPECT_EQ(Testo(f, "Ed_TotInc"), QStringLiteral("93,65"));
    EXPECT_EQ(Cella(f, 1, 1), QStringLiteral("61,15"));
    Clicca(f, QStringLiteral("BitBtn_Visualizza"));
    // The 14th: cash 100,00; the drawer before it +200 -150 +80 -30 = 100,00.
    EXPECT_EQ(Cella(f, 1, 1), QStringLiteral("100,00"));
    // The 14th has no card payment, so the 25,50 shown before must be cleared and not left over.
    EXPECT_EQ(Cella(f, 1, 2), QString());
    EXPECT_EQ(Testo(f, "Ed_TotInc"), QStringLiteral("100,00"));
    EXPECT_EQ(Testo(f, "Ed_IncOggi"), QStringLiteral("100,00"));
    // The drawer's 20,00 of the 14th is an entry of the day itself: it is left out here, though it
    // was part of the 120,00 that opened the 15th.
    EXPECT_EQ(Testo(f, "Ed_SaldoPrec"), QStringLiteral("100,00"));
    // 100,00 in the drawer plus 100,00 of cash takings, with no withdrawal.
    EXPECT_EQ(Testo(f, "Ed_Restano"), QStringLiteral("200,00"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  });
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// The picker moved on without "Visualizza": the figures shown are the 15th's, and so is the
// registration (never the 15th's takings posted on another day).
TEST_F(RiepilogoIncassiTest, RegistrationIsForTheDayShown) {
  GiornataDiVendite();
  EXPECT_TRUE(Apri([](QDialog& f) {
    // The date is changed but "Visualizza" is not pressed, so picker and figures disagree when the
    // registration is made.
    Controllo<QDateEdit>(f, QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 3, 16));
    Scrivi(f, QStringLiteral("Ed_Prelievo"), QStringLiteral("50"));
    Clicca(f, QStringLiteral("BitBtn_Registra"));
  }));
  // Both entries must carry the date of the figures, not the one in the picker.
  ASSERT_EQ(VociBanco(15).size(), 2u);
  EXPECT_TRUE(VociBanco(16).empty());
}

// A withdrawal that is not a number is refused with a message; nothing is posted.
TEST_F(RiepilogoIncassiTest, UnreadableWithdrawalIsNotPosted) {
  GiornataDiVendite();
  EXPECT_FALSE(Apri([this](QDialog& f) {
    // The text is not empty, which is enough for the button to be offered. Whether it is a number
    // is decided when the button is pressed.
    Scrivi(f, QStringLiteral("Ed_Prelievo"), QStringLiteral("cinquanta"));
    Clicca(f, QStringLiteral("BitBtn_Registra"));
    // After the refusal the window is still open for a correction, so the lambda has to close it
    // itself.
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Dati numerici errati")))
        << porta().testiMostrati().join('\n').toStdString();
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  }));
  EXPECT_TRUE(VociBanco(15).empty());
}

// Two settings are taken away at once: the drawer account, which blanks the balance and withdrawal
// and blocks the registration, and the letters of the partial sum, whose absence hides that field.
// The day's takings come from the payment accounts and do not change.
TEST_F(RiepilogoIncassiTest, NoDrawerAccountLeavesBalanceAndWithdrawalBlank) {
  GiornataDiVendite();
  ParametriEditor.ContoBancoCassa = 0;
  ParametriEditor.SommaSuParziale.clear();
  Apri([](QDialog& f) {
    EXPECT_EQ(Testo(f, "Ed_SaldoPrec"), QString());
    EXPECT_EQ(Testo(f, "Ed_Prelievo"), QString());
    EXPECT_EQ(Testo(f, "Ed_IncOggi"), QStringLiteral("61,15"));
    EXPECT_FALSE(Visibile(f, "Ed_Parziale"));
    Scrivi(f, QStringLiteral("Ed_Prelievo"), QStringLiteral("10"));
    // Without an opening balance the remainder starts from zero: 61,15 - 10,00 = 51,15.
    EXPECT_EQ(Testo(f, "Ed_Restano"), QStringLiteral("51,15"));
    // The typed amount alone does not bring up the button while there is no drawer account to post
    // on.
    EXPECT_FALSE(Visibile(f, "BitBtn_Registra"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  });
}

// A journal that cannot be written: neither entry is kept, the person is told, the window stays
// open and the result stays false.
TEST_F(RiepilogoIncassiTest, FailedRegistrationKeepsNeitherEntryAndSaysSo) {
  GiornataDiVendite();
  // The size of one such entry on a card (another month's): the disk below takes the first
  // entry of the two, never both.
  QString uscita;
  // Posted in April so that the entry can be measured alone on its own card, without touching
  // March. Code, description and amount are those of the takings entry the window will write.
  ASSERT_TRUE(RegistraPrimaNota(15, 4, 2024, ContoBanco, QStringLiteral("EIN01"),
                                QStringLiteral("Incasso Odierno"), QString(), 61.15, false, true,
                                true, false, uscita));
  const qint64 voce = test::LeggiFile(DirPrimaNota + QStringLiteral("/M0400005.24")).size();
  // The limit below rests on this size. With at least 21 bytes, the 4 spare bytes cannot make room
  // for a second entry.
  ASSERT_GT(voce, 20);
  // A card larger than its balance file, so that only the cards' growth can fail.
  const qint64 saldi = test::LeggiFile(DirPrimaNota + QStringLiteral("/SLD00005.24")).size();
  // Each turn adds 10,00 and takes 10,00 away, so the card grows while the drawer's balance stays
  // the same. The entries are dated the 1st, which keeps the 15th empty for the last check.
  while (test::LeggiFile(SchedaBanco()).size() < saldi) {
    Movimento(1, 3, ContoBanco, "EIN01", 10.00);
    Movimento(1, 3, ContoBanco, "UPR01", 10.00);
  }
  // The snapshots are taken after every preparatory posting, since those write to the card too.
  // The numbering is kept both as the file's bytes and as the counter in memory, because a failed
  // registration has to restore the two together.
  const QByteArray scheda = test::LeggiFile(SchedaBanco());
  const QByteArray numeri = test::LeggiFile(PercorsoNumPrgPN());
  const int numeroPn = NumProgrPNota;
  const bool registrato = Apri([&](QDialog& f) {
    Scrivi(f, QStringLiteral("Ed_Prelievo"), QStringLiteral("50"));
    {
      // The limit is on the size a file may reach: the present card, one entry and 4 bytes more.
      // The first entry fits and the second does not, so the failure comes halfway through the
      // pair. The inner block ends the limit before the window is used again.
      test::DiscoPieno pieno(static_cast<rlim_t>(scheda.size() + voce + 4));
      Clicca(f, QStringLiteral("BitBtn_Registra"));
    }
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
        QStringLiteral("Incasso e Prelievo non registrati in Prima Nota")))
        << porta().testiMostrati().join('\n').toStdString();
    // The button is still offered, so the person can try again once there is room.
    EXPECT_TRUE(Visibile(f, "BitBtn_Registra"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  });
  EXPECT_FALSE(registrato);
  // Compared byte by byte: the first entry, which did fit on the disk, must have been taken back
  // and not just marked or balanced out.
  EXPECT_EQ(test::LeggiFile(SchedaBanco()), scheda);
  EXPECT_EQ(test::LeggiFile(PercorsoNumPrgPN()), numeri);
  // A counter left ahead of its file would skip a number at the next posting, even with the card
  // restored.
  EXPECT_EQ(NumProgrPNota, numeroPn);
  EXPECT_TRUE(VociBanco(15).empty());
}

// The drawer account missing from the accounts file: the takings entry cannot be written, so
// the withdrawal is not written either.
TEST_F(RiepilogoIncassiTest, UnknownDrawerAccountWritesNothing) {
  GiornataDiVendite();
  ParametriEditor.ContoBancoCassa = 40;
  // Called directly, without the window, so the refusal, its message and the false result are
  // those of the registration itself.
  EXPECT_FALSE(RegistraIncassoPrelievo(QDate(2024, 3, 15), 61.15, 50.00));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("Incasso e Prelievo non registrati in Prima Nota")));
  ParametriEditor.ContoBancoCassa = ContoBanco;
  // The entries have not ended up on the usual drawer card in place of the unknown account's.
  EXPECT_TRUE(VociBanco(15).empty());
}

// These checks need no journal or window: the functions receive texts already formatted and just
// arrange them into lines.
TEST(TestiRiepilogoIncassi, PrintNotesAndTitle) {
  RigheIntestazioneDitta[0] = QStringLiteral("Ferramenta Bianchi s.n.c.");
  EXPECT_EQ(
      NoteIntestazioneRiepilogo(),
      QStringList({QString(), QStringLiteral("Ferramenta Bianchi s.n.c."), QStringLiteral(" ")}));
  TestiRiepilogoIncassi t;
  t.totaleIncassi = QStringLiteral("93,65");
  t.parziale = QStringLiteral("86,65");
  t.saldoIniziale = QStringLiteral("120,00");
  t.incassoOggi = QStringLiteral("61,15");
  t.prelievo = QStringLiteral("50,00");
  t.restano = QStringLiteral("131,15");
  t.parzialeVisibile = true;
  EXPECT_EQ(NoteFinaliRiepilogo(t),
            QStringList({"Totale Incassi: 93,65", " Parziale: 86,65", "", " Cassa contanti ",
                         " Saldo Iniziale: 120,00", " Incasso odierno: 61,15", " Prelievo: 50,00",
                         " Restano: 131,15"}));
  // The flag decides by itself: the partial's text is still filled, yet its line goes and the
  // empty separator moves up to second place.
  t.parzialeVisibile = false;
  EXPECT_EQ(NoteFinaliRiepilogo(t).mid(0, 2), QStringList({"Totale Incassi: 93,65", ""}));
  // Day and month are padded to two digits: 5 March becomes 05/03.
  EXPECT_EQ(TitoloRiepilogoIncassi(QDate(2024, 3, 5)),
            QStringLiteral("Riepilogo Incassi del 05/03/2024"));
}

TEST(TestiRiepilogoIncassi, RchPrintLines) {
  TestiRiepilogoIncassi t;
  t.data = QDate(2024, 3, 15);
  t.nomi = {"Contanti", "Carta", "Bancomat", "Assegno", "Non riscosso", "Ticket"};
  // The blank totals are there on purpose: the grid leaves such cells empty, while the register's
  // lines print them as 0.
  t.totali = {"61,15", "25,50", "", "", "", "7,00"};
  t.totaleIncassi = QStringLiteral("93,65");
  t.parzialeVisibile = true;
  t.parziale = QStringLiteral("86,65");
  t.saldoIniziale = QStringLiteral("120,00");
  t.incassoOggi = QStringLiteral("61,15");
  t.prelievo = QStringLiteral("50,00");
  t.restano = QStringLiteral("131,15");
  // The payment names and labels come out in capitals although the input is in mixed case, and a
  // rule of dashes separates the kinds, the totals and the cash part.
  const QStringList attese = {
      "=o",
      "=\"/(*  *  *  *  *  *  *  *  *",
      "=\"/(RIEPILOGO CORRISPETTIVI",
      "=\"/(15/03/2024",
      "=\"/(- - - - - - - - - - - - -",
      "=\"/(CONTANTI:  61,15",
      "=\"/(CARTA:  25,50",
      "=\"/(BANCOMAT:  0",
      "=\"/(ASSEGNO:  0",
      "=\"/(NON RISCOSSO:  0",
      "=\"/(TICKET:  7,00",
      "=\"/(- - - - - - - - - - - - -",
      "=\"/(TOTALE INCASSI:  93,65",
      "=\"/(PARZIALE:  86,65",
      "=\"/(- - - - - - - - - - - - -",
      "=\"/(CASSA CONTANTI",
      "=\"/(SALDO INIZIALE:  120,00",
      "=\"/(INCASSO ODIERNO:  61,15",
      "=\"/(PRELIEVO:  50,00",
      "=\"/(RESTANO:  131,15",
      "=\"/(*  *  *  *  *  *  *  *  *",
      "=c",
  };
  EXPECT_EQ(ComponiRiepilogoRch(t), attese);
  t.parzialeVisibile = false;
  QStringList senzaParziale = attese;
  senzaParziale.removeAt(13);
  EXPECT_EQ(ComponiRiepilogoRch(t), senzaParziale);
}

// "Stampa" in the text print: the preview holds the title, the heading notes, the grid and
// the footer notes.
TEST_F(RiepilogoIncassiTest, PrintShowsTitleGridAndNotes) {
  GiornataDiVendite();
  RigheIntestazioneDitta[0] = QStringLiteral("Ferramenta Bianchi s.n.c.");
  StampaTabellareScelte = ConModoStampa(QString(), 47, false);
  QString anteprima;
  // This handler works the preview, which opens while the summary's own handler is still running,
  // in the middle of its click on "Stampa". It has to be registered before Apri and must close the
  // preview, so that the outer lambda can go on to "Chiudi".
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&anteprima](QDialog& f) {
    anteprima = Controllo<QTextEdit>(f, QStringLiteral("Editor"))->toPlainText();
    f.reject();
  };
  Apri([](QDialog& f) {
    Clicca(f, QStringLiteral("BitBtn_Stampa"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  });
  const QStringList righe = anteprima.split(u'\n');
  ASSERT_FALSE(righe.isEmpty());
  EXPECT_EQ(righe.first().trimmed(), QStringLiteral("Riepilogo Incassi del 15/03/2024"));
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Ferramenta Bianchi s.n.c.")));
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Contanti")));
  EXPECT_TRUE(anteprima.contains(QStringLiteral("61,15")));
  // Nothing is typed before printing, so the withdrawal's note ends after its colon and the
  // remainder is 120,00 + 61,15 = 181,15.
  for (const char* nota :
       {"Totale Incassi: 93,65", " Parziale: 86,65", " Cassa contanti ", " Saldo Iniziale: 120,00",
        " Incasso odierno: 61,15", " Prelievo: ", " Restano: 181,15"})
    EXPECT_TRUE(anteprima.contains(QString::fromUtf8(nota))) << nota;
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// The road from the counter: two sales concluded as the counter concludes them, then the
// summary opened from the counter's menu "Riepilogo giornaliero Incassi".
//   Sale 1: 3 x 12,20 + 2 x 6,10 = 48,80 paid 30,00 by card and 30,00 cash, change 11,20:
//           card 30,00, cash 18,80.  Sale 2: 1 x 12,20 cash.
//   Contanti 18,80 + 12,20 = 31,00; Carta 30,00; Totale Incassi 61,00; Incasso odierno 31,00.
class RiepilogoDaVenditeTest : public test::RegistriStandardTest {
 protected:
  // Prepares the same accounts and codes as the other fixture, but on top of the standard
  // registries, since here the entries are made by concluding real sales rather than posted by
  // hand.
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    // The reference date has to be in place before ImpostaDataLavoro sets the working date. It
    // must be the date the sales carry, or the summary would open on a day without them.
    DataRiferimento = QDateInDateTime(QDate(2024, 3, 15));
    ImpostaDataLavoro();
    ASSERT_TRUE(QDir().mkpath(DirPrimaNota));
    QStringList conti;
    conti += RigheConto(QStringLiteral("C"), true, ContoCassa, 0, QStringLiteral("Cassa"));
    conti += RigheConto(QStringLiteral("C"), true, ContoIncPag, 0, QStringLiteral("Incassi"));
    conti += RigheConto(QStringLiteral("C"), true, ContoCarta, 0, QStringLiteral("Carta"));
    conti += RigheConto(QStringLiteral("C"), true, ContoTicket, 0, QStringLiteral("Ticket"));
    conti += RigheConto(QStringLiteral("C"), true, ContoBanco, 0, QStringLiteral("Banco cassa"));
    ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoConti(), conti));
    ContoIncassiPagamenti = ContoIncPag;
    CodMovIncassi = QStringLiteral("EIF01");
    CodMovPagamenti = QStringLiteral("UPF01");
    ProgressivoFineRegistrazioneOk = false;
    // Prices include VAT, so the lines' sum is what the customer pays: 3 x 12,20 + 2 x 6,10 =
    // 48,80, with no tax added on top.
    PrezziIvaCompresaOk = true;
    CodFormatoImporti = 12;

    // The retail settings as the settings window stores them: the counter reloads its file.
    ImpostaDefaultParametri(TipoEditorVendita);
    TipoParametriEditor = TipoEditorVendita;
    RecParametriEditor& p = ParametriEditor;
    p.ContiTipiPagamentoOk = true;
    p.ContoTipoPagamento = {ContoCassa, ContoCarta, 0, 0, 0, ContoTicket};
    p.CodMovTipoPagamento = {
        QStringLiteral("EVC01"), QStringLiteral("EVK01"), QString(), QString(), QString(),
        QStringLiteral("EVT01")};
    p.ContoBancoCassa = ContoBanco;
    p.CodMovIncasso = QStringLiteral("EIN01");
    p.CodMovPrelievo = QStringLiteral("UPR01");
    p.SommaSuIncasso = QStringLiteral("SNNNNN");
    // Saved once the last field is set: a change made after this would be lost when the counter
    // reloads the file.
    ASSERT_TRUE(SalvaParametriEditor(TipoEditorVendita));

    Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}});
    Aggiungi(ArchivioArticoli, {{1, "DADO6"}, {3, "Dado M6"}, {22, "20"}});
    // The archive is loaded again after the additions, so that the sales find the new articles.
    Ricarica(ArchivioArticoli);
  }

  static void Riga(Vendita& v, const char* codice, double qta, double prezzo) {
    Rec_DettFatt2v r;
    r.CodArt = QString::fromLatin1(codice);
    r.DSCR = QStringLiteral("Descrizione ") + r.CodArt;
    r.QTA1 = qta;
    r.PRZ = prezzo;
    r.IVA3 = 22;
    v.righe.Accoda(r);
  }
  // A sale dated on the summary's day, with stock update and journal posting both on. The number
  // is passed in so that two sales in one test stay distinct.
  static Vendita NuovaVendita(int numero) {
    Vendita v;
    v.stato.Numero = numero;
    v.stato.Data = QDate(2024, 3, 15);
    v.stato.AggiornaQuantita = true;
    v.stato.ContiPrimaNota = true;
    // The sale proposes code EV101 on the cash account. The summary counts entries under the codes
    // of the payment kinds, so its figures are right just if the conclusion replaced this proposal
    // with the kind's own account and code.
    v.stato.PrimaNota[RigaPnPagamento] = {true, 0, QStringLiteral("01  Cassa"),
                                          QStringLiteral("EV101")};
    return v;
  }
};

TEST_F(RiepilogoDaVenditeTest, SalesConcludedAtTheCounterShowInTheSummary) {
  Vendita prima = NuovaVendita(7);
  Riga(prima, "VITE6", 3, 12.20);
  Riga(prima, "DADO6", 2, 6.10);
  // With two payments, each has its own kind and amount. The change, 60,00 - 48,80 = 11,20, comes
  // off the cash one: 30,00 - 11,20 = 18,80, while the card keeps its 30,00.
  prima.stato.NumeroPagamenti = 2;
  prima.stato.TipoPagamento1 = 1;
  prima.stato.ImportoPagamento1 = 30;
  prima.stato.TipoPagamento2 = 0;
  prima.stato.ImportoPagamento2 = 30;
  prima.stato.RestoPagamento = 11.20;
  ASSERT_TRUE(ConcludiVendita(prima));
  Vendita seconda = NuovaVendita(8);
  Riga(seconda, "VITE6", 1, 12.20);
  seconda.stato.NumeroPagamenti = 1;
  // With a single payment the kind is given by its index and no amount is set: the whole 12,20 is
  // cash.
  seconda.stato.IndicePagamento = 0;
  ASSERT_TRUE(ConcludiVendita(seconda));
  // Messages of the two conclusions are dropped, so the final check for silence concerns the
  // summary alone.
  porta().messaggi.clear();

  // The figures are checked inside the handler. Without this flag, a menu entry that opened
  // nothing would let the test pass with none of them checked.
  bool aperto = false;
  porta().gestori[QStringLiteral("TFormRpCorr")] = [&aperto](QDialog& f) {
    aperto = true;
    auto* g = Controllo<platform::Griglia>(f, QStringLiteral("StringGrid1"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("31,00"));
    EXPECT_EQ(g->Cella(1, 2), QStringLiteral("30,00"));
    EXPECT_EQ(g->Cella(1, 6), QString());
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("Ed_TotInc"))->text(),
              QStringLiteral("61,00"));
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("Ed_IncOggi"))->text(),
              QStringLiteral("31,00"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  test::ApriVenditaCon(true, [](FinestraVendita& f) {
    // The entry is looked up by its object name and triggered, so the link between menu and
    // summary is tested and not just the summary.
    QAction* voce =
        f.MainMenu1->findChild<QAction*>(QStringLiteral("RiepilogogiornalieroIncassi1"));
    ASSERT_NE(voce, nullptr);
    voce->trigger();
  });
  EXPECT_TRUE(aperto);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// The road of a day at the counter: a sale paid by card gets its receipt from the receipt window
// (a WinEcrCom register: the command file in the exchange folder), "Scarica magazzino" concludes
// it with the receipt's payment block, and the day's takings show it on the card's row.
TEST_F(RiepilogoDaVenditeTest, CardReceiptAtTheCounterIsTheCardRowOfTheDaysTakings) {
  Aggiungi(ArchivioArticoli, {{1, "PANE"}, {3, "Pane fresco"}, {5, "4"}, {6, "2,50"}, {22, "5"}});
  Ricarica(ArchivioArticoli);
  TipoRegistratoreCassa = 11;
  CodiciPagamentoCassa.clear();
  CartellaStampanteFiscale = Percorso("scambio");
  ASSERT_TRUE(QDir().mkpath(CartellaStampanteFiscale));
  NuovaInterfacciaCassaOk = false;
  CassaScaricaMagazzinoOk = true;
  CassaSoloTotaleRepartoOk = false;
  TipoReparto = 0;
  RepartoPrincipale = 1;
  // Registered before the counter opens, because the receipt window appears in the middle of
  // StampaScontrinoVendita and is worked from here.
  porta().gestori[QStringLiteral("TFormRegCas")] = [](QDialog& d) {
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Pag1"))->setCurrentIndex(1);
    auto* pagamento = Controllo<QLineEdit>(d, QStringLiteral("Edit_Pag1"));
    pagamento->setText(QStringLiteral("2,50"));
    // Setting the text from code does not emit editingFinished as leaving the field would, so the
    // signal is sent by hand for the window to take in the amount.
    emit pagamento->editingFinished();
    Clicca(d, QStringLiteral("BitBtn_Stampa"));
  };
  test::ApriVenditaCon(true, [](FinestraVendita& f) {
    Controllo<QCheckBox>(f, QStringLiteral("CheckBox7"))->setChecked(true);
    Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Pag"))->setChecked(true);
    test::DigitaInVendita(f, KvCodice, 1, QStringLiteral("PANE"));
    auto* pagamento = Controllo<QComboBox>(f, QStringLiteral("ComboBox_Pag"));
    const int prima = pagamento->currentIndex();
    // The counter's own choice must differ from the card. Otherwise the card row could come from
    // the counter, and the later check that the combo went back would prove nothing.
    ASSERT_NE(prima, 1);
    StampaScontrinoVendita(f);
    EXPECT_EQ(ContaRigheUsate(f), 0);  // concluded by the receipt
    // Concluded under the receipt's payment (the card row below), the combo shows its own
    // choice again.
    EXPECT_EQ(pagamento->currentIndex(), prima);
    test::EsciDallaVendita(f);
  });
  QFile file(CartellaStampanteFiscale + QStringLiteral("/RegCas.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The whole file is compared, line endings included. Amounts use a point and drop the trailing
  // zero, 2.5 for the 2,50 typed, and the card payment closes the receipt as T=5.
  EXPECT_EQ(file.readAll(), QByteArray("CLEAR\r\nCHIAVE REG\r\n"
                                       "VEND REP=1,PREZZO=2.5,DES='Pane fresco',QTY=1\r\n"
                                       "SUBT\r\nCHIUS T=5,IMP=2.5\r\n"));
  porta().messaggi.clear();

  bool aperto = false;
  porta().gestori[QStringLiteral("TFormRpCorr")] = [&aperto](QDialog& f) {
    aperto = true;
    auto* g = Controllo<platform::Griglia>(f, QStringLiteral("StringGrid1"));
    ASSERT_NE(g, nullptr);
    // The cash row stays empty: the sale went under the receipt's payment, not under the one the
    // counter was showing.
    EXPECT_EQ(g->Cella(1, 1), QString());
    EXPECT_EQ(g->Cella(1, 2), QStringLiteral("2,50"));
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("Ed_TotInc"))->text(), QStringLiteral("2,50"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  // False because the window was closed without registering, though its figures were shown.
  EXPECT_FALSE(ApriRiepilogoIncassi());
  EXPECT_TRUE(aperto);
}

// On an RCH register (dialect 13) "St.Reg." leaves the summary as one command file in the
// exchange folder and says so; "Chiusura" sends the register's closing.
TEST_F(RiepilogoIncassiTest, RchRegisterPrintsTheSummaryAndCloses) {
  GiornataDiVendite();
  const QString scambio = Percorso(QStringLiteral("Scambio"));
  ASSERT_TRUE(QDir().mkpath(scambio));
  CartellaStampanteFiscale = scambio;
  TipoRegistratoreCassa = 13;
  // Reads the folder afresh at each call, so the same lambda gives the state after the summary and
  // again after the closing.
  const auto file = [&scambio] {
    return QDir(scambio).entryList({QStringLiteral("*OmniCash.txt")}, QDir::Files, QDir::Name);
  };
  QStringList primi;
  Apri([&](QDialog& f) {
    Clicca(f, QStringLiteral("BitBtn_StReg"));
    // Listed before "Chiusura" is pressed, which is how the summary's file can be told from the
    // closing's afterwards.
    primi = file();
    // The answer is put in place before the click, because the closing asks its question while the
    // click is still being handled.
    porta().Rispondi(1);
    Clicca(f, QStringLiteral("BitBtn_Chiusura"));
    Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  });
  ASSERT_EQ(primi.size(), 1);
  // The same lines as the composed list, each ended by CR LF. No withdrawal was typed, so its line
  // stops at the colon, unlike a payment kind without takings, which prints 0.
  const QByteArray attesi =
      "=o\r\n"
      "=\"/(*  *  *  *  *  *  *  *  *\r\n"
      "=\"/(RIEPILOGO CORRISPETTIVI\r\n"
      "=\"/(15/03/2024\r\n"
      "=\"/(- - - - - - - - - - - - -\r\n"
      "=\"/(CONTANTI:  61,15\r\n"
      "=\"/(CARTA:  25,50\r\n"
      "=\"/(BANCOMAT:  0\r\n"
      "=\"/(ASSEGNO:  0\r\n"
      "=\"/(NON RISCOSSO:  0\r\n"
      "=\"/(TICKET:  7,00\r\n"
      "=\"/(- - - - - - - - - - - - -\r\n"
      "=\"/(TOTALE INCASSI:  93,65\r\n"
      "=\"/(PARZIALE:  86,65\r\n"
      "=\"/(- - - - - - - - - - - - -\r\n"
      "=\"/(CASSA CONTANTI\r\n"
      "=\"/(SALDO INIZIALE:  120,00\r\n"
      "=\"/(INCASSO ODIERNO:  61,15\r\n"
      "=\"/(PRELIEVO:\r\n"
      "=\"/(RESTANO:  181,15\r\n"
      "=\"/(*  *  *  *  *  *  *  *  *\r\n"
      "=c\r\n";
  EXPECT_EQ(test::LeggiFile(scambio + QLatin1Char('/') + primi.first()), attesi);
  const QStringList mostrati = porta().testiMostrati();
  // Looks for the one text among those shown, since the closing can show its own.
  EXPECT_TRUE(mostrati.contains(QStringLiteral("Stampa del Riepilogo effettuata")))
      << mostrati.join('\n').toStdString();
  // The closing's file beside the summary's.
  const QStringList tutti = file();
  ASSERT_EQ(tutti.size(), 2);
  QStringList chiusura = tutti;
  // With the summary's file removed from the pair, the one left is the closing's, whatever the
  // order of the names.
  chiusura.removeOne(primi.first());
  EXPECT_EQ(test::LeggiFile(scambio + QLatin1Char('/') + chiusura.first()),
            QByteArray("=C3\r\n=C10\r\n=C1\r\n"));
}

// A register dialect with the two buttons expected for it, closing and summary print.
struct CasoDialetto {
  int dialetto;
  bool chiusura;
  bool stampaRegistratore;
};

// From an empty data folder with the default settings (no accounts, no journal yet) the window
// opens and says nothing; the register's buttons follow the dialect.
class RiepilogoIncassiVuotoTest : public test::AmbienteTest {};

TEST_F(RiepilogoIncassiVuotoTest, OpensFromAnEmptyFolderAndShowsTheDialectsButtons) {
  GiornoLavoro = 15;
  MeseLavoro = 3;
  AnnoLavoro = 2024;
  // The two buttons are independent: dialects 0 and 11 have neither, 10 has the closing without
  // the print, 13 has both.
  for (const CasoDialetto c : {CasoDialetto{0, false, false}, CasoDialetto{10, true, false},
                               CasoDialetto{11, false, false}, CasoDialetto{13, true, true}}) {
    SCOPED_TRACE(c.dialetto);
    // Reset on every turn, so that the check after the window closes shows the value was put back
    // by that opening.
    TipoParametriEditor = 0;
    TipoRegistratoreCassa = c.dialetto;
    // The case is captured by value, so the handler keeps its own copy of the expected buttons.
    porta().gestori[QStringLiteral("TFormRpCorr")] = [c](QDialog& f) {
      auto* g = Controllo<platform::Griglia>(f, QStringLiteral("StringGrid1"));
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->Cella(0, 1), QStringLiteral("Contanti"));
      EXPECT_EQ(g->Cella(0, 6), QStringLiteral("Ticket"));
      EXPECT_EQ(g->Cella(1, 1), QString());
      // With no journal the fields stay empty and do not show "0,00", as on a day where nothing
      // was found.
      for (const char* campo :
           {"Ed_TotInc", "Ed_SaldoPrec", "Ed_IncOggi", "Ed_Prelievo", "Ed_Restano"})
        EXPECT_EQ(Controllo<QLineEdit>(f, QString::fromLatin1(campo))->text(), QString()) << campo;
      // No withdrawal was found, so the field can be typed in; the registration stays hidden all
      // the same, with neither text nor drawer account.
      EXPECT_TRUE(Controllo<QLineEdit>(f, QStringLiteral("Ed_Prelievo"))->isEnabled());
      const auto visibile = [&f](const char* nome) {
        return !Controllo<QWidget>(f, QString::fromLatin1(nome))->isHidden();
      };
      EXPECT_FALSE(visibile("BitBtn_Registra"));
      EXPECT_FALSE(visibile("BitBtn_Visualizza"));
      EXPECT_FALSE(visibile("Ed_Parziale"));
      EXPECT_EQ(visibile("BitBtn_Chiusura"), c.chiusura);
      EXPECT_EQ(visibile("BitBtn_StReg"), c.stampaRegistratore);
      EXPECT_TRUE(visibile("BitBtn_Stampa"));
      EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
      Clicca(f, QStringLiteral("BitBtn_Chiudi"));
    };
    EXPECT_FALSE(ApriRiepilogoIncassi());
    // The settings of the kind in use before (none) are put back.
    EXPECT_EQ(TipoParametriEditor, 0);
    EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
  }
}

}  // namespace
}  // namespace qo::riepilogo_incassi_test
