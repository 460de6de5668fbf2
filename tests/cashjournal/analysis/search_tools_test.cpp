// The tools of the journal search on the rows found: duplicates, the progression of the
// document numbers in the annotations, and the groupings by day, month, year and code.

#include "cashjournal/analysis/journal_fixture.h"
#include "cashjournal/installed_services.h"
#include "cashjournal/journal_search_tools.h"
#include "cashjournal/journal_search_window.h"
#include "cashjournal/journal_windows.h"
#include "foundation/windows/messages/messages.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace qo {
namespace {

// Runs the search tools on rows already found and checks what they leave in the grid, in the memo
// lines and in the messages shown. Most tests build a small result grid in memory and call the
// tool functions directly on it; the last one drives the same tools through the buttons of the
// search window. The duplicate search and the groupings rewrite the grid and the row count handed
// to them, so a second run needs a freshly built grid. Messages are read back through porta(),
// which gathers them over a whole test.
class StrumentiVuotoTest : public test::GiornaleVuotoTest {};
class StrumentiDueContiTest : public test::GiornaleDueContiTest {};

// A result grid: header, the rows (date, code, annotation, income, expense), "Totale" and
// "Saldo" rows, then empty rows.
struct GrigliaRisultati {
  platform::ModelloGriglia m;
  int n = 0;
  // The six extra rows are the header, "Totale", "Saldo" and three empty ones, so with 5 rows the
  // grid has 11 and the last data row is row 5.
  explicit GrigliaRisultati(const std::vector<QStringList>& righe) {
    m.ImpostaColonne(10);
    m.ImpostaRighe(int(righe.size()) + 6);
    int r = 1;
    for (const QStringList& riga : righe) {
      // Each row comes with five cells and is padded to nine: an empty column 5, where the
      // groupings write the balance, the row number in 6 and 7, and the account in 8. Column 9
      // stays blank for the number check.
      QStringList celle = riga;
      celle << QString() << QString::number(r) << QString::number(r) << QStringLiteral("Cassa");
      m.ImpostaRiga(r++, celle);
    }
    n = int(righe.size());
    // After the loop r is n + 1. The amounts here are fixed text and not the sums of the rows, so
    // no expected figure may be taken from them.
    m.ImpostaRiga(r++, {"", "", "Totale", "1,00", "1,00"});
    m.ImpostaRiga(r, {"", "", "Saldo", "", ""});
  }
  // Stops before columns 8 and 9, so the account name and the mark of the number check stay out of
  // the comparisons.
  QStringList Riga(int r) const {
    QStringList c;
    for (int i = 0; i < 8; ++i) c << m.Cella(i, r);
    return c;
  }
};

TEST_F(StrumentiVuotoTest, DuplicatiSegnatiETenuti) {
  // The three annotations differ only in case, spaces and punctuation and share the income 10,00.
  // Their dates differ and one has the code E0002, so neither date nor code keeps rows apart. The
  // two "Spese" rows agree on code and annotation but not on the amount, 5,00 against 6,00, and
  // are dropped.
  GrigliaRisultati g({{"01/02/2024", "E0001", "Fatt. 12/A", "10,00", ""},
                      {"02/02/2024", "U0001", "Spese", "", "5,00"},
                      {"03/02/2024", "E0001", "FATT 12A", "10,00", ""},
                      {"04/02/2024", "E0002", "fatt 12 a", "10,00", ""},
                      {"05/02/2024", "U0001", "Spese", "", "6,00"}});
  EXPECT_TRUE(CercaRigheDuplicate(g.m, g.n));
  // The three rows of "Fatt. 12/A" with the same income are kept and marked.
  EXPECT_EQ(g.n, 3);
  EXPECT_EQ(g.m.Cella(0, 1), QStringLiteral("01/02/2024*"));
  EXPECT_EQ(g.m.Cella(0, 2), QStringLiteral("03/02/2024*"));
  EXPECT_EQ(g.m.Cella(0, 3), QStringLiteral("04/02/2024*"));
  EXPECT_TRUE(g.m.Cella(2, 4).isEmpty());  // the total rows went first
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
      QStringLiteral("Sono state trovate le righe duplicate visualizzate in tabella")));

  // Same code and same amount, but different annotations: nothing matches, the result is false and
  // the count stays at 2.
  GrigliaRisultati h(
      {{"01/02/2024", "E0001", "Uno", "10,00", ""}, {"02/02/2024", "E0001", "Due", "10,00", ""}});
  EXPECT_FALSE(CercaRigheDuplicate(h.m, h.n));
  EXPECT_EQ(h.n, 2);
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
      QStringLiteral("Non è stata trovata nessuna registrazione duplicata")));
}

