/*
 * Exercises the monthly cash journal summary against real files in the test environment: loading
 * and saving the headings, loading, sorting and saving the sheet of a month, importing account
 * entries, and the two dialogs. The fixture writes an account list and sets the global work date
 * and active account before each of its tests, because the functions under test read those globals
 * as well as their arguments. Most tests follow one path: fill the grid or register entries, call
 * the function, then compare cells, global headings or file bytes. Where a round trip matters, a
 * second grid loads the file, so that what is checked came from disk. Dialog tests first register
 * a handler under the dialog's class name, then call the function that opens it.
 */
#include "cashjournal/monthly_summary.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_headings.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_summary_window.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDialog>
#include <QDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

using test::LeggiFile;
using test::ScriviFile;

// Ends each line with CR LF, the last one too, so an empty string becomes a bare CR LF. The same
// bytes serve as input files and as expected content, which makes the comparisons sensitive to
// line ends and to blank lines.
QByteArray RpnCrlf(const QStringList& righe) {
  QByteArray dati;
  for (const QString& r : righe) dati += r.toLatin1() + "\r\n";
  return dati;
}

// Amount text of the sheet back to a number (thousands dots, decimal comma); blank is 0.
double RpnValore(const QString& testo) {
  QString t = testo.trimmed();
  if (t.isEmpty()) return 0.0;
  // The thousands dots must go before the comma becomes a dot, or the two could not be told apart:
  // "1.000,00" becomes "1000,00", then "1000.00", which gives 1000.
  t.remove(QLatin1Char('.'));
  t.remove(QLatin1Char(' '));
  t.remove(QChar(0x00A0));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  EXPECT_TRUE(ok) << testo.toStdString();
  return v;
}

double RpnSommaColonna(const platform::Griglia& g, int colonna) {
  double somma = 0;
  // Starts at the first data row because the heading rows above hold words, which RpnValore would
  // report as failures.
  for (int r = PrimaRigaRiepilogoPn; r < g.rowCount(); ++r) somma += RpnValore(g.Cella(colonna, r));
  return somma;
}

// Three accounts: "Cassa" (monthly cards), "Banca" (monthly cards), "Conto unico" (one single
// card). March 2024, by hand:
//   Cassa  05 E 100   12 U 40   20 E 25.50        entries 125.50, exits 40
//   Banca  03 U 300   18 E 1000                   entries 1000,   exits 300
//   Unico  07/03 E 70  (and 07/04 E 999, another month)
class RiepilogoPrimaNotaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    // Each account takes two lines, code and description. The digits at the end of the code are
    // the account number that Registra receives as 1, 2 or 3.
    ScriviFile(PercorsoConti(),
               RpnCrlf({"CS001", "Cassa", "BS002", "Banca", "SS003", "Conto unico"}));
    ScriviFile(DirPrimaNota + QStringLiteral("/CodCassa.cmv"),
               RpnCrlf({"E0001", "Incassi", "U0001", "Spese"}));
    ScriviFile(DirPrimaNota + QStringLiteral("/CodBanca.cmv"),
               RpnCrlf({"E0001", "Bonifici", "U0001", "Pagamenti"}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    SchedaUnicaOk = false;
    MeseContoAttivo = 3;
    AnnoContoAttivo = 2024;
    griglia_.reset(NuovaGrigliaRiepilogo(nullptr));
  }

  // Registers one entry in 2024. ASSERT_TRUE leaves only this helper on failure, so the calling
  // test carries on with the entry not registered.
  void Registra(int conto, int giorno, int mese, const char* codice, double importo,
                const char* annotazione) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(giorno, mese, 2024, conto, QString::fromUtf8(codice),
                                  QString::fromUtf8(annotazione), QString(), importo, false, false,
                                  false, false, uscita));
  }

  // Entries go in account by account, not by date, so the days run 05, 12, 20, 03, 18, 07. This
  // lets the import test tell the import order from the sorted order.
  void RegistraMarzo() {
    Registra(1, 5, 3, "E0001", 100, "Vendita A");
    Registra(1, 12, 3, "U0001", 40, "Cancelleria");
    Registra(1, 20, 3, "E0001", 25.5, "Vendita B");
    Registra(2, 3, 3, "U0001", 300, "Affitto");
    Registra(2, 18, 3, "E0001", 1000, "Bonifico");
    Registra(3, 7, 3, "E0001", 70, "Unico marzo");
    Registra(3, 7, 4, "E0001", 999, "Unico aprile");
  }

  // Fills day, annotation and first amount column. Cells are addressed column first, then row, and
  // an omitted amount overwrites column 3 with empty text.
  void Riga(int riga, const QString& giorno, const QString& annotazione,
            const QString& importo = QString()) {
    griglia_->ImpostaCella(1, riga, giorno);
    griglia_->ImpostaCella(2, riga, annotazione);
    griglia_->ImpostaCella(3, riga, importo);
  }

  // Created without a Qt parent, so this pointer is its sole owner.
  std::unique_ptr<platform::Griglia> griglia_;
};

