/*
 * Checks the calculation functions for interest, expressions, dates and rounding directly, then
 * the dialogs that use them. For a dialog, a test first registers a handler under the window's
 * class name and then calls the opening function; the handler works the controls and presses a
 * closing button, and the test checks what came back. Settings and last used values are globals,
 * written before the call and in some cases read again afterwards. Messages go to the same test
 * port, which also supplies the queued answers.
 */
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/tools/calculator.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/tools/date_calculator.h"
#include "foundation/tools/date_calculator_window.h"
#include "foundation/tools/interest.h"
#include "foundation/tools/interest_window.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Worked by hand: days counted on the calendar, years as the difference of the years on the
// same day and month, else days / 365; simple interest capital × (1 + years × rate), compound
// capital × (1 + rate)^years only beyond one year; results rounded to the cent.
TEST(CalcoloInteressi, WorkedCases) {
  // These two globals shape the formatted amounts. A plain TEST has no fixture to set them, so the
  // test does it itself.
  CodFormatoImporti = 12;
  SeparatoreMigliaia = 0;  // the point
  // From January to July 2024 there are 182 days, 182 / 365 is 0,4986 years, and 1000 × 0,05 ×
  // 0,4986 gives 24,93. January 2024 to January 2025 has 366 days but counts as exactly one year,
  // so 1200 at 4% earns 48,00. With the end before the start the days show 0, yet the same day and
  // month still counts as -2 years and lowers the total to 800,00.
  const struct {
    const char* nome;
    const char* importo;
    const char* tasso;
    QDate dal, al;
    bool capitalizza;
    int giorni;
    const char* anni;
    const char* totale;
    const char* interessi;
  } casi[] = {
      {"due anni semplici", "1000", "5", {2023, 1, 1}, {2025, 1, 1}, false, 731, "(2 anni)", "1.100,00", "100,00"},
      {"due anni composti", "1000", "5", {2023, 1, 1}, {2025, 1, 1}, true, 731, "(2 anni)", "1.102,50", "102,50"},
      {"mezzo anno resta semplice", "1000", "5", {2024, 1, 1}, {2024, 7, 1}, true, 182, "(0,50 anni)", "1.024,93", "24,93"},
      {"tre anni composti", "2500", "3,5", {2022, 3, 15}, {2025, 3, 15}, true, 1096, "(3 anni)", "2.771,79", "271,79"},
      {"tre anni semplici", "2500", "3,5", {2022, 3, 15}, {2025, 3, 15}, false, 1096, "(3 anni)", "2.762,50", "262,50"},
      {"un anno esatto resta semplice", "1200", "4", {2024, 1, 10}, {2025, 1, 10}, true, 366, "(1 anni)", "1.248,00", "48,00"},
      {"anni frazionari composti", "5000", "2", {2023, 3, 1}, {2026, 12, 31}, true, 1401, "(3,84 anni)", "5.394,86", "394,86"},
      {"stesso giorno anno precedente", "1000", "10", {2025, 6, 1}, {2023, 6, 1}, true, 0, "(-2 anni)", "800,00", "-200,00"},
      {"data finale precedente", "1000", "10", {2025, 6, 2}, {2023, 6, 1}, false, 0, "(0 anni)", "1.000,00", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const RisultatoInteressi r = CalcolaInteressi({QString::fromUtf8(c.importo), QString::fromUtf8(c.tasso),
                                                   c.dal, c.al, c.capitalizza});
    EXPECT_FALSE(r.errore);
    EXPECT_EQ(r.giorni, c.giorni);
    EXPECT_EQ(r.testoGiorni, QString::number(c.giorni) + QStringLiteral(" giorni"));
    EXPECT_EQ(r.testoAnni, QString::fromUtf8(c.anni));
    EXPECT_EQ(r.testoTotale, QString::fromUtf8(c.totale));
    EXPECT_EQ(r.testoInteressi, QString::fromUtf8(c.interessi));
  }
  // A capital that does not read as a number sets the error flag instead of counting as zero.
  EXPECT_TRUE(CalcolaInteressi({QStringLiteral("abc"), QStringLiteral("5"), {2024, 1, 1}, {2024, 2, 1}, false}).errore);
}

TEST(Calcolatrice, ResultCodesAndBringingValuesIntoTheExpression) {
  // With decimals switched off the index in the list is ignored.
  EXPECT_EQ(CodiceFormatoCalcolatrice(false, 3), 1);
  const int attesi[] = {1, 21, 10, 13, 16, 25, 29};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CodiceFormatoCalcolatrice(true, i), attesi[i]) << i;

  // A value is appended after an operator or an open bracket, but replaces an expression ending in
  // a digit, where appending would make 35 out of 3 and 5. Thousands points and blanks are removed
  // first.
  EXPECT_EQ(PortaValoreInEspressione(QStringLiteral("3+"), QStringLiteral("1.234,5")), QStringLiteral("3+1234,5"));
  EXPECT_EQ(PortaValoreInEspressione(QStringLiteral("3"), QStringLiteral("5")), QStringLiteral("5"));
  EXPECT_EQ(PortaValoreInEspressione(QStringLiteral("SQRT("), QStringLiteral("1 000")), QStringLiteral("SQRT(1000"));

  const EsitoCalcolo diviso = CalcolaEspressioneCalcolatrice(QStringLiteral(" 10/4\t"), 1);
  EXPECT_EQ(diviso.errore, 0);
  // The value keeps its decimals even though the format code rounds the text.
  EXPECT_DOUBLE_EQ(diviso.valore, 2.5);
  EXPECT_EQ(RigheRotoloCalcolo(diviso), QStringList{QStringLiteral("10/4=") + diviso.risultato});
  // The bracket is never closed. The roll then gets two lines, the second carrying the error.
  const EsitoCalcolo errato = CalcolaEspressioneCalcolatrice(QStringLiteral("3+(2"), 10);
  EXPECT_NE(errato.errore, 0);
  // ASSERT, because the next check reads the second line and would go out of range on a shorter
  // list.
  ASSERT_EQ(RigheRotoloCalcolo(errato).size(), 2);
  EXPECT_TRUE(RigheRotoloCalcolo(errato)[1].startsWith(QStringLiteral(">>> Errore >>> ")));
  EXPECT_EQ(FunzioniCalcolatrice().size(), 18);
}

class FinestreCalcoloTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The base class goes first, so the values below are the last ones written before the test
    // body.
    AmbienteTest::SetUp();
    PrefissoFinestre = QString();
    CalcolatriceScientificaOk = false;
    CalcolatriceDecimali = 0;
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;
  }
  // A second call with the same name replaces the handler, which lets one test open the same
  // window twice with different actions.
  void Gestisci(const char* nome, std::function<void(QDialog&)> gestore) {
    porta().gestori[QLatin1String(nome)] = std::move(gestore);
  }
};

TEST_F(FinestreCalcoloTest, CalculatorGivesBackTheExpressionOrTheResult) {
  Gestisci("TFormCalc", [](QDialog& d) {
    // The result is already there on opening, before any key is pressed.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Risultato"))->text(), QStringLiteral("25"));
    // Closing gives back the expression as text; Button_Riporta, further down, gives back its
    // result.
    Clicca(d, QStringLiteral("Button_Chiudi"));
  });
  EXPECT_EQ(ApriCalcolatrice(QStringLiteral("12,5*2"), true), QStringLiteral("12,5*2"));
  // Nothing calculated: the roll file is not written.
  EXPECT_FALSE(platform::EsisteFile(PercorsoFileTmp(FileRotoloCalcolatrice)));

  Gestisci("TFormCalc", [](QDialog& d) { Clicca(d, QStringLiteral("Button_Riporta")); });
  EXPECT_EQ(ApriCalcolatrice(QStringLiteral("12,5*2"), true), QStringLiteral("25"));
}

