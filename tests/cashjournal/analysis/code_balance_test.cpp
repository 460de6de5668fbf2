// The balance by movement code: the totals per code of one account and of further accounts,
// the group subtotals and the closing line, the filters, the stored configuration ("~04"), and
// the window from an empty data folder.

#include "cashjournal/code_balance.h"
#include "cashjournal/analysis/journal_fixture.h"
#include "cashjournal/code_balance_window.h"
#include "cashjournal/journal_analysis.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/period_reopen_checks.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "support/full_disk.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

namespace qo {
namespace {

// The tests on stored files and on a journal without movements need no accounts set up, so they
// start here. Those that write a configuration create DirArchivi themselves first.
class BilancioVuotoTest : public test::GiornaleVuotoTest {};
class BilancioDueContiTest : public test::GiornaleDueContiTest {};

// Cella takes the column first and the row second. The six cells are code, description, share,
// income, expense and difference, so every expected list below keeps an empty string in third
// place for the blanked share.
QStringList RigaBil(const TFormpBilanc& w, int r) {
  QStringList c;
  for (int i = 0; i < 6; ++i) c << w.JvSg->Cella(i, r);
  c[2].clear();  // the share is checked on its own
  return c;
}

// Works on a copy of the cell text, because remove changes the string in place. Callers compare
// the result with a tolerance instead of matching text.
double QuotaBil(const TFormpBilanc& w, int r) {
  return ConvertiReale(QString(w.JvSg->Cella(2, r)).remove(u'%'), 1);
}

class BilancioTest : public test::GiornaleDueContiTest {
 protected:
  void SetUp() override {
    GiornaleDueContiTest::SetUp();
    // Set after the base SetUp so that nothing done there can override it. The tests address grid
    // rows by fixed number and expect them in code order, E before U.
    OrdineCodiciDescrOk = false;
  }
};

// The handler is registered first because ApriBilancio runs it while the window is open. The
// checks inside it see the live controls, and those after the call see what the window left
// behind.
TEST_F(BilancioTest, AnnoDelContoAttivoAllApertura) {
  porta().gestori[QStringLiteral("TFormpBilanc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpBilanc&>(d);
    EXPECT_TRUE(w.RadioButton_anno->isChecked());
    EXPECT_EQ(w.SpinEdit_anno->value(), 2024);
    EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Cassa"));
    // Computed at opening: 2024 on "Cassa", the bracketed part of a description dropped (the
    // blank before it stays).
    EXPECT_EQ(RigaBil(w, 1), (QStringList{"E0001", "Incassi ", "", "230,00", "", ""}));
    // A share is worked out within its own side, income or expense. E0001 is the only income code,
    // so it holds 230 of 230, and the expense of 50 does not lower it.
    EXPECT_NEAR(QuotaBil(w, 1), 100, 0.001);
    EXPECT_EQ(RigaBil(w, 2), (QStringList{"U0002", "Affitto", "", "", "50,00", ""}));
    // Only summing lines fill the last column, with income minus expense: 230 - 50 = 180. Code
    // lines leave it empty.
    EXPECT_EQ(RigaBil(w, 3), (QStringList{"~", "~ Totali ~", "", "230,00", "50,00", "180,00"}));
    // This is the row index of the closing line: two code lines, then the totals on row 3.
    EXPECT_EQ(w.UltimaRigaBilancio(), 3);
    EXPECT_TRUE(w.windowTitle().contains(
        QStringLiteral("Bilancio dal 01/01/2024 al 31/12/2024 del conto Cassa")));
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    // The size hint is checked besides the actual size because a layout that needs more room would
    // push the window past the limit.
    EXPECT_LE(w.minimumSizeHint().width(), 1280);
    EXPECT_LE(w.minimumSizeHint().height(), 800);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ApriBilancio();
}

TEST_F(BilancioTest, AltriContiConSubtotaliDeiGruppi) {
  porta().gestori[QStringLiteral("TFormpBilanc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpBilanc&>(d);
    w.RadioButton_dal->setChecked(true);
    w.DateTimePicker_dal->setDate(QDate(2023, 1, 1));
    w.DateTimePicker_al->setDate(QDate(2024, 12, 31));
    w.CheckBox9_Altri->setChecked(true);
    w.CheckBox10_Tutti->setChecked(true);  // "Cassa" itself is skipped: it is the main one
    // Turns on a "Sommano" line after each group of codes sharing the first letter. These lines
    // shift the rows: the E group closes on row 3, the U group on row 7 and the totals move to row
    // 8.
    w.CheckBox8->setChecked(true);
    EXPECT_TRUE(w.CheckBox5->isChecked());
    test::Clicca(d, QStringLiteral("BitBtn3"));
    // E0001 from both accounts once (100 + 200 + 30 + 300), with the description of the main
    // account's file; U0003 only in the bank's codes.
    EXPECT_EQ(RigaBil(w, 1), (QStringList{"E0001", "Incassi ", "", "630,00", "", ""}));
    // 630 of 640 is 98.44 percent. Half a point of tolerance also accepts a share shown as a whole
    // number, such as 98.
    EXPECT_NEAR(QuotaBil(w, 1), 630.0 * 100 / 640, 0.5);
    EXPECT_EQ(RigaBil(w, 2), (QStringList{"E0002", "Interessi", "", "10,00", "", ""}));
    EXPECT_EQ(RigaBil(w, 3), (QStringList{"", "Sommano", "", "640,00", "", "640,00"}));
    EXPECT_EQ(RigaBil(w, 4), (QStringList{"U0001", "Spese", "", "", "45,00", ""}));
    EXPECT_NEAR(QuotaBil(w, 4), 45.0 * 100 / 155, 0.5);
    EXPECT_EQ(RigaBil(w, 5), (QStringList{"U0002", "Affitto", "", "", "50,00", ""}));
    EXPECT_EQ(RigaBil(w, 6), (QStringList{"U0003", "Utenze", "", "", "60,00", ""}));
    EXPECT_EQ(RigaBil(w, 7), (QStringList{"", "Sommano", "", "", "155,00", "-155,00"}));
    // The subtotals are not summed again: 630 + 10 gives 640, 45 + 50 + 60 gives 155, and the
    // difference is 485.
    EXPECT_EQ(RigaBil(w, 8), (QStringList{"~", "~ Totali ~", "", "640,00", "155,00", "485,00"}));

    // The code filter "E" with "diverso": every code but income.
    w.CheckBox8->setChecked(false);
    w.CheckBox7c->setChecked(true);
    w.Edit1c->setText(QStringLiteral("E"));
    w.CheckBox6c->setChecked(true);
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("U0001"));
    // With the subtotals off, three U codes remain on rows 1 to 3, so the totals stand on row 4.
    // The missing income counts as zero in the difference but is shown as an empty cell.
    EXPECT_EQ(RigaBil(w, 4), (QStringList{"~", "~ Totali ~", "", "", "155,00", "-155,00"}));
    // The annotation filter on top of it.
    w.CheckBox6c->setChecked(false);
    // The code filter stays on, now without the inversion, so a movement must pass both filters.
    // One E code is left with 330, and the totals follow on row 2.
    w.CheckBox7d->setChecked(true);
    w.Edit1d->setText(QStringLiteral(" vendita "));
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(RigaBil(w, 2), (QStringList{"~", "~ Totali ~", "", "330,00", "", "330,00"}));

    // "Somma riga": each click adds income minus expense; an empty line keeps its code.
    w.CheckBox_Somma->setChecked(true);
    // setCurrentCell takes the row first, unlike Cella. The totals line counts like any other: 330
    // from row 2 plus 330 from row 1 makes 660.
    w.JvSg->setCurrentCell(2, 0);
    w.JvSg->setCurrentCell(1, 0);
    EXPECT_EQ(w.Edit_Somma->text(), QStringLiteral("660,00"));
    // The line goes in at the current row, 1, and pushes the old E0001 line with its 330 down to
    // row 2.
    w.InserisciRigaVuotaBilancio();
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("E0001"));
    EXPECT_TRUE(w.JvSg->Cella(3, 1).isEmpty());
    EXPECT_EQ(w.JvSg->Cella(3, 2), QStringLiteral("330,00"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ApriBilancio();
  // Choosing accounts and dates in the window leaves the active account alone. Only the period is
  // remembered, here as a range and not as a year.
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
  EXPECT_FALSE(AnnoSceltoBilancio);
  EXPECT_EQ(DataDalBilancio, QDate(2023, 1, 1));
}

TEST_F(BilancioTest, ContiEPeriodoRicordatoAllaRiapertura) {
  // The check is shared with other windows, so it gets the addresses of the variables in which
  // this one keeps its period and a copy of the active account's name.
  test::ControllaContiEPeriodoRicordato<TFormpBilanc>(
      QStringLiteral("TFormpBilanc"), [] { ApriBilancio(); },
      {&DataDalBilancio, &DataAlBilancio, &AnnoBilancio, &AnnoSceltoBilancio},
      QString(DesContoAttivo));
}

TEST_F(BilancioTest, CodiceNonTrovatoERangeDiMesi) {
  // E0009 is missing from the account's codes, so its line shows a substitute description naming
  // the account. The second movement, of 11 May, falls one day after the end of the range used
  // below.
  Registra(1, 12, 4, 2024, "E0009", 7, "Codice senza descrizione");
  Registra(1, 11, 5, 2024, "E0001", 0.0000001, "Zero");
  porta().gestori[QStringLiteral("TFormpBilanc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpBilanc&>(d);
    w.RadioButton_dal->setChecked(true);
    // 15 March to 10 May takes the middle of the range only: the April movement.
    w.DateTimePicker_dal->setDate(QDate(2024, 3, 15));
    w.DateTimePicker_al->setDate(QDate(2024, 5, 10));
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_EQ(RigaBil(w, 1),
              (QStringList{"E0009", "- Codice non trovato sul conto > > > Cassa < < <", "", "7,00",
                           "", ""}));
    EXPECT_EQ(w.JvSg->Cella(0, 2), QStringLiteral("~"));
    // A reversed range.
    w.DateTimePicker_al->setDate(QDate(2024, 3, 1));
    // The start is still 15 March, so an end of 1 March comes before it.
    test::Clicca(d, QStringLiteral("BitBtn3"));
    EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(QStringLiteral("Intervallo errato")));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ApriBilancio();
}

TEST_F(BilancioTest, PiuDiDieciAnniChiede) {
  // The answer must be queued before the window asks. From 2013 to 2024 is twelve years, over the
  // limit of ten.
  porta().Rispondi(RispostaNo);
  porta().gestori[QStringLiteral("TFormpBilanc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpBilanc&>(d);
    w.RadioButton_dal->setChecked(true);
    w.DateTimePicker_dal->setDate(QDate(2013, 1, 1));
    w.DateTimePicker_al->setDate(QDate(2024, 12, 31));
    test::Clicca(d, QStringLiteral("BitBtn3"));
    // A refusal leaves no lines at all, not even a closing one; a computed balance without
    // movements would give 1.
    EXPECT_EQ(w.UltimaRigaBilancio(), 0);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ApriBilancio();
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
      QStringLiteral("Confermi elaborazione superiore a 10 anni")));
}

TEST_F(BilancioTest, ConfigurazioneScrittaERiletta) {
  ParametriBilancio p;
  p.SommaRiga = true;
  p.Posizioni = {false, true, false, false, true};
  p.AltriConti = true;
  // One letter for each account in list order, S for ticked and N for not, so "NS" ticks only the
  // second item.
  p.Conti = QStringLiteral("NS");
  p.ContoPrincipale = 1;
  p.Dal = QDate(2024, 1, 1);
  p.Al = QDate(2024, 3, 31);
  p.Codice = QStringLiteral("E00");
  p.Anno = false;
  p.Periodo = true;
  p.ValoreAnno = 2024;
  p.FiltroAnnotazione = true;
  p.Annotazione = QStringLiteral(" vendita\t");
  const QStringList righe = RigheParametriBilancio(p);
  // The file has a fixed length: 23 lines of values, 90 more and a closing line.
  ASSERT_EQ(righe.size(), 23 + 90 + 1);
  // Flags are "1" or empty. Dates are day numbers counted from 30 December 1899, so 1 January 2024
  // is 45292 and 31 March, 90 days later, is 45382. The annotation loses the blank and the tab
  // around it.
  const QStringList attese = {"1",   "", "",  "1",    "",  "",      "1",      "",
                              "",    "", "1", "NS",   "1", "45292", "45382",  "",
                              "E00", "", "1", "2024", "",  "1",     "vendita"};
  for (int i = 0; i < attese.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(righe[i], attese[i]);
  }
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));
  const QString file = QDir(DirArchivi).filePath(QStringLiteral("bil.~04"));
  ASSERT_TRUE(SalvaParametriBilancio(file, p));
  porta().gestori[QStringLiteral("TFormpBilanc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpBilanc&>(d);
    ParametriBilancio letti;
    ASSERT_TRUE(CaricaParametriBilancio(file, letti));
    letti.ContoPrincipale = 7;  // clamped to the list
    w.MostraParametri(letti);
    EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
    EXPECT_TRUE(w.RadioButton_dal->isChecked());
    EXPECT_EQ(w.DateTimePicker_al->date(), QDate(2024, 3, 31));
    // The boxes follow Posizioni by place: the true values at indexes 1 and 4 tick CheckBox2 and
    // CheckBox5, while index 0 leaves CheckBox1 clear.
    EXPECT_TRUE(w.CheckBox2->isChecked());
    EXPECT_TRUE(w.CheckBox5->isChecked());
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.CheckListBox1->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(w.Edit1d->text(), QStringLiteral("vendita"));
    EXPECT_EQ(w.LeggiParametri().Conti, QStringLiteral("NS"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ApriBilancio();
}

// A bad number in a stored configuration is told naming the file; the rest is read, and a
// file that is not there leaves the parameters as they were.
TEST_F(BilancioVuotoTest, UnNumeroErratoVieneDettoColNomeDelFile) {
  QDir().mkpath(DirArchivi);
  const QString file = QDir(DirArchivi).filePath(QStringLiteral("guasto.~04"));
  test::ScriviFile(file, test::RigheCrlf({"1", "", "", "", "", "", "", "", "", "", "", "NS",
                                          "sette", "", "", "", "E00"}));
  ParametriBilancio p;
  ASSERT_TRUE(CaricaParametriBilancio(file, p));
  EXPECT_TRUE(p.SommaRiga);
  EXPECT_EQ(p.Conti, QStringLiteral("NS"));
  EXPECT_EQ(p.Codice, QStringLiteral("E00"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(file));

  ParametriBilancio invariati;
  invariati.Codice = QStringLiteral("U01");
  EXPECT_FALSE(
      CaricaParametriBilancio(QDir(DirArchivi).filePath(QStringLiteral("assente.~04")), invariati));
  EXPECT_EQ(invariati.Codice, QStringLiteral("U01"));
}

// A configuration that cannot be written whole is a failure the person is told of, and the
// configuration stored before stays as it was; the same for the analysis parameters.
TEST_F(BilancioVuotoTest, ConfigurazioniSuDiscoPieno) {
  QDir().mkpath(DirArchivi);
  const QString bilancio = QDir(DirArchivi).filePath(QStringLiteral("bil.~04"));
  const QString analisi = QDir(DirArchivi).filePath(QStringLiteral("an.~06"));
  ParametriBilancio p;
  p.Codice = QStringLiteral("E0001");
  // Both files must first be stored properly, so that there are earlier bytes to compare after the
  // failed saves.
  ASSERT_TRUE(SalvaParametriBilancio(bilancio, p));
  ASSERT_TRUE(SalvaParametriAnalisiPn(analisi, ParametriAnalisiPn{}));
  const QByteArray primaBil = test::LeggiFile(bilancio);
  const QByteArray primaAn = test::LeggiFile(analisi);
  p.Codice = QStringLiteral("U0002");
  ParametriAnalisiPn a;
  a.Edit2 = QStringLiteral("Titolo nuovo");
  {
    // The block limits the full disk to these two saves, since the condition ends with the object.
    test::DiscoPieno disco(60);
    EXPECT_FALSE(SalvaParametriBilancio(bilancio, p));
    EXPECT_FALSE(SalvaParametriAnalisiPn(analisi, a));
  }
  EXPECT_EQ(porta().testiMostrati().filter(QStringLiteral("Impossibile salvare il file")).size(),
            2);
  EXPECT_EQ(test::LeggiFile(bilancio), primaBil);
  EXPECT_EQ(test::LeggiFile(analisi), primaAn);
}

TEST_F(BilancioVuotoTest, BilancioDaCartellaVuota) {
  porta().gestori[QStringLiteral("TFormpBilanc")] = [&](QDialog& d) {
    auto& w = static_cast<TFormpBilanc&>(d);
    test::Clicca(d, QStringLiteral("BitBtn3"));
    // No movement: only the closing line, with empty amounts.
    EXPECT_EQ(w.UltimaRigaBilancio(), 1);
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("~ Totali ~"));
    EXPECT_TRUE(w.JvSg->Cella(3, 1).isEmpty());
    EXPECT_TRUE(w.JvSg->Cella(5, 1).isEmpty());
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  ApriBilancio();
}

}  // namespace
}  // namespace qo