TEST_F(RiepilogoPrimaNotaTest, IntestazioniInizialiDaFileEIncomplete) {
  EXPECT_TRUE(CaricaNomiPn());
  EXPECT_FALSE(NomiPnFileLetto);
  // Only six of the twelve elements are given; the others are null pointers, hence the test for
  // null before each conversion to QString.
  const char* descr[12] = {"Cassa", "", "Banca 1", "", "Banca 2", ""};
  const char* sotto[12] = {"Entrate", "Uscite", "Entrate", "Uscite", "Entrate", "Uscite"};
  const char* conti[12] = {"01", "", "02", "", "03", ""};
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(NomiPnDescr[i], QString::fromUtf8(descr[i] ? descr[i] : "")) << i;
    EXPECT_EQ(NomiPnSottoDescr[i], QString::fromUtf8(sotto[i] ? sotto[i] : "")) << i;
    EXPECT_EQ(NomiPnConti[i], QString::fromUtf8(conti[i] ? conti[i] : "")) << i;
  }
  // A file of four lines: column 1 whole, column 2's description; the rest empty.
  ScriviFile(PercorsoNomiPn(), RpnCrlf({"Cassa sede", "Incassi", "001", "Cassa sede"}));
  // The file holds three lines per heading: description, second description, accounts. A short
  // file does not fall back on the initial values: heading 3 was "Banca 1" after the first load
  // and must now be empty.
  EXPECT_TRUE(CaricaNomiPn());
  EXPECT_TRUE(NomiPnFileLetto);
  EXPECT_EQ(NomiPnDescr[0], QStringLiteral("Cassa sede"));
  EXPECT_EQ(NomiPnSottoDescr[0], QStringLiteral("Incassi"));
  EXPECT_EQ(NomiPnConti[0], QStringLiteral("001"));
  EXPECT_EQ(NomiPnDescr[1], QStringLiteral("Cassa sede"));
  EXPECT_EQ(NomiPnSottoDescr[1], QString());
  EXPECT_EQ(NomiPnDescr[2], QString());
  EXPECT_EQ(NomiPnConti[2], QString());
  // Written back: 36 lines in CR LF.
  NomiPnIniziali();
  ASSERT_TRUE(SalvaNomiPn());
  QStringList attese;
  for (std::size_t i = 0; i < 12; ++i)
    attese << QString::fromUtf8(descr[i] ? descr[i] : "")
           << QString::fromUtf8(sotto[i] ? sotto[i] : "")
           << QString::fromUtf8(conti[i] ? conti[i] : "");
  EXPECT_EQ(LeggiFile(PercorsoNomiPn()), RpnCrlf(attese));
}

