/*
 * Checks the monthly card from its rows to its files: rows turned into entries, totals, amounts as
 * text, then the card window opened, edited, saved or refused, and last two processes writing to
 * one card. The window tests set the active account, month and year in globals and install a
 * handler for each dialog before opening it, since the handler runs while the dialog is open.
 * Results are read back from disk through CaricaScheda, which fills ListaMovScheda, and
 * CaricaSaldiConto, which fills TotEntrate and TotUscite with January at index 0. A save therefore
 * has to leave both the card and the balances right.
 */
#include "cashjournal/monthly_card.h"
#include "cashjournal/active_account.h"
#include "cashjournal/card_chooser_window.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card_window.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/radio_group.h"
#include "registry/tables/grid_helpers.h"
#include "support/child_processes.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::LeggiFile;
using test::ScriviFile;

// The card file of account 001 for a month of 2024: month 3 gives "M0300001.24", that is the
// month, "00", the account and the last two figures of the year.
QString Scheda(int mese) {
  return DirPrimaNota + QStringLiteral("/M") + GiornoMeseDueCifre(mese) +
         QStringLiteral("00001.24");
}

// Gives each test an account with monthly cards, 001, and one with a single card, 002, with March
// 2024 of 001 as the active card. The "[12,50]" after "Spese" is the default amount that the code
// brings into a typed row.
class SchedaMensileTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa", "SS002", "Cassa unica"}));
    ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
               Crlf({"E0001", "Incassi", "U0001", "Spese [12,50]", "X0001", "Nota"}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    MeseContoAttivo = 3;
    AnnoContoAttivo = 2024;
  }

  // Posts to account 001 with the annotation "Mov" and the day, by which a test can recognise the
  // row. A failed ASSERT leaves this helper only, and the test goes on.
  void Registra(int giorno, int mese, const char* codice, double importo) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(giorno, mese, 2024, 1, QString::fromUtf8(codice),
                                  QStringLiteral("Mov %1").arg(giorno), QString(), importo, false,
                                  false, false, false, uscita));
  }

  // Goes through the cell's editor and the Return key, so the grid reacts as it does to a person:
  // a short code is completed and its default amount filled in. Row comes before column here,
  // while Cella and ImpostaCella take the column first.
  static void Digita(platform::Griglia& g, int riga, int colonna, const QString& testo) {
    g.setFocus();
    g.setCurrentCell(riga, colonna);
    g.edit(g.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(g.EditorAperto());
    ASSERT_NE(editor, nullptr);
    editor->setText(testo);
    g.TastoMovimento(Qt::Key_Return, Qt::NoModifier);
  }
};

// Rows into entries, worked out from the card layout: the amount by the code's letter, a
// comment row with no amount, a row with only a date not stored, a day that is no day of the
// month stopping the conversion at its row.
TEST(MovimentiDaRighe, LeRigheDiventanoMovimenti) {
  // The fields are day, code, annotation, income, expense and registration number.
  const QList<RigaScheda> righe = {
      {"05", "E0001", "Incasso", "150,00", "", "1001"},
      {"07", "U0001", "Posta", "", "12,50", ""},
      {"08", "X0001", "Nota", "", "", ""},
      {"09", "", "", "", "", ""},
  };
  // The false means a monthly card, where a row has only the day, and month and year come from the
  // arguments. Four rows give three entries, since the one with just a date is skipped without
  // being an error.
  const MovimentiScheda m = MovimentiDaRighe(righe, false, 3, 2024);
  EXPECT_EQ(m.rigaErrata, -1);
  ASSERT_EQ(m.movimenti.size(), 3);
  EXPECT_EQ(m.movimenti.at(0).ChiaveData, 5 + 3 * 35 + 2024 * 500);
  EXPECT_EQ(m.movimenti.at(0).Importo, 150.0);
  EXPECT_EQ(m.movimenti.at(0).NumReg, 1001);
  EXPECT_EQ(m.movimenti.at(1).Importo, 12.5);
  EXPECT_EQ(m.entrate, 150.0);
  EXPECT_EQ(m.uscite, 12.5);
  // Each bad row goes in at index 1, after a good one, and rigaErrata counts from 0, so 1 is
  // expected. The empty day is an error here because the row has a code.
  for (const char* giorno : {"45", "ab", "31", ""}) {
    SCOPED_TRACE(giorno);
    QList<RigaScheda> errate = righe;
    errate.insert(1, {QString::fromUtf8(giorno), "E0001", "x", "1", "", ""});
    // 31 is no day of April.
    EXPECT_EQ(MovimentiDaRighe(errate, false, 4, 2024).rigaErrata, 1);
  }
  // On a single card the rows hold whole dates, so month and year are passed as 0. 29/02/2024 is
  // accepted because 2024 is a leap year; 30/02 stops the conversion at index 1.
  const QList<RigaScheda> unica = {{"29/02/2024", "E0001", "a", "1", "", ""},
                                   {"30/02/2024", "E0001", "b", "1", "", ""}};
  EXPECT_EQ(MovimentiDaRighe(unica, true, 0, 0).rigaErrata, 1);
}