TEST_F(FinestreCalcoloTest, CalculatorKeysMemoryRollAndDecimals) {
  Gestisci("TFormCalc", [](QDialog& d) {
    auto* calc = static_cast<TFormCalc*>(&d);
    calc->ImpostaEspressione(QStringLiteral("10/4"));
    Clicca(d, QStringLiteral("Button_Uguale"));
    // 2,5 is rounded to 3 in the display alone: the next steps bring back 2,50 from the kept
    // value.
    EXPECT_EQ(calc->Edit_Risultato->text(), QStringLiteral("3"));  // code 1: no decimals
    Clicca(d, QStringLiteral("CheckBox_Decimali"));
    calc->ComboBox_Decimali->setCurrentIndex(2);
    calc->CheckBox_DecimaliClick();
    EXPECT_EQ(calc->Edit_Risultato->text(), QStringLiteral("2,50"));  // code 10, not calculated again
    calc->ImpostaEspressione(QStringLiteral("5"));
    Clicca(d, QStringLiteral("Button_Uguale"));
    EXPECT_FALSE(calc->Button_Rm->isEnabled());
    Clicca(d, QStringLiteral("Button_MPiu"));
    EXPECT_TRUE(calc->Button_Rm->isEnabled());
    // The recalled 5 is appended here because the expression ends in an operator. With "3" it
    // takes its place, the same rule as PortaValoreInEspressione.
    calc->ImpostaEspressione(QStringLiteral("2+"));
    Clicca(d, QStringLiteral("Button_Rm"));
    EXPECT_EQ(calc->Espressione(), QStringLiteral("2+5"));
    calc->ImpostaEspressione(QStringLiteral("3"));
    Clicca(d, QStringLiteral("Button_Rm"));
    EXPECT_EQ(calc->Espressione(), QStringLiteral("5"));
    Clicca(d, QStringLiteral("Button_7"));
    // A digit key adds to the recalled value and does not start a new expression.
    EXPECT_EQ(calc->Espressione(), QStringLiteral("57"));
    Clicca(d, QStringLiteral("Button_Chiudi"));
  });
  ApriCalcolatrice(QString(), false);
  QStringList rotolo;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoFileTmp(FileRotoloCalcolatrice), rotolo));
  // One line for each press of the equals key, in order. The first keeps the 3 shown at that
  // moment, since changing the decimals adds no line and rewrites none.
  EXPECT_EQ(rotolo, (QStringList{QStringLiteral("10/4=3"), QStringLiteral("5=5")}));
  // The chosen list index, not a format code, is stored for the next opening.
  EXPECT_EQ(CalcolatriceDecimali, 2);
}

TEST_F(FinestreCalcoloTest, CalculatorAsksBeforeLeavingOnAWrongExpression) {
  // The answers are used in the order they are queued, one for each question, so swapping these
  // two lines would close the window at the first click.
  porta().Rispondi(2);  // no: stay
  porta().Rispondi(1);  // yes: leave
  Gestisci("TFormCalc", [this](QDialog& d) {
    static_cast<TFormCalc*>(&d)->ImpostaEspressione(QStringLiteral("3+(2"));
    Clicca(d, QStringLiteral("Button_Riporta"));
    // After the answer no the window must still be open for the second click to reach it.
    EXPECT_TRUE(d.isVisible());
    Clicca(d, QStringLiteral("Button_Riporta"));
    EXPECT_EQ(porta().messaggi.size(), 2u);
    EXPECT_TRUE(porta().messaggi[0].testo.startsWith(QStringLiteral("Errore formula: ")));
    EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QStringLiteral(" Confermi uscita")));
  });
  ApriCalcolatrice(QStringLiteral("1"), true);
}