TEST_F(RiepilogoPrimaNotaTest, MeseSenzaFoglioPrendeLeIntestazioniComuni) {
  NomiPnIniziali();
  NomiPnDescr[0] = QStringLiteral("Cassa negozio");
  ASSERT_TRUE(SalvaNomiPn());
  AzzeraStatoNomiPn();
  // A leftover cell: loading a month that has no sheet returns false, yet it must still empty the
  // grid.
  griglia_->ImpostaCella(2, 5, QStringLiteral("resto"));
  EXPECT_FALSE(CaricaRiepilogo(*griglia_, 3, 2024));
  ImpostaTitoliRiepilogo(*griglia_);
  EXPECT_EQ(griglia_->Cella(3, 0), QStringLiteral("Cassa negozio"));
  EXPECT_EQ(griglia_->Cella(4, 1), QStringLiteral("Uscite"));
  EXPECT_EQ(griglia_->Cella(1, 0), QStringLiteral("gg"));
  // Two heading rows come before the data, so row r shows number r - 1: row 2 shows 1 and row 901
  // shows 900.
  EXPECT_EQ(griglia_->Cella(0, 2), QStringLiteral("1"));
  EXPECT_EQ(griglia_->Cella(0, 901), QStringLiteral("900"));
  EXPECT_EQ(griglia_->Cella(2, 5), QString());
  // With no data the last used row is 1, the row just above the first data row.
  EXPECT_EQ(UltimaRigaRiepilogo(*griglia_), 1);
  EXPECT_EQ(CaptionRiepilogo(3, 2024), QStringLiteral("Riepilogo Prima Nota di Marzo 2024"));
}

TEST_F(RiepilogoPrimaNotaTest, ScritturaOrdinaScartaERilegge) {
  CaricaRiepilogo(*griglia_, 3, 2024);
  Riga(2, QStringLiteral("12"), QStringLiteral("primo del 12"), QStringLiteral("1,00"));
  Riga(3, QStringLiteral("05"), QStringLiteral("del 5"));
  Riga(4, QString(), QString(), QStringLiteral("9,00"));  // neither day nor annotation: dropped
  Riga(5, QStringLiteral("12"), QStringLiteral("secondo del 12"));
  // "3" has to sort before "05", which a comparison as text would reverse. The file keeps the day
  // as typed, without a leading zero, while the blanks around the annotation are trimmed.
  Riga(6, QStringLiteral("3"), QStringLiteral("  del 3  "));
  // Column 14 is the last one, so this value shows that a row is written to its full width, with
  // empty cells in between.
  griglia_->ImpostaCella(14, 6, QStringLiteral("7,00"));
  ASSERT_TRUE(SalvaRiepilogo(*griglia_, 3, 2024));

  // Expected layout: one signature line, 12 headings of three lines, 50 lines holding a single
  // space, the number of cells per row, then the cells row by row, one per line.
  QStringList attese{QStringLiteral("File di prima nota per conto io vers 1")};
  attese << "Cassa"
         << "Entrate"
         << "01"
         << ""
         << "Uscite"
         << ""
         << "Banca 1"
         << "Entrate"
         << "02"
         << ""
         << "Uscite"
         << ""
         << "Banca 2"
         << "Entrate"
         << "03"
         << ""
         << "Uscite"
         << "";
  for (int i = 6; i < 12; ++i)
    attese << ""
           << ""
           << "";
  for (int i = 0; i < 50; ++i) attese << " ";
  attese << "14";
  // Pads a row to 14 cells, since empty cells still take a line of their own in the file.
  const auto riga = [&attese](QStringList celle) {
    while (celle.size() < 14) celle << QString();
    attese += celle;
  };
  // Sorted by day; the two rows of the 12th keep their order; the blank row is gone.
  riga({"3", "del 3", "", "", "", "", "", "", "", "", "", "", "", "7,00"});
  riga({"05", "del 5"});
  riga({"12", "primo del 12", "1,00"});
  riga({"12", "secondo del 12"});
  EXPECT_EQ(LeggiFile(PercorsoPrimaNotaMese(3, 2024)), RpnCrlf(attese));
  EXPECT_TRUE(QFile::exists(DirPrimaNota + QStringLiteral("/PrNota03.24")));

  // A new grid and reset headings keep values left in memory from passing for values read from the
  // file.
  auto altra = std::unique_ptr<platform::Griglia>(NuovaGrigliaRiepilogo(nullptr));
  AzzeraStatoNomiPn();
  ASSERT_TRUE(CaricaRiepilogo(*altra, 3, 2024));
  EXPECT_EQ(NomiPnDescr[2], QStringLiteral("Banca 1"));
  EXPECT_EQ(altra->Cella(1, 2), QStringLiteral("3"));
  EXPECT_EQ(altra->Cella(14, 2), QStringLiteral("7,00"));
  EXPECT_EQ(altra->Cella(2, 4), QStringLiteral("primo del 12"));
  EXPECT_EQ(altra->Cella(2, 5), QStringLiteral("secondo del 12"));
  // Four rows survive out of the five entered, filling rows 2 to 5.
  EXPECT_EQ(UltimaRigaRiepilogo(*altra), 5);
}