TEST(CalcolaTotaliScheda, SommaFinoAllaRigaAttiva) {
  const QList<RigaScheda> righe = {{"01", "E0001", "a", "10,00", "", ""},
                                   {"02", "U0001", "b", "", "3,50", ""},
                                   {"03", "E0001", "c", "100,00", "", ""}};
  // The second argument is how many rows to add up, the last one included: two rows give 10,00 and
  // 3,50, three bring the income to 110,00.
  const TotaliScheda t = CalcolaTotaliScheda(righe, 2);
  EXPECT_EQ(t.entrate, 10.0);
  EXPECT_EQ(t.uscite, 3.5);
  EXPECT_EQ(CalcolaTotaliScheda(righe, 3).entrate, 110.0);
}

// Amounts of the cash journal as its grids and fields show them: two decimals, the point
// between thousands, blank for zero only when asked. Texts worked out by hand.
TEST(ImportoPn, DueDecimaliConIlPuntoDelleMigliaia) {
  // The format depends on two globals. They are saved here and put back at the end, and the loop
  // uses EXPECT, which does not return early, so the restoring lines are reached.
  const int separatore = SeparatoreMigliaia;
  const bool tronca = TroncaDecimaliOk;
  SeparatoreMigliaia = 0;
  TroncaDecimaliOk = true;
  // 999.996 becomes "1.000,00": the amount is rounded even with TroncaDecimaliOk set, and the
  // point is placed after the rounding. A zero gives an empty text or "0,00" depending on the flag
  // alone.
  const struct {
    double valore;
    bool vuotoSeZero;
    const char* atteso;
  } casi[] = {
      {0.0, true, ""},
      {0.0, false, "0,00"},
      {12.3, true, "12,30"},
      {150.0, false, "150,00"},
      {-1234.5, true, "-1.234,50"},
      {1000000.0, false, "1.000.000,00"},
      {999.996, true, "1.000,00"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.atteso);
    EXPECT_EQ(ImportoPn(c.valore, c.vuotoSeZero), QString::fromUtf8(c.atteso));
  }
  SeparatoreMigliaia = separatore;
  TroncaDecimaliOk = tronca;
}

// The card opened as a person would: its rows, the totals of the month and of the months
// before (from the balances), a row typed with its code's default amount, "OK": the card and
// the month's balance slot read back from disk.
TEST_F(SchedaMensileTest, LaSchedaMostraTotaliESalva) {
  // January and February feed only the totals of the months before; the two March postings are the
  // rows of the card. The negative amounts show that the sign is kept in the expense column.
  Registra(10, 1, "E0001", 200);
  Registra(5, 2, "U0001", -30);
  Registra(5, 3, "E0001", 150);
  Registra(20, 3, "U0001", -12.5);
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Scheda di Marzo 2024 - Cassa")));
    // 150 rows for entries plus the heading in row 0, so the first entry is on row 1.
    EXPECT_EQ(w.JvSg->rowCount(), 151);
    EXPECT_EQ(w.JvSg->Cella(0, 1), QStringLiteral("05"));
    EXPECT_EQ(w.JvSg->Cella(3, 1), QStringLiteral("150,00"));
    EXPECT_EQ(w.JvSg->Cella(4, 2), QStringLiteral("-12,50"));
    EXPECT_EQ(w.Label[8]->text(), QStringLiteral("150,00"));
    EXPECT_EQ(w.Label[10]->text(), QStringLiteral("200,00"));
    EXPECT_EQ(w.Label[11]->text(), QStringLiteral("-30,00"));
    // Moving the active row recalculates the totals up to it: on row 1 the -12,50 of row 2 is not
    // yet counted, so the expenses are 0,00.
    w.JvSg->setCurrentCell(1, 2);
    EXPECT_EQ(w.Label[9]->text(), QStringLiteral("0,00"));
    // Row 3 is the first free one after the two postings.
    Digita(*w.JvSg, 3, 0, QStringLiteral("25"));
    Digita(*w.JvSg, 3, 1, QStringLiteral("u1"));
    // "u1" is completed to U0001, and the default amount goes to column 4, the expenses, because
    // the code starts with "U".
    EXPECT_EQ(w.JvSg->Cella(1, 3), QStringLiteral("U0001"));
    EXPECT_EQ(w.JvSg->Cella(4, 3), QStringLiteral("12,50"));
    Digita(*w.JvSg, 3, 2, QStringLiteral("Francobolli"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  // True tells that the card was saved; the tests that leave with BitBtn3 get false.
  EXPECT_TRUE(VisualizzaSchedaMensile());
  ASSERT_EQ(CaricaScheda(Scheda(3), true), 3);
  EXPECT_EQ(ListaMovScheda.at(2).Descrizione, QStringLiteral("Francobolli"));
  EXPECT_EQ(ListaMovScheda.at(2).ChiaveData, 25 + 3 * 35 + 2024 * 500);
  EXPECT_EQ(ListaMovScheda.at(2).Importo, 12.5);
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2024));
  EXPECT_EQ(TotEntrate[2], 150.0);
  // The typed 12,50 cancels the posted -12,50, so March's expenses come to zero though two rows
  // hold amounts.
  EXPECT_EQ(TotUscite[2], -12.5 + 12.5);
  // Saving March leaves the slot of January as it was.
  EXPECT_EQ(TotEntrate[0], 200.0);
}