TEST_F(StrumentiVuotoTest, ControlloNumeriConteggio) {
  // Sale tags of 2005: "(V" + n + "A5)". Number 2 twice, 3 missing; the row of 1 is not
  // counted again for 11 (it holds "(V1A5)" but the tag of 11 is "(V11A5)").
  EXPECT_EQ(SuffissoEtichettaDocumento(2005), QStringLiteral("A5)"));
  // The letter after the tag is not part of it, so "(V2A5)E" and "(V2A5)P" both count for number
  // 2.
  GrigliaRisultati g({{"01/01/2005", "E0001", "Fattura (V1A5)E", "1,00", ""},
                      {"02/01/2005", "E0001", "Fattura (V2A5)E", "1,00", ""},
                      {"03/01/2005", "E0001", "Incasso (V2A5)P", "1,00", ""},
                      {"04/01/2005", "E0001", "Fattura (V4A5)E", "1,00", ""}});
  QStringList memo;
  // With an empty Max the check runs up to 4, which here is both the highest number and the count
  // of rows.
  ASSERT_TRUE(ControllaNumeriDocumento(g.m, true, QStringLiteral("(V"), QStringLiteral("A5)"),
                                       QString(), memo));
  EXPECT_EQ(memo,
            (QStringList{"Risultati del controllo", "- Numeri documento da controllare: da 1 a 4",
                         "- Errore >>> Numero documento 2 presente 2 volte (V2A5)",
                         "- Errore >>> Numero documento 3 assente (V3A5)", "- - - Fine - - - "}));
  // The grid was built with column 9 blank, so this value comes from the check; row 3 holds the
  // second "(V2A5)".
  EXPECT_EQ(g.m.Cella(9, 3), QStringLiteral("2"));
  // Max beyond the rows: an error and no closing line.
  ASSERT_FALSE(ControllaNumeriDocumento(g.m, true, QStringLiteral("(V"), QStringLiteral("A5)"),
                                        QStringLiteral("9"), memo));
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
      QStringLiteral("Max maggiore del numero di righe presenti nella tabella (Max=9>4)")));
  // A suffix alone is not enough: with an empty prefix the check is refused.
  EXPECT_FALSE(
      ControllaNumeriDocumento(g.m, true, QString(), QStringLiteral("A5)"), QString(), memo));
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(
      QStringLiteral("Inserire prima Prefisso e Suffisso")));
}

TEST_F(StrumentiVuotoTest, ControlloNumeriEstrazione) {
  // The number is read between "F." and " di ", giving 1, 2, 2, 12 and 5; rows without it are
  // skipped silently. The list has ten rows, and 12 is rejected as out of range, so it does not
  // stretch the interval: the highest number left is 5, and 3 and 4 are missing.
  std::vector<QStringList> righe;
  for (const char* a :
       {"Saldo F.1 di 01/03", "F.2 di marzo", "F.2 di aprile", "Saldo F.12 di 01/03",
        "F.5 di maggio", "nessun numero", "Saldo", "altro", "x", "y"})
    righe.push_back({"01/03/2024", "E0001", QString::fromUtf8(a), "1,00", ""});
  GrigliaRisultati g(righe);
  QStringList memo;
  ASSERT_TRUE(ControllaNumeriDocumento(g.m, false, QStringLiteral("F."), QStringLiteral(" di "),
                                       QString(), memo));
  EXPECT_EQ(memo, (QStringList{"Risultati del controllo",
                               "- Errore >>> Numero fuori intervallo >>> Saldo F.12 di 01/03",
                               "- Errore >>> Numero duplicato (2)",
                               "- Errore >>> Numero assente (3)", "- Errore >>> Numero assente (4)",
                               "- Numeri documento da 1 a 5", "- - - Fine - - - "}));
}