TEST_F(RiepilogoPrimaNotaTest, FileErratiSegnalati) {
  // A wrong first line stops the load before the headings are taken, so "Cassa" on the second line
  // must not reach them.
  ScriviFile(PercorsoPrimaNotaMese(3, 2024), RpnCrlf({"Altro file", "Cassa"}));
  EXPECT_FALSE(CaricaRiepilogo(*griglia_, 3, 2024));
  EXPECT_TRUE(porta().testiMostrati().join('|').contains("File di Prima Nota non corretto"));
  EXPECT_EQ(NomiPnDescr[0], QString());

  QStringList righe{QStringLiteral("File di prima nota per conto io vers 1")};
  for (int i = 0; i < 36; ++i) righe << QStringLiteral("T%1").arg(i);
  for (int i = 0; i < 50; ++i) righe << " ";
  // The cell count sits at index 1 + 36 + 50 = 87, which the last case overwrites. A count of 20,
  // above the sheet's 14 columns, is refused, while 2 is accepted.
  righe << "20"
        << "05"
        << "riga";
  ScriviFile(PercorsoPrimaNotaMese(3, 2024), RpnCrlf(righe));
  // Clears the messages of the first case, so the next check sees only those of the second load.
  porta().messaggi.clear();
  EXPECT_FALSE(CaricaRiepilogo(*griglia_, 3, 2024));
  EXPECT_TRUE(porta().testiMostrati().join('|').contains("Versione errata"));
  EXPECT_EQ(NomiPnDescr[0], QStringLiteral("T0"));
  EXPECT_EQ(NomiPnConti[11], QStringLiteral("T35"));
  EXPECT_EQ(griglia_->Cella(1, 2), QString());

  // Two cells a row, as an older sheet may hold: the rest of the row stays empty.
  righe[87] = "2";
  righe << "07"
        << "riga due";
  ScriviFile(PercorsoPrimaNotaMese(3, 2024), RpnCrlf(righe));
  EXPECT_TRUE(CaricaRiepilogo(*griglia_, 3, 2024));
  EXPECT_EQ(griglia_->Cella(1, 2), QStringLiteral("05"));
  EXPECT_EQ(griglia_->Cella(2, 2), QStringLiteral("riga"));
  EXPECT_EQ(griglia_->Cella(1, 3), QStringLiteral("07"));
  EXPECT_EQ(griglia_->Cella(2, 3), QStringLiteral("riga due"));
  EXPECT_EQ(griglia_->Cella(3, 2), QString());
}