// A bad day refuses the save: "data errata", the window stays open with the cell selected, the
// card on disk is as it was.
TEST_F(SchedaMensileTest, UnGiornoErratoNonVieneSalvato) {
  // One good posting, so there is a file on disk whose bytes can be compared after the refused
  // save.
  Registra(5, 3, "E0001", 150);
  const QByteArray prima = LeggiFile(Scheda(3));
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    // The wrong row is complete apart from its day: 45 is in no month, and the code makes it a row
    // that cannot be skipped as empty.
    w.JvSg->ImpostaCella(0, 2, QStringLiteral("45"));
    w.JvSg->ImpostaCella(1, 2, QStringLiteral("E0001"));
    w.JvSg->ImpostaCella(2, 2, QStringLiteral("Errato"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_FALSE(w.Salvato);
    // The refusal puts the selection on the day of the wrong row, which is row 2 and column 0 in
    // the grid.
    EXPECT_EQ(w.JvSg->currentRow(), 2);
    EXPECT_EQ(w.JvSg->currentColumn(), 0);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  // The answer is queued before the window opens, because the question about the unsaved changes
  // comes while VisualizzaSchedaMensile is still running.
  porta().Rispondi(2);
  EXPECT_FALSE(VisualizzaSchedaMensile());
  EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("data errata")));
  EXPECT_EQ(LeggiFile(Scheda(3)), prima);
}

// Sizes: 61 rows give 211 grid rows, 60 keep 151; a card emptied and saved is deleted; with the
// lock box ticked closing asks nothing and the file stays.
TEST_F(SchedaMensileTest, DimensioniCancellazioneEBlocco) {
  // The remainder keeps the days between 1 and 28, so all 61 postings are valid dates and fall on
  // the March card.
  for (int i = 0; i < 61; ++i) Registra(1 + i % 28, 3, "E0001", 1);
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    EXPECT_EQ(w.JvSg->rowCount(), 211);
    // The box is ticked before the cell is changed, and no answer is queued: closing with the
    // change still pending must raise no question.
    test::Clicca(f, QStringLiteral("CheckBox4"));
    w.JvSg->ImpostaCella(2, 1, QStringLiteral("cambiata"));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  // Read after the postings and before the window opens, so it is the state that the locked card
  // must keep.
  const QByteArray prima = LeggiFile(Scheda(3));
  EXPECT_FALSE(VisualizzaSchedaMensile());
  EXPECT_EQ(LeggiFile(Scheda(3)), prima);

  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    // The lock box comes back as the last window left it.
    EXPECT_TRUE(w.CheckBox4->isChecked());
    test::Clicca(f, QStringLiteral("CheckBox4"));
    // Starts from row 1 to keep the heading in row 0.
    SvuotaRigheGriglia(*w.JvSg, 1);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(VisualizzaSchedaMensile());
  EXPECT_FALSE(QFile::exists(Scheda(3)));
  // The balances outlive the deleted card: the slot for March goes from 61 back to 0 instead of
  // keeping the old sum.
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2024));
  EXPECT_EQ(TotEntrate[2], 0.0);
}