TEST_F(StrumentiVuotoTest, RaggruppamentiPerGiornoMeseAnnoCodice) {
  // Income is 160,00 and expense 50,00, so every grouping must end on a balance of 110,00 whatever
  // its key.
  const std::vector<QStringList> righe = {{"03/02/2024", "E0001", "a", "100,00", ""},
                                          {"03/02/2024", "U0001", "b", "", "30,00"},
                                          {"28/02/2024", "E0002", "c", "50,00", ""},
                                          {"01/03/2024", "U0001", "d", "", "20,00"},
                                          {"15/01/2025", "E0001", "e", "10,00", ""}};
  {
    GrigliaRisultati g(righe);
    // The third argument is the key column, 0 for the date and 1 for the code. The fourth fits the
    // position, counted from 1, where the key starts in the date: 4 gives "02/2024", 7 gives
    // "2024", and 0 keeps the whole date.
    ASSERT_TRUE(RaggruppaRisultatiRicerca(g.m, g.n, 0, 0));
    ASSERT_EQ(g.n, 4);
    // The two rows of the day merge, and column 5 is a running balance: 100 - 30 = 70, then 70 +
    // 50 = 120, 120 - 20 = 100 and 100 + 10 = 110. Column 7 is numbered again from 1.
    EXPECT_EQ(g.Riga(1),
              (QStringList{"03/02/2024", "*", "Sabato", "100,00", "30,00", "70,00", "*", "1"}));
    EXPECT_EQ(g.Riga(2),
              (QStringList{"28/02/2024", "*", "Mercoledi", "50,00", "", "120,00", "*", "2"}));
    EXPECT_EQ(g.Riga(4)[5], QStringLiteral("110,00"));
    // Row 5 held 15/01/2025 before the grouping, so a blank date shows that no old row is left
    // behind.
    EXPECT_TRUE(g.m.Cella(0, 5).isEmpty());
  }
  {
    GrigliaRisultati g(righe);
    ASSERT_TRUE(RaggruppaRisultatiRicerca(g.m, g.n, 0, 4));
    ASSERT_EQ(g.n, 3);
    // 03/02 and 28/02: one row keyed 02/2024 with both.
    EXPECT_EQ(g.Riga(1), (QStringList{"02/2024", "*", "*", "150,00", "30,00", "120,00", "*", "1"}));
    EXPECT_EQ(g.Riga(2), (QStringList{"03/2024", "*", "*", "", "20,00", "100,00", "*", "2"}));
    EXPECT_EQ(g.Riga(3)[0], QStringLiteral("01/2025"));
  }
  {
    GrigliaRisultati g(righe);
    ASSERT_TRUE(RaggruppaRisultatiRicerca(g.m, g.n, 0, 7));
    ASSERT_EQ(g.n, 2);
    EXPECT_EQ(g.Riga(1), (QStringList{"2024", "*", "*", "150,00", "50,00", "100,00", "*", "1"}));
    EXPECT_EQ(g.Riga(2)[5], QStringLiteral("110,00"));
  }
  {
    // By code, the descriptions from the active account's codes file.
    QDir().mkpath(DirPrimaNota);
    // The file alternates a code and its description. E0002 is left out on purpose, to see "*" in
    // place of a missing description.
    test::ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
                     test::RigheCrlf({"E0001", "Incassi", "U0001", "Spese"}));
    NumContoAttivo = QStringLiteral("001");
    TipContoAttivo = QLatin1Char('C');
    GrigliaRisultati g(righe);
    ASSERT_TRUE(RaggruppaRisultatiRicerca(g.m, g.n, 1, 0));
    ASSERT_EQ(g.n, 3);
    // Groups keep the order in which their codes first appear, so U0001 comes before E0002. E0001
    // adds up rows 1 and 5, 100 + 10.
    EXPECT_EQ(g.Riga(1), (QStringList{"*", "E0001", "Incassi", "110,00", "", "110,00", "*", "1"}));
    EXPECT_EQ(g.Riga(2), (QStringList{"*", "U0001", "Spese", "", "50,00", "60,00", "*", "2"}));
    EXPECT_EQ(g.Riga(3), (QStringList{"*", "E0002", "*", "50,00", "", "110,00", "*", "3"}));
  }
}

