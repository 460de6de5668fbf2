/*
 * Checks due-date handling from single rules up to the finished dialog: moving a date by a year,
 * turning text rows into records, totalling by paid state, then showing, editing and saving a
 * book. The fixture saves three entries and reloads them into the global ElencoScadenze, which the
 * window works on. Window tests register a handler under the form's class name before calling
 * MostraScadenze; the handler plays the user, and the call's answer tells how the window was
 * closed. Saved results are checked by reloading the book or comparing the file's bytes, not by
 * trusting the widgets.
 */
#include "receivables/due_date_window.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "receivables/due_date_files.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {

using scadenzario::RigaScadenza;
namespace {

RecGSCA Scadenza(int g, int m, int a, const char* annotz, double importo, bool pagata = false) {
  RecGSCA s;
  s.SG = uint16_t(g);
  s.SM = uint16_t(m);
  s.SA = uint16_t(a);
  // The day number is derived from the same three values as SG, SM and SA, so both forms of the
  // date agree.
  s.Rd = CodificaData31(g, m, a);
  s.Annotz = QString::fromUtf8(annotz);
  s.IMPORTO = importo;
  s.Pagato = pagata ? QLatin1Char('P') : QLatin1Char(' ');
  return s;
}

TEST(AnnoSuccessivoScadenza, Il29FebbraioDiventa28) {
  // The day is judged against the target year: 29/02/2027 is no real date, yet it gives 29/02/2028
  // because 2028 is a leap year, while 29/02/2024 falls back to 28/02/2025.
  const struct {
    int g, m, a, attG, attA;
  } casi[] = {{29, 2, 2024, 28, 2025},
              {28, 2, 2024, 28, 2025},
              {29, 2, 2027, 29, 2028},
              {31, 12, 2024, 31, 2025}};
  for (const auto& c : casi) {
    // Copies are needed because the function changes its arguments in place, and c.m must stay
    // untouched for the comparison.
    int g = c.g, m = c.m, a = c.a;
    AnnoSuccessivoScadenza(g, m, a);
    EXPECT_EQ(g, c.attG);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(a, c.attA);
  }
}

// Rows into due dates: an empty or unreadable date is refused (it used to become the working
// date); a row with no description is dropped; "p" is paid.
TEST(ScadenzeDaRighe, RifiutaLeDateVuoteOErrate) {
  // Stays -1 when the rows are accepted; otherwise it receives the zero-based index of the refused
  // row.
  int errata = -1;
  bool numero = false;
  // The second row has an amount but neither date nor description. It is dropped, not refused for
  // its empty date, so the missing description takes precedence.
  const QList<RigaScadenza> buone = {{"15/03/2024", "Fatt. 12", "100,00", "saldo", "p", "", ""},
                                     {"", "", "5", "", "", "", ""}};
  const QList<RecGSCA> s = ScadenzeDaRighe(buone, errata, numero);
  EXPECT_EQ(errata, -1);
  ASSERT_EQ(s.size(), 1);
  EXPECT_EQ(s.at(0).SG, 15);
  EXPECT_EQ(s.at(0).IMPORTO, 100.0);
  EXPECT_EQ(s.at(0).TIPOSC, QStringLiteral("SALDO"));
  EXPECT_EQ(s.at(0).Pagato, QLatin1Char('P'));
  // 31/02/2024 has the right form but is not on the calendar, so checking the format alone would
  // not be enough.
  for (const char* data : {"", "31/02/2024", "abc"}) {
    SCOPED_TRACE(data);
    QList<RigaScadenza> righe = buone;
    // The bad row goes first, hence index 0. The valid row after it yields nothing either: one bad
    // date empties the whole result.
    righe.prepend({QString::fromUtf8(data), "Rata", "1", "", "", "", ""});
    EXPECT_TRUE(ScadenzeDaRighe(righe, errata, numero).isEmpty());
    EXPECT_EQ(errata, 0);
  }
}

TEST(CalcolaTotaliScadenze, ContaPagateENonPagate) {
  const QList<RigaScadenza> righe = {{"1/1/2024", "a", "10,00", "", "P", "", ""},
                                     {"2/1/2024", "b", "5,00", "", "", "", ""},
                                     {"3/1/2024", "c", "", "", "P", "", ""}};
  // Row c is marked paid but has no amount, so it is not counted: one paid row of 10,00 and one
  // unpaid of 5,00.
  const TotaliScadenze t = CalcolaTotaliScadenze(righe, 3);
  EXPECT_EQ(t.pagate, 1);
  EXPECT_EQ(t.nonPagate, 1);
  EXPECT_EQ(t.importoPagate, 10.0);
  EXPECT_EQ(t.importoNonPagate, 5.0);
}

class FinestraScadenzeTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    ConversioneDescrizioni = 1;
    AnnoLavoro = 2024;
    MeseLavoro = 3;
    GiornoLavoro = 10;
    ImpostaScadenzario(1);
    ElencoScadenze = {Scadenza(5, 3, 2024, "Fatt. 1 Rossi", 100, true),
                      Scadenza(29, 2, 2024, "Canone", 50), Scadenza(20, 4, 2024, "Nascosta", 7)};
    ElencoScadenze[2].Nascondi3 = true;
    ASSERT_TRUE(SalvaScadenze());
    ASSERT_TRUE(CaricaScadenze());
    // The flag is set again after the reload by description, not by index, so it does not depend
    // on the order in which the entries come back.
    for (RecGSCA& s : ElencoScadenze) s.Nascondi3 = s.Annotz == QStringLiteral("Nascosta");
  }
};