TEST_F(RiepilogoPrimaNotaTest, ImportaEntrateEUsciteDeiContiDelleIntestazioni) {
  RegistraMarzo();
  CaricaRiepilogo(*griglia_, 3, 2024);  // initial headings: "01", "02", "03"
  // Heading i puts entries in column 3 + i and exits in the next one, so index 4 uses columns 7
  // and 8. The accounts may be written as "01" or "003".
  NomiPnConti[4] = QStringLiteral("003");
  Riga(2, QStringLiteral("01"), QStringLiteral("a mano"), QStringLiteral("10,00"));
  const QString attivo = NumContoAttivo;
  ASSERT_TRUE(ImportaContiRiepilogo(*griglia_, 3, 2024));
  // The import reads three accounts, one of them with a single card, and must leave the globals of
  // the active account as they were.
  EXPECT_EQ(NumContoAttivo, attivo);
  EXPECT_EQ(DesContoAttivo, QStringLiteral("Cassa"));
  EXPECT_FALSE(SchedaUnicaOk);
  // The row typed by hand stays first; 3 + 2 + 1 entries follow it.
  EXPECT_EQ(UltimaRigaRiepilogo(*griglia_), 8);
  // The 10 typed by hand adds to the imported 125.50, as both lie in column 3.
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*griglia_, 3), 10 + 125.5);
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*griglia_, 4), 40);
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*griglia_, 5), 1000);
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*griglia_, 6), 300);
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*griglia_, 7), 70);  // only March of the single card
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*griglia_, 8), 0);
  EXPECT_EQ(griglia_->Cella(1, 3), QStringLiteral("05"));
  EXPECT_EQ(griglia_->Cella(1, 4), QStringLiteral("12"));
  EXPECT_EQ(griglia_->Cella(4, 4), QStringLiteral("40,00"));
  EXPECT_EQ(griglia_->Cella(3, 4), QString());
  // Written, the rows come sorted by day.
  ASSERT_TRUE(SalvaRiepilogo(*griglia_, 3, 2024));
  // Saving reorders the grid itself and not just the file: the cells are checked here without a
  // reload.
  const char* giorni[] = {"01", "03", "05", "07", "12", "18", "20"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(griglia_->Cella(1, 2 + i), QString::fromLatin1(giorni[i])) << i;
}

TEST_F(RiepilogoPrimaNotaTest, UltimaIntestazioneNonHaColonnaUscite) {
  RegistraMarzo();
  CaricaRiepilogo(*griglia_, 3, 2024);
  // Clears the other accounts so that only heading 12 imports. Its entries go to column 14, and a
  // column 15 for the exits does not exist.
  for (auto& c : NomiPnConti) c.clear();
  NomiPnConti[11] = QStringLiteral("1");
  ASSERT_TRUE(ImportaContiRiepilogo(*griglia_, 3, 2024));
  EXPECT_EQ(UltimaRigaRiepilogo(*griglia_), 4);  // the exit's row keeps day and annotation
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*griglia_, 14), 125.5);
  EXPECT_EQ(griglia_->Cella(2, 3), QStringLiteral("Cancelleria"));
}

TEST_F(RiepilogoPrimaNotaTest, ImportaOltreLaTabellaSiFerma) {
  RegistraMarzo();
  CaricaRiepilogo(*griglia_, 3, 2024);
  // An annotation alone makes a row count as used. Filling rows 2 to 899 leaves 900 and 901 free,
  // while the first account has three entries.
  for (int r = 2; r <= 899; ++r) griglia_->ImpostaCella(2, r, QStringLiteral("x"));
  EXPECT_FALSE(ImportaContiRiepilogo(*griglia_, 3, 2024));
  EXPECT_TRUE(
      porta().testiMostrati().join('|').contains(QStringLiteral("Superata capacità tabella")));
  // The entries of the 5th and 12th fit and stay in the grid; the one of the 20th does not, which
  // gives the message and the false result. The active account is unchanged on this path too.
  EXPECT_EQ(griglia_->Cella(1, 900), QStringLiteral("05"));
  EXPECT_EQ(griglia_->Cella(1, 901), QStringLiteral("12"));
  EXPECT_EQ(NumContoAttivo, QStringLiteral("001"));
}

// Needs no files or grid, so it uses plain TEST. The suite name differs from the fixture's because
// GoogleTest does not allow TEST and TEST_F in one suite.
TEST(RiepilogoPrimaNotaRegole, ContiDelleIntestazioniEGiorni) {
  EXPECT_EQ(ContiIntestazioneRiepilogo(QStringLiteral("01")), QStringList{"001"});
  EXPECT_EQ(ContiIntestazioneRiepilogo(QStringLiteral(" 001 ")), QStringList{"001"});
  EXPECT_EQ(ContiIntestazioneRiepilogo(QStringLiteral("2, 005;7")),
            (QStringList{"002", "005", "007"}));
  // Words, 0 and 1000 are dropped without an error; accepted numbers are padded to three digits.
  EXPECT_EQ(ContiIntestazioneRiepilogo(QStringLiteral("abc 0 1000")), QStringList{});
  GiornoLavoro = 9;
  struct Caso {
    const char* testo;
    const char* atteso;
    bool errore;
  };
  // Valid days are padded to two digits. "45" and "x" raise the error flag and keep their text,
  // "0" and "-3" become the work day, here 9, with no error, and an empty day stays empty.
  const Caso casi[] = {{"5", "05", false}, {"31", "31", false}, {"45", "45", true},
                       {"x", "x", true},   {"0", "09", false},  {"-3", "09", false},
                       {"", "", false}};
  for (const Caso& c : casi) {
    bool errore = false;
    EXPECT_EQ(ControllaGiornoRiepilogo(QString::fromLatin1(c.testo), errore),
              QString::fromLatin1(c.atteso))
        << c.testo;
    EXPECT_EQ(errore, c.errore) << c.testo;
  }
}