// The tools in the search window: the number check's prefix and suffix follow the method, the
// grouping group shows after a search of several rows and hides after a grouping.
TEST_F(StrumentiDueContiTest, StrumentiNellaFinestraRicerca) {
  // The handler has to be in place before the window is opened at the end of the test, and it does
  // all its work on the open dialog.
  porta().gestori[QStringLiteral("TFormpRicerc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormpRicerc&>(d);
    EXPECT_FALSE(f.GroupBox_Cntr->isVisibleTo(&f));
    f.CheckBox_Cntr->setChecked(true);
    EXPECT_TRUE(f.GroupBox_Cntr->isVisibleTo(&f));
    EXPECT_LE(f.minimumSizeHint().width(), 1280);
    EXPECT_LE(f.minimumSizeHint().height(), 800);
    EXPECT_TRUE(f.RadioButton_Vend->isChecked());
    EXPECT_EQ(f.Edit_Pref->text(), QStringLiteral("(V"));
    // 2024 gives "A24)" where 2005 gave "A5)": the last two digits of the year, without a leading
    // zero.
    EXPECT_EQ(f.Edit_Suff->text(), QStringLiteral("A24)"));
    f.RadioButton_PS->setChecked(true);
    EXPECT_EQ(f.Edit_Pref->text(), QStringLiteral("F."));
    EXPECT_EQ(f.Edit_Suff->text(), QStringLiteral(" di "));
    EXPECT_FALSE(f.Edit_Ndoc->isVisibleTo(&f));
    f.RadioButton_dal->setChecked(true);
    // The interval spans two years so that the grouping by year has two rows to produce.
    f.DateTimePicker_dal->setDate(QDate(2023, 1, 1));
    f.DateTimePicker_al->setDate(QDate(2024, 12, 31));
    test::Clicca(d, QStringLiteral("BitBtn1"));
    ASSERT_EQ(f.NumRigheTrovate, 6);
    EXPECT_TRUE(f.GroupBox4->isVisibleTo(&f));
    // Annotations "Vendita F.1 di marzo", "F.2 di gennaio", "F.3 di febbraio".
    test::Clicca(d, QStringLiteral("BitBtn6"));
    // Only the three annotations with a number enter the interval, though six rows were found.
    EXPECT_EQ(
        f.RichEdit1->toPlainText(),
        QStringLiteral("Risultati del controllo\n- Numeri documento da 1 a 3\n- - - Fine - - - "));
    test::Clicca(d, QStringLiteral("SpeedButton7"));
    EXPECT_EQ(f.NumRigheTrovate, 2);
    EXPECT_EQ(f.JvSg->Cella(0, 1), QStringLiteral("2023"));
    // The balance runs on from year to year: 70,00 at the end of 2023, then 250,00, so 2024 alone
    // adds 180,00.
    EXPECT_EQ(f.JvSg->Cella(5, 1), QStringLiteral("70,00"));
    EXPECT_EQ(f.JvSg->Cella(5, 2), QStringLiteral("250,00"));
    // The "Totale" row is expected straight after the two grouped rows.
    EXPECT_EQ(f.JvSg->Cella(2, 3), QStringLiteral("Totale"));
    EXPECT_FALSE(f.GroupBox4->isVisibleTo(&f));
    test::Clicca(d, QStringLiteral("BitBtn3"));
  };
  // The year of the person's document, handed by the main window.
  ApriRicercaPrimaNota(2024);
}

}  // namespace
}  // namespace qo