// The window as a person uses it: the shown rows and totals, "+1 anno" on 29/02/2024 giving
// 28/02/2025, a row marked paid; "Salva" writes the book with the hidden entry kept.
TEST_F(FinestraScadenzeTest, MostraModificaESalvaConLeNascoste) {
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    auto& w = static_cast<TFormScaden&>(f);
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("29/02/2024"));
    EXPECT_TRUE(w.JvSg->Cella(0, 1).endsWith(QStringLiteral(" <")));
    // Only "Canone" is unpaid and shown. If the hidden entry were counted, these would read 2 and
    // 57,00.
    EXPECT_EQ(w.Label_nPag->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Label9->text(), QStringLiteral("50,00"));
    // setCurrentCell takes the row first, Cella the column first. This selects row 1, on which
    // both buttons then act.
    w.JvSg->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("SpeedButton1"));
    EXPECT_EQ(w.JvSg->Cella(1, 1), QStringLiteral("28/02/2025"));
    test::Clicca(f, QStringLiteral("Button_Pag"));
    EXPECT_EQ(w.JvSg->Cella(6, 1), QStringLiteral("10/03/2024"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_TRUE(MostraScadenze(true, false, QString()));
  // Reloading replaces the list in memory, so the checks see what was written. "Canone" was the
  // earliest entry and is now last, because its date moved to 28/02/2025.
  ASSERT_TRUE(CaricaScadenze());
  ASSERT_EQ(ElencoScadenze.size(), 3);
  EXPECT_EQ(ElencoScadenze.at(0).Annotz, QStringLiteral("Fatt. 1 Rossi"));
  EXPECT_EQ(ElencoScadenze.at(1).Annotz, QStringLiteral("Nascosta"));
  EXPECT_EQ(ElencoScadenze.at(2).Annotz, QStringLiteral("Canone"));
  EXPECT_EQ(ElencoScadenze.at(2).SG, 28);
  EXPECT_EQ(ElencoScadenze.at(2).SA, 2025);
  EXPECT_EQ(ElencoScadenze.at(2).Pagato, QLatin1Char('P'));
}

// An emptied date keeps the window open with the cell selected and the book as it was.
TEST_F(FinestraScadenzeTest, UnaDataVuotaNonDiventaLaDataDiLavoro) {
  const QByteArray prima = test::LeggiFile(PercorsoFileScadenze());
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    auto& w = static_cast<TFormScaden&>(f);
    w.JvSg->ImpostaCella(1, 2, QString());
    test::Clicca(f, QStringLiteral("BitBtn2"));
    // The refused save leaves the dialog open, so the handler has to close it with the other
    // button.
    EXPECT_FALSE(w.Salvato);
    EXPECT_EQ(w.JvSg->currentRow(), 2);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  porta().Rispondi(2);
  EXPECT_FALSE(MostraScadenze(true, false, QString()));
  EXPECT_TRUE(porta().testiMostrati().join('|').contains(QStringLiteral("data errata")));
  EXPECT_EQ(test::LeggiFile(PercorsoFileScadenze()), prima);
}

// Reminder mode: read-only with "Avanti"; "Chiudi" answers false.
TEST_F(FinestraScadenzeTest, AvvisoAvantiEChiudi) {
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    auto& w = static_cast<TFormScaden&>(f);
    // The button that saves in edit mode serves here as "Avanti" and makes MostraScadenze answer
    // true.
    EXPECT_EQ(w.BitBtn2->text(), QStringLiteral("Avanti"));
    EXPECT_TRUE(w.BitBtn5->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_TRUE(MostraScadenze(false, true, QString()));
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_FALSE(MostraScadenze(false, true, QString()));
}

}  // namespace
}  // namespace qo