TEST_F(RiepilogoPrimaNotaTest, FinestraSiApreImportaESalva) {
  RegistraMarzo();
  // Set inside the handler and checked after the call; without it, a window that never opened
  // would skip the checks in the handler unnoticed.
  bool vista = false;
  // The answer is queued before the window opens because the import button asks for confirmation.
  porta().Rispondi(1);  // "Confermi importazione dati"
  porta().gestori["TFormPrNota"] = [&vista](QDialog& f) {
    vista = true;
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Riepilogo Prima Nota di Marzo 2024")));
    auto& finestra = static_cast<TFormPrNota&>(f);
    EXPECT_EQ(finestra.StringGrid1->Cella(3, 0), QStringLiteral("Cassa"));
    test::Clicca(f, QStringLiteral("ToolButton13"));
    // Straight after the import the first row is the 5th, from the first account. The file saved
    // by ToolButton10 is sorted, so the reloaded sheet starts with the 3rd.
    EXPECT_EQ(finestra.StringGrid1->Cella(1, 2), QStringLiteral("05"));
    test::Clicca(f, QStringLiteral("ToolButton10"));
  };
  ApriRiepilogoPrimaNota();
  EXPECT_TRUE(vista);
  auto g = std::unique_ptr<platform::Griglia>(NuovaGrigliaRiepilogo(nullptr));
  ASSERT_TRUE(CaricaRiepilogo(*g, 3, 2024));
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*g, 3), 125.5);
  EXPECT_DOUBLE_EQ(RpnSommaColonna(*g, 6), 300);
  EXPECT_EQ(g->Cella(1, 2), QStringLiteral("03"));
}

TEST_F(RiepilogoPrimaNotaTest, AnnullaNonScrive) {
  porta().gestori["TFormPrNota"] = [](QDialog& f) {
    auto& finestra = static_cast<TFormPrNota&>(f);
    // Makes a change, so that leaving through ToolButton11 has something to discard; the month's
    // file must not be created.
    finestra.StringGrid1->ImpostaCella(2, 2, QStringLiteral("prova"));
    test::Clicca(f, QStringLiteral("ToolButton11"));
  };
  ApriRiepilogoPrimaNota();
  EXPECT_FALSE(QFile::exists(PercorsoPrimaNotaMese(3, 2024)));
}

