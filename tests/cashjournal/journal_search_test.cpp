// The journal search over a small journal worked out by hand: the rows of two accounts with
// their running balance, totals and average balance, the comment rows left out on request, the
// criteria with "Diversi", the rows copied to the journal clipboard, and the question on a
// period of more than ten years; through the window as the main window opens it.

#include "cashjournal/journal_search.h"
#include "cashjournal/card_transfer.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_search_window.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/period_reopen_checks.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/dialogs/input_window.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;

// Every search test starts from the same five postings of 2024: four on account 001 and one on
// 002, entered through RegistraPrimaNota so the search reads real journal files. The expected
// figures in the tests are worked out from these amounts, so a posting added or changed in SetUp
// moves row numbers, totals and averages in several of them. Cerca drives the window and Riga
// reads the grid back.
class RicercaPrimaNotaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    QDir().mkpath(DirScambio);
    test::ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa", "CS002", "Cassa due"}));
    test::ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
                     Crlf({"E0001", "Incassi", "E0012", "Interessi", "U0001", "Spese", "X0001",
                           "Nota"}));
    // The search opens on the active account, so these globals decide that a test which ticks no
    // other account sees only the four rows of "Cassa".
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    SchedaUnicaOk = false;
    MeseContoAttivo = 1;
    AnnoContoAttivo = 2024;
    // The work date is the end of the second average balance: the 162 days in the tooltip run from
    // 05/01/2024 to this 15/06/2024.
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    // On account 001 the balance goes 100, 70, 120 and stays at 120 on the comment row; the 20
    // spent on account 002 brings it to 100 when both accounts are searched.
    Registra(1, 5, 1, "E0001", 100, "Vendita banco");
    Registra(1, 20, 1, "U0001", 30, "Cancelleria");
    Registra(1, 10, 2, "E0012", 50, "Interessi attivi");
    Registra(1, 15, 2, "X0001", 0, "Promemoria");
    Registra(2, 1, 3, "U0001", 20, "Posta");
  }

  // The ASSERT leaves only this helper, not the calling test, so after a failed posting the test
  // goes on with a row missing. The trace adds the annotation to the failure and so tells which
  // posting it was.
  void Registra(int conto, int g, int m, const char* codice, double importo, const char* nota) {
    QString uscita;
    SCOPED_TRACE(nota);
    ASSERT_TRUE(RegistraPrimaNota(g, m, 2024, conto, QString::fromUtf8(codice),
                                  QString::fromUtf8(nota), QString(), importo, false, false, false,
                                  false, uscita));
  }

  // Opens the search, lets prepara set it up, presses "Ricerca", hands the window to verifica.
  void Cerca(const std::function<void(TFormpRicerc&)>& prepara,
             const std::function<void(TFormpRicerc&)>& verifica) {
    // The handler is keyed by the window's name and runs while ApriRicercaPrimaNota has the dialog
    // open, so it has to be in place before that call. Setting up, searching, checking and closing
    // all happen inside it, because the window can be read only while it is open.
    porta().gestori[QStringLiteral("TFormpRicerc")] = [&](QDialog& d) {
      auto& f = static_cast<TFormpRicerc&>(d);
      prepara(f);
      test::Clicca(d, QStringLiteral("BitBtn1"));
      verifica(f);
      test::Clicca(d, QStringLiteral("BitBtn3"));
    };
    ApriRicercaPrimaNota(0);
  }

  // Reads the nine columns of a grid row: date, code, annotation, income, expense, balance, a
  // column the tests don't pin, progressive number and account. Cella takes the column first and
  // the row second, the reverse of setCurrentCell.
  static QStringList Riga(TFormpRicerc& f, int r) {
    QStringList celle;
    for (int c = 0; c < 9; ++c) celle << f.JvSg->Cella(c, r);
    return celle;
  }
};

