/*
 * Checks the bulk operations on cash-journal registrations over a period: deletion, code
 * replacement, amount conversion and the count of the codes in use, first called directly and then
 * through their window. Each fixture test posts its own rows, runs an operation and compares the
 * returned count with what is reloaded from the month files and the balances. The reloads go
 * through global lists and totals, so a loader has to run before its results are read.
 */
#include "cashjournal/quick_change.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/posting.h"
#include "cashjournal/quick_change_window.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "journal_test_paths.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Crlf;
using test::InPrimaNota;
using test::ScriviFile;

struct Mov {
  int giorno;
  QString codice;
  double importo;
};

class ModificaRapidaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirPrimaNota);
    QDir().mkpath(DirArchivi);
    // The file alternates an account's code with its description, one per line.
    ScriviFile(PercorsoConti(), Crlf({"CS001", "Cassa", "BS002", "Banca"}));
    NumContoAttivo = QStringLiteral("001");
    DesContoAttivo = QStringLiteral("Cassa");
    TipContoAttivo = QLatin1Char('C');
    // The window test relies on this working date: the period it finds at first opening ends on 30
    // June 2024.
    AnnoLavoro = 2024;
    MeseLavoro = 6;
    GiornoLavoro = 30;
  }

  // A failed assertion here leaves only this helper, and the calling test goes on. The description
  // is built from day and month, "Mov 5/2" for 5 February, and the code search test looks for it.
  void Registra(int giorno, int mese, const char* codice, double importo) {
    QString uscita;
    ASSERT_TRUE(RegistraPrimaNota(giorno, mese, 2024, 1, QString::fromUtf8(codice),
                                  QStringLiteral("Mov %1/%2").arg(giorno).arg(mese), QString(),
                                  importo, false, false, false, false, uscita));
  }

  // The entries of a month's card of account 1 as (day, code, amount).
  std::vector<std::tuple<int, QString, double>> Scheda(int mese) {
    // Month 3 reads M0300001.24: the month padded to two digits, then the account and the year.
    // The loader fills the global ListaMovScheda, which is copied and then emptied so that no rows
    // stay behind for the next reader.
    std::vector<std::tuple<int, QString, double>> righe;
    const int letti = CaricaScheda(
        InPrimaNota(QStringLiteral("M") + QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0')) +
                    QStringLiteral("00001.24")),
        true);
    // A function that returns a value cannot use ASSERT, so a negative result is recorded and the
    // copy still runs.
    EXPECT_GE(letti, 0);
    for (const RecMovPn& m : ListaMovScheda) righe.emplace_back(m.Giorno, m.Codice, m.Importo);
    SvuotaMovScheda();
    return righe;
  }
};

using Righe = std::vector<std::tuple<int, QString, double>>;

// The deletion of 15 March to 10 May: rows of 15-31 March, all of April and 1-10 May go; the
// balances of March, April and May are the sums of what is left (by hand: March 100 in,
// 0 out; April nothing; May 40 in, -7 out).
TEST_F(ModificaRapidaTest, LaCancellazioneTogliePeriodoERiscriveISaldi) {
  Registra(14, 3, "E0001", 100);
  Registra(15, 3, "E0001", 50);
  Registra(31, 3, "U0001", -20);
  Registra(1, 4, "E0001", 10);
  Registra(10, 5, "U0001", -3);
  Registra(11, 5, "E0002", 40);
  Registra(20, 5, "U0002", -7);
  Registra(1, 6, "E0001", 5);
  ModificaRapidaRegistrazioni m;
  m.opzione = OpzioneModificaRapida::Cancella;
  // Both ends of the period are included: 15 March, 31 March, 1 April and 10 May make the 4.
  EXPECT_EQ(ModificaRegistrazioniPeriodo(15, 3, 2024, 10, 5, 2024, m), 4);
  EXPECT_EQ(Scheda(3), (Righe{{14, "E0001", 100}}));
  // April loses its only row, and its month file goes with it.
  EXPECT_FALSE(QFile::exists(InPrimaNota(QStringLiteral("M0400001.24"))));
  EXPECT_EQ(Scheda(5), (Righe{{11, "E0002", 40}, {20, "U0002", -7}}));
  EXPECT_EQ(Scheda(6), (Righe{{1, "E0001", 5}}));
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2024));
  // The totals are indexed by month minus one, so 2 is March and 5 is June. Outgoings keep their
  // negative sign.
  EXPECT_EQ(TotEntrate[2], 100);
  EXPECT_EQ(TotUscite[2], 0);
  EXPECT_EQ(TotEntrate[3], 0);
  EXPECT_EQ(TotEntrate[4], 40);
  EXPECT_EQ(TotUscite[4], -7);
  EXPECT_EQ(TotEntrate[5], 5);
}