TEST_F(RiepilogoPrimaNotaTest, PersonalizzaSalvaSuDefaultPoiAnnulla) {
  NomiPnIniziali();
  porta().gestori["TFormPnPers"] = [](QDialog& f) {
    auto* g = f.findChild<platform::Griglia*>(QStringLiteral("StringGrid1"));
    // Inside the lambda a failed ASSERT returns from the handler only, not from the test.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Cassa"));
    EXPECT_EQ(g->Cella(0, 12), QStringLiteral("12"));
    g->ImpostaCella(1, 1, QStringLiteral("  Cassa centrale  "));
    // BitBtn4 writes the grid to the common headings file while the dialog stays open; BitBtn2
    // then cancels. The headings in memory therefore keep "Cassa", and the next load finds the
    // trimmed "Cassa centrale" on disk.
    test::Clicca(f, QStringLiteral("BitBtn4"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(PersonalizzaNomiPn());
  EXPECT_EQ(NomiPnDescr[0], QStringLiteral("Cassa"));
  ASSERT_TRUE(CaricaNomiPn());
  EXPECT_EQ(NomiPnDescr[0], QStringLiteral("Cassa centrale"));

  porta().gestori["TFormPnPers"] = [](QDialog& f) {
    auto* g = f.findChild<platform::Griglia*>(QStringLiteral("StringGrid1"));
    // Brings the initial headings back into the dialog's grid, although memory holds "Cassa
    // centrale" at this point.
    test::Clicca(f, QStringLiteral("Button_iniz"));
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Cassa"));
    // Row n of this grid is heading n - 1 and column 3 holds the accounts, so the value lands in
    // NomiPnConti[1], trimmed.
    g->ImpostaCella(3, 2, QStringLiteral(" 004 "));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  // Memory is checked before the reload below, which replaces these accepted headings with those
  // of the file.
  EXPECT_TRUE(PersonalizzaNomiPn());
  EXPECT_EQ(NomiPnDescr[0], QStringLiteral("Cassa"));
  EXPECT_EQ(NomiPnConti[1], QStringLiteral("004"));
  ASSERT_TRUE(CaricaNomiPn());  // "OK" wrote nothing
  EXPECT_EQ(NomiPnDescr[0], QStringLiteral("Cassa centrale"));
}

TEST_F(RiepilogoPrimaNotaTest, ComandiDiRigaEControlloDelGiorno) {
  GiornoLavoro = 9;
  porta().gestori["TFormPrNota"] = [this](QDialog& f) {
    auto& finestra = static_cast<TFormPrNota&>(f);
    platform::Griglia& g = *finestra.StringGrid1;
    g.ImpostaCella(1, 2, QStringLiteral("45"));
    finestra.ConvalidaCella(1, 2);
    // A wrong day is reported but left in the cell for the user to correct.
    EXPECT_EQ(g.Cella(1, 2), QStringLiteral("45"));
    EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("Giorno errato")));
    g.ImpostaCella(1, 2, QStringLiteral("0"));
    finestra.ConvalidaCella(1, 2);
    EXPECT_EQ(g.Cella(1, 2), QStringLiteral("09"));
    g.ImpostaCella(2, 2, QStringLiteral("prima"));
    g.ImpostaCella(1, 3, QStringLiteral("10"));
    g.ImpostaCella(2, 3, QStringLiteral("seconda"));
    // setCurrentCell takes the row first, the opposite of Cella; the two equal numbers here hide
    // it, but the later call with 3, 2 selects row 3.
    g.setCurrentCell(2, 2);
    finestra.DuplicaRiga();
    // The copy goes into row 3 with its day, and "seconda" moves down to row 4. The row numbers in
    // column 0 stay in sequence.
    EXPECT_EQ(g.Cella(2, 3), QStringLiteral("prima"));
    EXPECT_EQ(g.Cella(1, 3), QStringLiteral("09"));
    EXPECT_EQ(g.Cella(2, 4), QStringLiteral("seconda"));
    EXPECT_EQ(g.Cella(0, 4), QStringLiteral("3"));
    g.setCurrentCell(3, 2);
    finestra.CancellaRiga();
    // Deleting blanks the row without closing the gap, and its number stays. "seconda" is still in
    // row 4 until the save drops the blank row, so after the reload it is in row 3.
    EXPECT_EQ(g.Cella(2, 3), QString());
    EXPECT_EQ(g.Cella(0, 3), QStringLiteral("2"));
    test::Clicca(f, QStringLiteral("ToolButton10"));
  };
  ApriRiepilogoPrimaNota();
  auto g = std::unique_ptr<platform::Griglia>(NuovaGrigliaRiepilogo(nullptr));
  ASSERT_TRUE(CaricaRiepilogo(*g, 3, 2024));
  EXPECT_EQ(g->Cella(2, 2), QStringLiteral("prima"));
  EXPECT_EQ(g->Cella(2, 3), QStringLiteral("seconda"));
  EXPECT_EQ(UltimaRigaRiepilogo(*g), 3);
}

}  // namespace
}  // namespace qo