// A code typed in part becomes a five-character pattern filled with asterisks, while an empty text
// stays empty instead of becoming five asterisks.
TEST(ModelloCodiceRicerca, AsteriscoPerOgniCarattere) {
  EXPECT_EQ(ModelloCodiceRicerca(QStringLiteral("E00")), QStringLiteral("E00**"));
  EXPECT_EQ(ModelloCodiceRicerca(QString()), QString());
  EXPECT_TRUE(CodiceCorrispondeModello(QStringLiteral("E0001"), QStringLiteral("E00**")));
  EXPECT_TRUE(CodiceCorrispondeModello(QStringLiteral("E0012"), QStringLiteral("E00**")));
  EXPECT_FALSE(CodiceCorrispondeModello(QStringLiteral("U0001"), QStringLiteral("E00**")));
  // A code shorter than the pattern still matches if the positions past its end are asterisks: "E"
  // fits "E****", but "E0***" wants a zero where "E" has nothing.
  EXPECT_TRUE(CodiceCorrispondeModello(QStringLiteral("E"), QStringLiteral("E****")));
  EXPECT_FALSE(CodiceCorrispondeModello(QStringLiteral("E"), QStringLiteral("E0***")));
}

// The year on "Cassa" and "Cassa due" ("Cassa" ticked again is scanned once): the running balance
// goes on from one account to the next; totals, balance and average balance by hand.
TEST_F(RicercaPrimaNotaTest, DueContiConSaldoTotaliEMedia) {
  // The first function checks the window as it opens, on the whole of 2024 and the active account,
  // before it adds the other accounts.
  Cerca(
      [](TFormpRicerc& f) {
        EXPECT_TRUE(f.RadioButton_anno->isChecked());
        EXPECT_EQ(f.SpinEdit_anno->value(), 2024);
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Cassa"));
        f.CheckBox9->setChecked(true);
        // Item 0 is the account already shown in ComboBox1. Scanned twice it would give 4 + 4 + 1
        // = 9 rows instead of the 5 expected below.
        f.CheckListBox1->item(0)->setCheckState(Qt::Checked);
        f.CheckListBox1->item(1)->setCheckState(Qt::Checked);
      },
      [this](TFormpRicerc& f) {
        // An ASSERT, because the rows read below depend on this count: with five rows found, the
        // totals stand on row 6 and the balance on row 7.
        ASSERT_EQ(f.NumRigheTrovate, 5);
        // Column 6 is compared with itself, so its value is left out of the check while the other
        // eight cells are compared exactly.
        EXPECT_EQ(Riga(f, 1), (QStringList{"05/01/2024", "E0001", "Vendita banco", "100,00", "",
                                           "100,00", Riga(f, 1)[6], "1", "Cassa"}));
        EXPECT_EQ(Riga(f, 2)[4], QStringLiteral("30,00"));
        EXPECT_EQ(Riga(f, 2)[5], QStringLiteral("70,00"));
        EXPECT_EQ(Riga(f, 3)[5], QStringLiteral("120,00"));
        EXPECT_EQ(Riga(f, 4)[1], QStringLiteral("X0001"));
        // The balance and the progressive number go on across the change of account: 120 - 20 =
        // 100, and the row is number 5, not number 1 of "Cassa due".
        EXPECT_EQ(Riga(f, 5), (QStringList{"01/03/2024", "U0001", "Posta", "", "20,00", "100,00",
                                           Riga(f, 5)[6], "5", "Cassa due"}));
        EXPECT_EQ(Riga(f, 6)[2], QStringLiteral("Totale"));
        EXPECT_EQ(Riga(f, 6)[3], QStringLiteral("150,00"));
        EXPECT_EQ(Riga(f, 6)[4], QStringLiteral("50,00"));
        EXPECT_EQ(Riga(f, 7)[2], QStringLiteral("Saldo"));
        EXPECT_EQ(Riga(f, 7)[3], QStringLiteral("100,00"));
        EXPECT_EQ(f.Label4->text(), QStringLiteral("Trovate 5 reg."));
        // (15 x 100 + 21 x 70 + 5 x 120 + 15 x 120) / 56 days; to 15/06 another 106 days at 100.
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Saldo medio 95,89 (98,58)"));
        // The 56 days go from the first row, 05/01, to the last, 01/03. The sums are 5370 / 56 =
        // 95,89 and, with 106 more days at 100, 15970 / 162 = 98,58.
        EXPECT_EQ(f.Label2->toolTip(),
                  QStringLiteral("Saldo medio calcolato su 56 giorni (162 giorni al 15/06/2024)"));
        EXPECT_FALSE(f.GroupBox3->isHidden());
        // "Elimina cod.": every row of the code goes, the totals follow.
        f.Edit_ElCod->setText(QStringLiteral("U0001"));
        test::Clicca(f, QStringLiteral("SpeedButton4"));
        // U0001 stands on rows 2 and 5, one in each account, so 5 - 2 = 3 rows are left and the
        // totals move up from row 6 to row 4.
        EXPECT_EQ(f.NumRigheTrovate, 3);
        // With both expenses gone the expense total is a blank cell, not "0,00".
        EXPECT_EQ(Riga(f, 4)[4], QString());
        EXPECT_EQ(Riga(f, 4)[3], QStringLiteral("150,00"));
        EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'|').toStdString();
      });
  // The period comes back at the next opening.
  EXPECT_EQ(DataDalRicercaPn, QDate(2024, 1, 1));
  EXPECT_EQ(DataAlRicercaPn, QDate(2024, 12, 31));
}