TEST_F(FinestreCalcoloTest, InterestWindowReturnsCapitalPlusInterestOnRiporta) {
  // The window takes rate, compounding and dates from these globals; the capital comes in as an
  // argument. Two years at 5% compound: 1000 × 1,05 × 1,05 = 1102,50.
  TassoInteressi = 5;
  InteressiCapitalizzatiOk = true;
  DataDalInteressi = QDate(2023, 1, 1);
  DataAlInteressi = QDate(2025, 1, 1);
  Gestisci("TFormCalcIn", [](QDialog& d) {
    Clicca(d, QStringLiteral("Button_Calcola"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Totale"))->text(), QStringLiteral("1.102,50"));
    Clicca(d, QStringLiteral("Button_Riporta"));
  });
  bool accettato = false;
  QString risultato;
  ApriCalcoloInteressi(accettato, QStringLiteral("1000"), risultato);
  EXPECT_TRUE(accettato);
  EXPECT_EQ(risultato, QStringLiteral("1.102,50"));

  Gestisci("TFormCalcIn", [](QDialog& d) { Clicca(d, QStringLiteral("Button_Chiudi")); });
  ApriCalcoloInteressi(accettato, QStringLiteral("700"), risultato);
  EXPECT_FALSE(accettato);
  // On leaving without Riporta the text passed in comes back, so the result of the first opening
  // is overwritten.
  EXPECT_EQ(risultato, QStringLiteral("700"));
  EXPECT_EQ(DataDalInteressi, QDate(2023, 1, 1));  // kept for the next opening
}

TEST(CalcolaDateTest, DateArithmetic) {
  QString errore;
  // Units are 0 days, 1 weeks, 2 months, 3 years. A month added to 31 January aims at 31 February,
  // which runs three days over into 3 March instead of stopping at the 28th. One and a half months
  // from 15 May reach 15 June and then 16 days more, 1 July. Four years from 29 February 2024 give
  // 28 February 2028, which is 4 × 365 days later.
  const struct {
    const char* inizio;
    const char* conta;
    int unita;
    const char* atteso;
  } casi[] = {{"31/01/2023", "1", 2, "03/03/2023"},   {"15/05/2023", "-7", 2, "15/10/2022"},
              {"15/05/2023", "1,5", 2, "01/07/2023"}, {"29/02/2024", "4", 3, "28/02/2028"},
              {"28/02/2024", "2", 0, "01/03/2024"},   {"01/03/2024", "-1", 0, "29/02/2024"},
              {"01/01/2024", "2", 1, "15/01/2024"},   {"31/12/1999", "1", 0, "01/01/2000"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.inizio);
    EXPECT_EQ(CalcolaDataFinale(QString::fromUtf8(c.inizio), QString::fromUtf8(c.conta), c.unita, errore),
              QString::fromUtf8(c.atteso));
    EXPECT_TRUE(errore.isEmpty());
  }
  // A date typed as 31 February is refused, although the same overflow is accepted when adding
  // months leads to it. Failure gives an empty result and a message.
  EXPECT_TRUE(CalcolaDataFinale(QStringLiteral("31/02/2024"), QStringLiteral("1"), 0, errore).isEmpty());
  EXPECT_EQ(errore, QStringLiteral("Data errata"));
  EXPECT_TRUE(CalcolaDataFinale(QStringLiteral("01/01/2024"), QStringLiteral("a b"), 0, errore).isEmpty());
  EXPECT_EQ(errore, QStringLiteral("N° di giorni/mesi errato"));

  // 2000 is a leap year, so 366 + 365 = 731. The start day is not counted, and swapping the dates
  // changes the sign.
  EXPECT_EQ(DifferenzaGiorni(1, 1, 2000, 1, 1, 2002), 731);
  EXPECT_EQ(DifferenzaGiorni(1, 1, 2000, 31, 12, 2001), 730);
  EXPECT_EQ(DifferenzaGiorni(1, 1, 2002, 1, 1, 2000), -731);
  // Two whole months lead to 10 March; the other 15 days out of 31 add about 0,48.
  EXPECT_EQ(CalcolaDifferenzaDate(QStringLiteral("10/01/2024"), QStringLiteral("25/03/2024"), 2, errore),
            QStringLiteral("2,48"));
  EXPECT_EQ(CalcolaDifferenzaDate(QStringLiteral("01/01/2000"), QStringLiteral("01/01/2002"), 0, errore),
            QStringLiteral("731"));

  EXPECT_EQ(GiornoSettimanaMese(3, 2024), 5);   // Friday
  // October 1582 lost ten days in the change of calendar, so 10, outside the range of weekdays,
  // marks the month as having no usable answer.
  EXPECT_EQ(GiornoSettimanaMese(10, 1582), 10);  // no single answer
  EXPECT_EQ(GiornoSettimanaMese(9, 1752), 5);   // Gregorian from 1600: a Friday
  // 3 January 2021 is a Sunday and the 4th a Monday, yet both are in week 1: the days before the
  // first Monday share its number. ISO numbering would put the 3rd in week 53 of 2020.
  EXPECT_EQ(SettimanaAnno(3, 1, 2021), 1);
  EXPECT_EQ(SettimanaAnno(4, 1, 2021), 1);
  EXPECT_EQ(SettimanaAnno(11, 1, 2021), 2);
  EXPECT_EQ(SettimanaAnno(1, 1, 2024), 1);
  EXPECT_EQ(SettimanaAnno(8, 1, 2024), 2);
  EXPECT_EQ(GiornoAnno(31, 12, 2024), 366);
  EXPECT_TRUE(AnnoBisestile(1500));  // Julian rule before 1582
  EXPECT_FALSE(AnnoBisestile(1900));

  // The first index is the column, the second the row: column 0 holds the weekday names, and each
  // later column is a week starting on Monday. 31 March 2024 is a Sunday, hence row 6 of the fifth
  // week.
  const CalendarioMese marzo = CalcolaCalendario(3, 2024);
  ASSERT_TRUE(marzo.valido);
  EXPECT_EQ(marzo.celle[1][4], QStringLiteral("1"));  // the 1st in the Friday row
  EXPECT_EQ(marzo.celle[0][4], QStringLiteral("Ven"));
  EXPECT_EQ(marzo.celle[5][6], QStringLiteral("31"));
  EXPECT_FALSE(CalcolaCalendario(10, 1582).valido);
}

TEST_F(FinestreCalcoloTest, DatePickerReturnsTheDayClicked) {
  Gestisci("TFormCalcDate", [](QDialog& d) {
    auto* griglia = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid_Calendario"));
    EXPECT_EQ(griglia->Cella(1, 4), QStringLiteral("1"));
    // 20 March 2024 is a Wednesday in the third week.
    int riga = -1, colonna = -1;
    // Starts at 1 to skip the weekday names. The row stays -1 if the day is missing, and the
    // assertion then ends the handler before the click.
    for (int c = 1; c < 7; ++c)
      for (int r = 0; r < 7; ++r)
        if (griglia->Cella(c, r) == QStringLiteral("20")) riga = r, colonna = c;
    ASSERT_EQ(riga, 2);
    // The click takes the row first, while Cella takes the column first; swapping them would pick
    // another day.
    static_cast<TFormCalcDate*>(&d)->StringGrid_CalendarioClick(riga, colonna);
    EXPECT_EQ(Controllo<QPushButton>(d, QStringLiteral("Button_Conferma"))->text(), QStringLiteral("Riporta data"));
    Clicca(d, QStringLiteral("Button_Conferma"));
  });
  QString risultato;
  CalcolaDate(QStringLiteral("15/03/2024"), false, true, risultato);
  EXPECT_EQ(risultato, QStringLiteral("20/03/2024"));

  Gestisci("TFormCalcDate", [](QDialog& d) {
    // The date is set in code, so the calendar has to be redrawn by hand. October 1582 cannot be
    // laid out and leads to the message checked below.
    static_cast<TFormCalcDate*>(&d)->Edit_Data1->setText(QStringLiteral("15/10/1582"));
    static_cast<TFormCalcDate*>(&d)->MostraCalendario(true);
    Clicca(d, QStringLiteral("Button_Chiudi"));
  });
  CalcolaDate(QStringLiteral("15/03/2024"), false, true, risultato);
  // value(0) gives an empty text when no message was shown, so the check fails without reading out
  // of range.
  EXPECT_EQ(porta().testiMostrati().value(0), QStringLiteral("Errore: Periodo indefinito"));
}

TEST(Arrotondamenti, CodesAndChoicesBothWays) {
  // Needed for the point in "di 5.000" below.
  SeparatoreMigliaia = 0;
  // Each code is split into the window's choices and built again, so a code that two choices share
  // or that loses a detail shows up here. The list skips 9, 20 and 33 to 40.
  for (int codice : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24,
                     25, 26, 27, 28, 29, 30, 31, 32, 41, 42, 43, 44, 45, -5, -1000})
    EXPECT_EQ(CodiceArrotondamentoScelto(SceltaDaCodice(codice)), codice) << codice;
  EXPECT_EQ(DescrizioneArrotondamento(19), QStringLiteral("Decimale/una cifra/minimo due"));
  EXPECT_EQ(DescrizioneArrotondamento(12), QStringLiteral("Decimale/due cifre/sempre"));
  EXPECT_EQ(DescrizioneArrotondamento(43), QStringLiteral("Intero/mim 3 cifre"));
  EXPECT_EQ(DescrizioneArrotondamento(6), QStringLiteral("Intero/Decine,00"));
  // A negative code rounds to multiples of its absolute value. 35 lies in a gap between the codes
  // and has no description, unlike 0, which has one.
  EXPECT_EQ(DescrizioneArrotondamento(-5000), QStringLiteral("Intero/di 5.000"));
  EXPECT_TRUE(DescrizioneArrotondamento(35).isEmpty());
  EXPECT_EQ(DescrizioneArrotondamento(0), QStringLiteral("Nessuno"));
}

TEST_F(FinestreCalcoloTest, RoundingWindowShowsAndReturnsCodes) {
  Gestisci("TFormArroSc", [](QDialog& d) {
    auto* f = static_cast<TFormArroSc*>(&d);
    // Code 6 is tens shown with ",00": the third item in the first group and the second in the
    // other.
    EXPECT_EQ(f->RadioGroup_Interi->ItemIndex(), 2);
    EXPECT_EQ(f->RadioGroup_Zeri->ItemIndex(), 1);
    EXPECT_EQ(f->Edit_Risultato->text(), QStringLiteral("1.260,00"));
    // Unità with seven items, then Decine: two items, the first chosen.
    f->RadioGroup_Interi->Pulsante(1)->click();
    EXPECT_EQ(f->RadioGroup_Zeri->Conta(), 7);
    // Changing the first group refills the second and selects its first item. Returning to tens
    // therefore loses the ",00", and the window gives back 2 instead of the 6 it was opened with.
    f->RadioGroup_Interi->Pulsante(2)->click();
    EXPECT_EQ(f->RadioGroup_Zeri->Conta(), 2);
    Clicca(d, QStringLiteral("BitBtn_OK"));
  });
  EXPECT_EQ(ScegliArrotondamento(QStringLiteral("Prezzi"), 6), 2);

  Gestisci("TFormArroSc", [](QDialog& d) {
    auto* f = static_cast<TFormArroSc*>(&d);
    // Code 12 belongs to the decimals page: two digits, always shown, matching its description in
    // the test above.
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(f->RadioGroup_Cifre->ItemIndex(), 1);
    EXPECT_EQ(f->RadioGroup_Mostra->ItemIndex(), 2);
    // An example that is not a number produces a message but leaves the window usable, and
    // cancelling returns the code passed in.
    f->Edit_Esempio->setText(QStringLiteral("abc"));
    f->CalcolaEsempio();
    Clicca(d, QStringLiteral("BitBtn_Annulla"));
  });
  EXPECT_EQ(ScegliArrotondamento(QStringLiteral("Importi"), 12), 12);
  EXPECT_EQ(porta().testiMostrati().value(0), QStringLiteral("Errore: Il numero dell'esempio è errato"));
}

}  // namespace
}  // namespace qo