// --- Two stations on one month's card: one posts registrations while the other edits the
// card under its lock, as the card window does; nothing is lost.

class StazioneScheda : public test::AmbienteTest {};

// The body of one station, run in a child process by the test further down. The DISABLED_ prefix
// keeps it out of a normal run. A child shares no globals with its parent, so the folders, station
// number, row count and role come from environment variables and the rest is set here.
TEST_F(StazioneScheda, DISABLED_Esegui) {
  DirPrimaNota = qEnvironmentVariable("QO_PN_CARTELLA");
  DirArchivi = qEnvironmentVariable("QO_PN_ARCHIVI");
  // An unset variable gives an empty string, so running this by hand stops here before any file is
  // touched.
  ASSERT_FALSE(DirPrimaNota.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_PN_POSTAZIONE").toInt();
  NumPostazioni = 9;
  NumTentativiRete = 200;
  ScalaAttesaTentativi = 0.005;
  {
    // The guard lives only for this block and so covers just the answers queued in it. How many
    // questions the two processes raise depends on how they meet, so far more answers are queued
    // than are likely to be used.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  NumContoAttivo = QStringLiteral("001");
  DesContoAttivo = QStringLiteral("Cassa");
  TipContoAttivo = QLatin1Char('C');
  const int n = qEnvironmentVariable("QO_PN_MOVIMENTI").toInt();
  // Rows are named by station and counter, "S3-0", "S3-1" and so on, so the parent can tell
  // exactly which one is missing.
  const QString nome = QStringLiteral("S") + QString::number(NumPostazione);
  for (int i = 0; i < n; ++i) {
    if (qEnvironmentVariable("QO_PN_RUOLO") == QStringLiteral("scheda")) {
      const QString percorso = PercorsoSchedaConto(3, 2024);
      // The lock is taken before the rows are read and held until they are saved. Read before the
      // lock, the list could miss a posting made meanwhile by the other station, and saving it
      // would wipe that posting out.
      ASSERT_TRUE(BloccaArchivio(percorso, QStringLiteral("Prima Nota Contabile")));
      QList<RigaScheda> righe;
      ASSERT_TRUE(CaricaRigheScheda(3, 2024, righe));
      // One income row of 1,00 with the registration number left empty.
      righe.append({QStringLiteral("10"), QStringLiteral("E0001"),
                    nome + QLatin1Char('-') + QString::number(i), QStringLiteral("1,00"), QString(),
                    QString()});
      int errata = -1;
      ASSERT_TRUE(SalvaRigheScheda(righe, 3, 2024, errata));
      SbloccaArchivio(percorso);
    } else {
      // No lock is taken around this call, so keeping clear of the other station's edit is left to
      // RegistraPrimaNota.
      QString uscita;
      ASSERT_TRUE(RegistraPrimaNota(12, 3, 2024, 1, QStringLiteral("E0001"),
                                    nome + QLatin1Char('-') + QString::number(i), QString(), 1.0,
                                    false, false, false, false, uscita));
    }
  }
}

// Adds to the card fixture what the child stations need before they start: the shared multi-user
// record and cleared archive locks.
class SchedaMultiProcesso : public SchedaMensileTest {
 protected:
  void SetUp() override {
    SchedaMensileTest::SetUp();
    // Network mode is on only while the shared files are prepared, under station 2, which neither
    // child uses. It is turned off again because the parent only reads the results.
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
    ModoRete = false;
  }
  void TearDown() override {
    // The children are ended first, so none is still working in the folders when the base fixture
    // closes. TearDown runs also after a failed ASSERT, when some may still be alive.
    figli_.TerminaTutti();
    SchedaMensileTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(SchedaMultiProcesso, DueStazioniSullaStessaSchedaNonPerdonoNulla) {
  constexpr int Movimenti = 20;
  // Station 3 edits the whole card and station 4 posts single registrations, so the two ways of
  // writing the same file run against each other.
  for (int postazione : {3, 4})
    figli_.Avvia(QStringLiteral("StazioneScheda.DISABLED_Esegui"),
                 {{QStringLiteral("QO_PN_CARTELLA"), DirPrimaNota},
                  {QStringLiteral("QO_PN_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_PN_POSTAZIONE"), QString::number(postazione)},
                  {QStringLiteral("QO_PN_MOVIMENTI"), QString::number(Movimenti)},
                  {QStringLiteral("QO_PN_RUOLO"),
                   postazione == 3 ? QStringLiteral("scheda") : QStringLiteral("registra")}});
  figli_.AttendiTutti(120000);
  // 20 rows from each station, 40 in all. The ASSERT stops here if the card could not be read or
  // the count is wrong.
  ASSERT_EQ(CaricaScheda(Scheda(3), true), 2 * Movimenti);
  QSet<QString> descrizioni;
  // as_const keeps the loop from detaching the shared Qt list, which would copy it.
  for (const RecMovPn& m : std::as_const(ListaMovScheda)) descrizioni.insert(m.Descrizione);
  for (int postazione : {3, 4})
    for (int i = 0; i < Movimenti; ++i)
      EXPECT_TRUE(descrizioni.contains(QStringLiteral("S%1-%2").arg(postazione).arg(i)));
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2024));
  // Each row is worth 1,00, so the March slot must be 40. The balances are checked apart from the
  // card because an update could be lost there even with every row present.
  EXPECT_EQ(TotEntrate[2], 2.0 * Movimenti);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Both functions change month and year through their arguments. January 2024 goes back to December
// 2023, and December 2024 goes on to January 2025; the values are set again in between because the
// first call has changed them.
TEST(MeseScheda, PrecedenteESuccessivoPassanoLAnno) {
  int m = 1, a = 2024;
  MesePrecedenteScheda(m, a);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(a, 2023);
  m = 12;
  a = 2024;
  MeseSuccessivoScheda(m, a);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(a, 2025);
}

// " Apri " in the card: in the chooser "Mese Precedente" goes from March to February of the same
// account, and the card of that month opens next.
TEST_F(SchedaMensileTest, ApriSceglieUnAltraScheda) {
  // Only February has a posting, so its row "Mov 3" proves that the second window shows the other
  // card.
  Registra(3, 2, "E0001", 7);
  int schede = 0;
  porta().gestori[QStringLiteral("TFormpScheda")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScheda&>(f);
    // The same handler serves both cards, and the counter tells them apart: the first goes to the
    // chooser and returns without pressing its own close button, the second checks February and
    // closes.
    ++schede;
    if (schede == 1) {
      EXPECT_EQ(w.Mese, 3);
      test::Clicca(f, QStringLiteral("ToolButton2"));
      return;
    }
    EXPECT_EQ(w.Mese, 2);
    EXPECT_EQ(w.JvSg->Cella(2, 1), QStringLiteral("Mov 3"));
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  // This handler runs inside the click on ToolButton2. The chooser starts from the card's own
  // month and account, and BitBtn1 confirms February.
  porta().gestori[QStringLiteral("TFormpScSche")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScSche&>(f);
    EXPECT_EQ(w.Mese(), 3);
    EXPECT_EQ(w.ComboBox2_Vis->currentText(), QStringLiteral("Cassa"));
    EXPECT_FALSE(w.Label3->isVisible() && !w.Label3->isHidden());
    test::Clicca(f, QStringLiteral("JvXPButton1"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  // False comes from the last card, which was closed without saving; the active month nevertheless
  // stays on the one chosen.
  EXPECT_FALSE(VisualizzaSchedaMensile());
  EXPECT_EQ(schede, 2);
  EXPECT_EQ(MeseContoAttivo, 2);
  EXPECT_EQ(AnnoContoAttivo, 2024);
}

TEST_F(SchedaMensileTest, LaSceltaDellaSchedaUnicaNascondeIlMese) {
  // "2/2" says that both accounts are listed before anything is typed. "unica" then leads to
  // "Cassa unica", and since a single card has no month to choose, the month buttons disappear and
  // Label3 is shown instead.
  porta().gestori[QStringLiteral("TFormpScSche")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpScSche&>(f);
    EXPECT_EQ(w.Label2_Vis->text(), QStringLiteral("2/2"));
    test::Scrivi(f, QStringLiteral("Edit2"), QStringLiteral("unica"));
    EXPECT_FALSE(w.Label3->isHidden());
    EXPECT_TRUE(w.RadioGroup1->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  // Confirming moves the choice into the globals: the active account goes from 001 to 002 and
  // SchedaUnicaOk becomes true.
  EXPECT_TRUE(ScegliSchedaPnota(QString(), true));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("002"));
  EXPECT_TRUE(SchedaUnicaOk);
}

}  // namespace
}  // namespace qo