// The shared helper does the checking. It gets the window type, the way to open it, and the
// addresses of the four globals that hold the period between openings, so it works on the globals
// themselves and not on copies.
TEST_F(RicercaPrimaNotaTest, ContiEPeriodoRicordatoAllaRiapertura) {
  test::ControllaContiEPeriodoRicordato<TFormpRicerc>(
      QStringLiteral("TFormpRicerc"), [] { ApriRicercaPrimaNota(0); },
      {&DataDalRicercaPn, &DataAlRicercaPn, &AnnoRicercaPn, &AnnoSceltoRicercaPn},
      QStringLiteral("Cassa"));
}

// Three searches on "Cassa" alone, whose four rows are Vendita banco, Cancelleria, Interessi
// attivi and Promemoria.
TEST_F(RicercaPrimaNotaTest, CommentiEsclusiEDiversi) {
  // Without the comment rows X0001 drops out, which leaves three rows with E0012 as the last.
  Cerca([](TFormpRicerc& f) { f.CheckBox_X->setChecked(false); },
        [](TFormpRicerc& f) {
          ASSERT_EQ(f.NumRigheTrovate, 3);
          EXPECT_EQ(f.JvSg->Cella(1, 3), QStringLiteral("E0012"));
        });
  // "Diversi" turns the annotation criterion round, so the rows without "banco" are found. Typing
  // in Edit3 ticks the criterion's own box, as the check on CheckBox3 shows.
  Cerca(
      [](TFormpRicerc& f) {
        f.CheckBox5->setChecked(true);
        test::Scrivi(f, QStringLiteral("Edit3"), QStringLiteral("banco"));
        EXPECT_TRUE(f.CheckBox3->isChecked());
      },
      [](TFormpRicerc& f) {
        // The three rows include the comment X0001, so the exclusion chosen in the search before
        // has not been carried over to this window.
        ASSERT_EQ(f.NumRigheTrovate, 3);
        EXPECT_EQ(f.JvSg->Cella(2, 1), QStringLiteral("Cancelleria"));
      });
  // A single row found: no average balance.
  Cerca(
      [](TFormpRicerc& f) {
        f.CheckBox1->setChecked(true);
        // "E00" alone fits both E0001 and E0012; the annotation narrows them to one row. The lower
        // case "interessi" finds "Interessi attivi", so case does not count.
        f.Edit1->setText(QStringLiteral("E00"));
        f.CheckBox3->setChecked(true);
        f.Edit3->setText(QStringLiteral("interessi"));
      },
      [](TFormpRicerc& f) {
        ASSERT_EQ(f.NumRigheTrovate, 1);
        EXPECT_TRUE(f.Label2->text().isEmpty());
      });
}