// A table E0001 -> E0002, E0002 -> E0003 turns E0001 into E0003 counting 2; the code change
// with "from" equal to "to" counts the rows; the conversion multiplies by 1936.27.
TEST_F(ModificaRapidaTest, TabellaCambioEConversione) {
  Registra(5, 2, "E0001", 10);
  Registra(6, 2, "U0001", -1);
  ModificaRapidaRegistrazioni t;
  t.opzione = OpzioneModificaRapida::Tabella;
  // The rows apply in order to the same registration, and each replacement counts, hence 2 for one
  // changed row. "E0003xx" is stored as E0003, and the row with an empty source code leaves U0001
  // alone.
  t.tabella = {{"E0001", "E0002"}, {"E0002", "E0003xx"}, {"", "E0009"}};
  EXPECT_EQ(ModificaRegistrazioniPeriodo(1, 2, 2024, 29, 2, 2024, t), 2);
  EXPECT_EQ(Scheda(2), (Righe{{5, "E0003", 10}, {6, "U0001", -1}}));

  ModificaRapidaRegistrazioni u;
  u.da = u.a = QStringLiteral("U0001");
  EXPECT_EQ(ModificaRegistrazioniPeriodo(1, 2, 2024, 29, 2, 2024, u), 1);

  ModificaRapidaRegistrazioni c;
  c.opzione = OpzioneModificaRapida::Converti;
  // The period is the single day 6 February, so -1 becomes -1936.27 while the 10 of 5 February
  // stays.
  EXPECT_EQ(ModificaRegistrazioniPeriodo(6, 2, 2024, 6, 2, 2024, c), 1);
  EXPECT_EQ(Scheda(2), (Righe{{5, "E0003", 10}, {6, "U0001", -1936.27}}));
  ASSERT_TRUE(CaricaSaldiConto(QStringLiteral("001"), 2024));
  EXPECT_EQ(TotUscite[1], -1936.27);
  EXPECT_EQ(TotEntrate[1], 10);
}

// The codes used: a second run over the same period doubles every count and finds nothing new;
// the table file keeps them.
TEST_F(ModificaRapidaTest, RicercaCodiciUtilizzatiContaEAggiunge) {
  Registra(5, 2, "E0001", 10);
  Registra(6, 2, "E0001", 11);
  Registra(7, 3, "U0004", -2);
  QList<RigaTabellaCodici> tabella;
  int nuovi = 0;
  // The result counts registrations, 3, while nuovi counts codes added to the table, 2.
  EXPECT_EQ(RicercaCodiciUtilizzati(1, 1, 2024, 31, 12, 2024, false, tabella, nuovi), 3);
  EXPECT_EQ(nuovi, 2);
  ASSERT_EQ(tabella.size(), 2);
  // The description is that of the first registration found with the code, 5 February and not 6
  // February.
  EXPECT_EQ(tabella.at(0), (QStringList{"E0001", "", "2", "Mov 5/2", ""}));
  EXPECT_EQ(tabella.at(1), (QStringList{"U0004", "", "1", "Mov 7/3", ""}));
  // The same table is passed again, so its counts add up (2 + 2 = 4), whereas nuovi starts afresh
  // and drops from 2 to 0.
  EXPECT_EQ(RicercaCodiciUtilizzati(1, 1, 2024, 31, 12, 2024, false, tabella, nuovi), 3);
  EXPECT_EQ(nuovi, 0);
  EXPECT_EQ(tabella.at(0).at(2), QStringLiteral("4"));
  EXPECT_EQ(tabella.at(1).at(2), QStringLiteral("2"));
  ASSERT_TRUE(SalvaTabellaModDaa(tabella));
  EXPECT_EQ(CaricaTabellaModDaa(), tabella);
}

// The participle is formed from the operation's name and agrees in number: "Modificata" for one,
// "Cancellate" for twelve. Zero has a sentence of its own.
TEST(TestoRisultatoModifica, ContaLeRegistrazioni) {
  EXPECT_EQ(TestoRisultatoModifica(QStringLiteral("Modifica"), 0),
            QStringLiteral("Nessuna registrazione trovata"));
  EXPECT_EQ(TestoRisultatoModifica(QStringLiteral("Modifica"), 1),
            QStringLiteral("Modificata 1 reg."));
  EXPECT_EQ(TestoRisultatoModifica(QStringLiteral("Cancella"), 12),
            QStringLiteral("Cancellate 12 reg."));
}

// The window opened from the code table with E0005: a deletion hands E0005 back; the change
// from E0005 to E0007 hands back E0007 even with no registration; a period ending before it
// starts touches nothing.
TEST_F(ModificaRapidaTest, LaFinestraRestituisceIlCodiceNuovo) {
  Registra(5, 2, "E0005", 10);
  // The handler works the dialog while ApriModificaRapida is running, so it must be registered
  // before that call.
  porta().gestori[QStringLiteral("TFormpModDaa")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpModDaa&>(f);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("E0005"));
    EXPECT_EQ(w.DateTimePicker1->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w.DateTimePicker2->date(), QDate(2024, 6, 30));
    // Starting from 1 March leaves the 5 February row outside, so the deletion finds nothing and
    // the row survives.
    w.DateTimePicker1->setDate(QDate(2024, 3, 1));
    w.RadioButton3->setChecked(true);
    EXPECT_EQ(w.BitBtn1->text(), QStringLiteral("Cancella"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("Nessuna registrazione trovata"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_EQ(ApriModificaRapida(QStringLiteral("E0005"), true, 1), QStringLiteral("E0005"));
  EXPECT_EQ(Scheda(2).size(), 1u);

  porta().gestori[QStringLiteral("TFormpModDaa")] = [&](QDialog& f) {
    auto& w = static_cast<TFormpModDaa&>(f);
    // The start date set in the previous opening is proposed again.
    EXPECT_EQ(w.DateTimePicker1->date(), QDate(2024, 3, 1));
    w.DateTimePicker2->setDate(QDate(2024, 2, 1));
    // The short form "e7" is completed to E0007, the code handed back on closing.
    w.Edit2->setText(QStringLiteral("e7"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
    // With the end after the start the change runs, but 1 March to 1 April holds no registration.
    w.DateTimePicker2->setDate(QDate(2024, 4, 1));
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("Nessuna registrazione trovata"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_EQ(ApriModificaRapida(QStringLiteral("E0005"), true, 0), QStringLiteral("E0007"));
  EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("Intervallo errato")))
      << porta().testiMostrati().join('|').toStdString();
  EXPECT_EQ(Scheda(2), (Righe{{5, "E0005", 10}}));
}

}  // namespace
}  // namespace qo