// The clipboard is a card file on disk, so it is read back with CaricaScheda once the window has
// closed.
TEST_F(RicercaPrimaNotaTest, RigheNegliAppunti) {
  const QString appunti = PercorsoSchedaPnTmp();
  Cerca([](TFormpRicerc&) {},
        [](TFormpRicerc& f) {
          test::Clicca(f, QStringLiteral("Button_copyAll"));
          f.JvSg->setCurrentCell(2, 2);
          test::Clicca(f, QStringLiteral("Button_AggRiga"));
        });
  // Four rows from "copy all" plus row 2 added again make five: the single row is appended and
  // does not replace what is there.
  ASSERT_EQ(CaricaScheda(appunti, true), 5);
  // The key is day + month x 35 + year x 500, here 5 + 35 + 1012000 = 1012040.
  EXPECT_EQ(ListaMovScheda.at(0).ChiaveData, 5 + 1 * 35 + 2024 * 500);
  EXPECT_EQ(ListaMovScheda.at(0).Importo, 100.0);
  EXPECT_EQ(ListaMovScheda.at(4).Descrizione, QStringLiteral("Cancelleria"));
  // The row copied twice keeps its registration number both times; entry 4 repeats entry 1.
  EXPECT_EQ(ListaMovScheda.at(4).NumReg, ListaMovScheda.at(1).NumReg);
  // CaricaScheda fills a global list, which is emptied here before the window is opened again.
  SvuotaMovScheda();
  // A row with neither code nor annotation writes nothing and the clipboard file goes.
  Cerca([](TFormpRicerc&) {},
        [](TFormpRicerc& f) {
          f.JvSg->setCurrentCell(20, 2);
          test::Clicca(f, QStringLiteral("Button_AggRiga"));
        });
  // The first search left five rows in this file, so its absence is the work of the second window.
  EXPECT_FALSE(QFile::exists(appunti));
}

// The limit counts the difference between the years, not the days. From 01/01/2014 to 31/12/2024
// is 4017 days but 2024 - 2014 = 10, so nothing is asked; from 31/12/2013 to 01/01/2024 is only
// 3653 days but the difference is 11, so the question comes.
TEST_F(RicercaPrimaNotaTest, PiuDiDieciAnniChiedeConferma) {
  struct Caso {
    QDate da, a;
    bool domanda;
  };
  const Caso casi[] = {{{2014, 1, 1}, {2024, 12, 31}, false}, {{2013, 12, 31}, {2024, 1, 1}, true}};
  for (const Caso& c : casi) {
    // Messages pile up in the test port, so those of the case before are dropped; otherwise the
    // text check at the end could find an old question.
    porta().messaggi.clear();
    // The answer is queued only where a question is expected. Answer 2 refuses, and the search
    // then finds 0 rows instead of the 4 of "Cassa".
    if (c.domanda) porta().Rispondi(2);
    Cerca(
        [&c](TFormpRicerc& f) {
          f.RadioButton_dal->setChecked(true);
          f.DateTimePicker_dal->setDate(c.da);
          f.DateTimePicker_al->setDate(c.a);
        },
        [&c](TFormpRicerc& f) { EXPECT_EQ(f.NumRigheTrovate, c.domanda ? 0 : 4); });
    EXPECT_EQ(porta().testiMostrati().join(u'|').contains(
                  QStringLiteral("Confermi elaborazione superiore a 10 anni")),
              c.domanda);
  }
}

// The saved parameters: the line layout of the file (flags "1" or empty, dates as days from
// 30/12/1899, 60 empty lines and the end marker) and the window filled back from it.
TEST_F(RicercaPrimaNotaTest, ParametriMemorizzatiERicaricati) {
  ParametriRicercaPn p;
  p.numeroProgr = true;
  p.codice = true;
  p.stampaTotali = true;
  p.conto = 1;
  p.dal = QDate(2024, 1, 1);  // 45292 days after 30/12/1899
  p.al = QDate(2024, 3, 31);  // 45382
  // The spaces and the tab are there to be stripped: the file, and so the reloaded value, holds
  // "E001".
  p.testoCodice = QStringLiteral(" E0\t01 ");
  p.testoAnnotazione = QStringLiteral("Vendita");
  p.anno = false;
  p.periodo = true;
  p.valoreAnno = 2024;
  p.altriConti = true;
  // One letter for each account in list order, "S" for ticked: "NS" leaves "Cassa" out and takes
  // "Cassa due".
  p.contiScelti = QStringLiteral("NS");
  const QStringList righe = RigheParametriRicercaPn(p);
  // 22 values, 60 empty lines and the marker make 83. The position of a line is its only meaning,
  // so a value inserted among the others would shift all those after it.
  ASSERT_EQ(righe.size(), 83);
  const QStringList attese = {"1", "", "1", "", "", "1", "", "1", "45292", "45382", "", "", "",
                              "E001", "", "Vendita", "", "1", "2024", "1", "", "NS"};
  for (int i = 0; i < attese.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(righe[i], attese[i]);
  }
  for (int i = 22; i < 82; ++i) EXPECT_TRUE(righe[i].isEmpty());
  EXPECT_EQ(righe[82], QStringLiteral("ScNfilVx9Ukj"));

  const QString file = QDir(DirArchivi).filePath(QStringLiteral("ricerca.par"));
  ASSERT_TRUE(SalvaParametriRicercaPn(file, p));
  ParametriRicercaPn letti;
  ASSERT_TRUE(CaricaParametriRicercaPn(file, letti));
  EXPECT_EQ(letti.dal, p.dal);
  EXPECT_EQ(letti.al, p.al);
  EXPECT_EQ(letti.testoCodice, QStringLiteral("E001"));
  EXPECT_TRUE(letti.periodo);
  EXPECT_FALSE(letti.anno);
  EXPECT_EQ(letti.contiScelti, QStringLiteral("NS"));

  // A bad number is said, naming the file; the other values are still read.
  QStringList guaste = righe;
  // Index 18 is the line with the year, 2024 in the good file.
  guaste[18] = QStringLiteral("duemila");
  const QString file2 = QDir(DirArchivi).filePath(QStringLiteral("guasto.par"));
  test::ScriviFile(file2, (guaste.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  ParametriRicercaPn g;
  // Loading still returns true with a bad number in the file; the message is the only sign of it.
  ASSERT_TRUE(CaricaParametriRicercaPn(file2, g));
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(QStringLiteral("Dati numerici errati")));
  EXPECT_EQ(g.testoAnnotazione, QStringLiteral("Vendita"));
  porta().messaggi.clear();

  // The window shows what the file holds.
  porta().gestori[QStringLiteral("TFormpRicerc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormpRicerc&>(d);
    f.MostraParametri(letti);
    EXPECT_TRUE(f.RadioButton_dal->isChecked());
    EXPECT_EQ(f.DateTimePicker_al->date(), QDate(2024, 3, 31));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("Vendita"));
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_FALSE(f.CheckBox3->isChecked());  // the stored flag stands, not the text's tick
    // An ASSERT, because item(1) gives a null pointer when the list has no second entry.
    ASSERT_EQ(f.CheckListBox1->count(), 2);
    EXPECT_EQ(f.CheckListBox1->item(1)->checkState(), Qt::Checked);
    // Reading the parameters back from the window closes the circle: the ticks shown give again
    // the letters they came from.
    EXPECT_EQ(f.LeggiParametri().contiScelti, QStringLiteral("NS"));
    test::Clicca(d, QStringLiteral("BitBtn3"));
  };
  ApriRicercaPrimaNota(0);
}

// Only the active account is searched, so row 2 is Cancelleria of January and row 3 the interest
// of 10 February.
TEST_F(RicercaPrimaNotaTest, TrovaFraseESchedaDelMese) {
  Cerca([](TFormpRicerc&) {},
        [&](TFormpRicerc& f) {
          ASSERT_EQ(f.NumRigheTrovate, 4);
          // "Next" has nothing to repeat until a phrase has been looked for; it is enabled after
          // the first search.
          EXPECT_FALSE(f.Button_succ->isEnabled());
          // The window asking for the phrase opens inside the click on Button_trov, so its handler
          // is set just before that click.
          porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
            static_cast<TFormLeggiStr*>(&d)->Edit1->setText(QStringLiteral("cancelleria"));
            test::Clicca(d, QStringLiteral("BitBtn1"));
          };
          test::Clicca(f, QStringLiteral("Button_trov"));
          EXPECT_EQ(f.JvSg->currentRow(), 2);
          EXPECT_TRUE(f.Button_succ->isEnabled());
          // The "Scheda" button follows the row's month.
          f.JvSg->setCurrentCell(3, 0);
          // Moving to the row is enough to change the global month, from the 1 of SetUp to 2,
          // before the button is pressed.
          EXPECT_EQ(MeseContoAttivo, 2);
          EXPECT_TRUE(f.Button_Sch->toolTip().endsWith(QStringLiteral("Febbraio")));
        });
}

}  // namespace
}  // namespace qo
