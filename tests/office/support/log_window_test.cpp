// The support log window as the customer card opens it: on an empty data folder a new
// intervention recorded with the card's defaults, saved, and its totals handed back; the
// expiry of the minutes left; the view mode with editing switched on.

#include "office/support/support_log_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "platform/radio_group.h"

#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Scrivi;

// Runs the support log window end to end: each window test prepares a log file, registers a
// handler under "TFormHotLine" that fills in and clicks the dialog, calls ApriHotLine, then
// compares the log byte for byte and reads the totals handed back. The handler must be registered
// before ApriHotLine, which opens the window. The date and row order set in SetUp are globals that
// the window reads, so a test that needs another order changes it first. The last test calls the
// type, date and expiry rules directly, without a window.
class FinestraHotLineTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    // Pins the working date to 15/06/2024 instead of the computer's clock; the date defaults and
    // the days left before an expiry are counted from it.
    DataPcOk = false;
    DataRiferimento = DataInDateTime(15, 6, 2024);
    AnnoLavoro = 2024;
    HotLineInversaOk = false;
  }
  // Takes the code already padded to five digits, as in "00123", while ApriHotLine is given "123"
  // and finds the same file.
  QString Log(const QString& codice) const {
    return DirArchivi + QStringLiteral("/HL/Z") + codice + QStringLiteral(".hlt");
  }
  // A file that cannot be opened gives an empty array, so a log that was never written fails the
  // byte comparison instead of stopping the test.
  QByteArray Byte(const QString& percorso) const {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Creates the HL folder as well, since SetUp makes only the data folder. A failed ASSERT here
  // leaves this helper only, and the calling test goes on.
  void ScriviFile(const QString& percorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
  }
};

TEST_F(FinestraHotLineTest, NewInterventionFromTheCardOnAnEmptyDataFolder) {
  porta().Rispondi(2);  // no log yet: do not look for it again
  // Shows that the handler ran: without it, a window that never opened would skip every check
  // inside the handler unnoticed.
  bool vista = false;
  porta().gestori[QStringLiteral("TFormHotLine")] = [&](QDialog& d) {
    vista = true;
    const QStringList difetti = test::DifettiAdattamento(d);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Nome"))->text(),
              QStringLiteral("Mario Rossi"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Durata"))->text(), QStringLiteral("1"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_NTel"))->text(), QStringLiteral("1"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Consulente"))->text(),
              QStringLiteral("Luca"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Programma"))->text(),
              QStringLiteral("GEST"));
    EXPECT_TRUE(Controllo<QLineEdit>(d, QStringLiteral("Edit_Data"))
                    ->text()
                    .startsWith(QStringLiteral("15/06/2024 ")));
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_Gratis"))->currentText(), QString());
    // The radio position is not the type number, so the expected index goes through the
    // conversion.
    EXPECT_EQ(Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup_Tipo"))->ItemIndex(),
              IndiceTipoHotLine(6));
    EXPECT_FALSE(Controllo<QPushButton>(d, QStringLiteral("Button_SalvaRiporta"))->isEnabled());
    EXPECT_TRUE(Controllo(d, QStringLiteral("Button_InserisciRiporta"))->isVisibleTo(&d));
    EXPECT_TRUE(Controllo(d, QStringLiteral("Edit_Nome"))->isEnabled());
    Scrivi(d, QStringLiteral("Edit_Durata"), QStringLiteral("12"));
    // The default carries a time of day that the test cannot predict; a fixed one makes the saved
    // row comparable byte for byte.
    Scrivi(d, QStringLiteral("Edit_Data"), QStringLiteral("15/06/2024 10:30:00"));
    Clicca(d, QStringLiteral("Button_InserisciRiporta"));
  };
  TotaliHotLine totali;
  EXPECT_TRUE(ApriHotLine(1, 6, QStringLiteral("Mario Rossi"), QStringLiteral("Luca"),
                          QStringLiteral("GEST"), QStringLiteral("123"), totali));
  EXPECT_TRUE(vista);
  // Fields in order: description, date and time, minutes, free minutes, calls, consultant,
  // program, type, and a last one left empty. The free field is empty because type 6 starts
  // without free minutes.
  EXPECT_EQ(Byte(Log(QStringLiteral("00123"))),
            QByteArray("Mario Rossi|15/06/2024 10:30:00|12||1|Luca|GEST|6||\r\n"));
  EXPECT_EQ(totali.tipo, 6);
  EXPECT_EQ(totali.numero, 1);
  EXPECT_EQ(totali.secondi, 12 * 60);
  // With no package in the log, the 12 minutes supplied leave a balance of 0 - 12 = -12.
  EXPECT_EQ(totali.residuo, -12);
  EXPECT_EQ(totali.codice, QStringLiteral("L 15/06/2024 10:30:00"));
  EXPECT_EQ(totali.importi[0], 12);
  // The figures the card shows afterwards come from the same log: mode 3 finds the row.
  TotaliHotLine ancora;
  EXPECT_TRUE(ApriHotLine(3, 6, QString(), QString(), QString(), QStringLiteral("123"), ancora));
  EXPECT_EQ(ancora.secondi, 12 * 60);
}

TEST_F(FinestraHotLineTest, InfoTypeStartsFreeAndNewestFirstPutsTheRowOnTop) {
  HotLineInversaOk = true;
  ScriviFile(Log(QStringLiteral("00004")), "a|01/06/2024 10:00:00|5||1|L||6||\r\n");
  porta().gestori[QStringLiteral("TFormHotLine")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_Gratis"))->currentText(),
              QStringLiteral("1"));
    Scrivi(d, QStringLiteral("Edit_Durata"), QStringLiteral("4"));
    Scrivi(d, QStringLiteral("Edit_Data"), QStringLiteral("15/06/2024 09:00:00"));
    Clicca(d, QStringLiteral("Button_InserisciRiporta"));
    // The grid can still be read after the click because the dialog lives until the handler
    // returns. Row 0 holds the headings, so row 1 is the top entry.
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid1"));
    EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Info"));
  };
  TotaliHotLine totali;
  EXPECT_TRUE(ApriHotLine(1, 5, QStringLiteral("Info"), QStringLiteral("Anna"), QString(),
                          QStringLiteral("4"), totali));
  // The file keeps the oldest first, the new row last; the free minutes follow the duration.
  EXPECT_EQ(Byte(Log(QStringLiteral("00004"))),
            QByteArray("a|01/06/2024 10:00:00|5||1|L||6||\r\n"
                       "Info|15/06/2024 09:00:00|4|4|1|Anna||5||\r\n"));
}

TEST_F(FinestraHotLineTest, ExpiryNeedsARenewalAndInsertsTheMinutesLeft) {
  // No renewal: "Scaduta" does nothing and the window stays open.
  ScriviFile(Log(QStringLiteral("00008")), "Abbuono|01/06/2024 10:00:00|30|30||||4||\r\n");
  porta().gestori[QStringLiteral("TFormHotLine")] = [&](QDialog& d) {
    Clicca(d, QStringLiteral("Button_Scaduta"));
    // The name typed by the card is still there, so the refused expiry has not touched the entry
    // fields.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Nome"))->text(), QStringLiteral("X"));
    // Cancelling makes ApriHotLine return false and leaves the log as it was.
    Clicca(d, QStringLiteral("Button_Annulla"));
  };
  TotaliHotLine totali;
  EXPECT_FALSE(ApriHotLine(1, 6, QStringLiteral("X"), QStringLiteral("L"), QString(),
                           QStringLiteral("8"), totali));
  EXPECT_EQ(Byte(Log(QStringLiteral("00008"))),
            QByteArray("Abbuono|01/06/2024 10:00:00|30|30||||4||\r\n"));

  // A package of 60 renewed on 25/06/2023 (expiring in 10 days), 23 minutes used.
  const QByteArray log =
      "Pacchetto|25/06/2023 10:00:00|60|||||1||\r\n"
      "R|10/01/2024 10:00:00|23||1|L||6||\r\n";
  ScriviFile(Log(QStringLiteral("00009")), log);
  // Replaces the first handler, which is stored under the same key.
  porta().gestori[QStringLiteral("TFormHotLine")] = [&](QDialog& d) {
    // The date has to be set before the click, because "Scaduta" by itself inserts the row, saves
    // and closes.
    Scrivi(d, QStringLiteral("Edit_Data"), QStringLiteral("15/06/2024 11:00:00"));
    Clicca(d, QStringLiteral("Button_Scaduta"));
  };
  EXPECT_TRUE(ApriHotLine(1, 6, QStringLiteral("X"), QStringLiteral("L"), QString(),
                          QStringLiteral("9"), totali));
  // The minutes left are 60 - 23 = 37. The expiry row takes its own description in place of "X",
  // type 3 in place of 6, and no call count.
  EXPECT_EQ(Byte(Log(QStringLiteral("00009"))),
            log + "Assistenza Scaduta|15/06/2024 11:00:00|37|||L||3||\r\n");
  EXPECT_EQ(totali.residuo, 0);
}

TEST_F(FinestraHotLineTest, ViewModeWithEditingSavesTheCorrectedTable) {
  ScriviFile(Log(QStringLiteral("00010")), "a|01/06/2024 10:00:00|5||1|L||6||\r\n");
  porta().gestori[QStringLiteral("TFormHotLine")] = [&](QDialog& d) {
    EXPECT_FALSE(Controllo(d, QStringLiteral("Button_SalvaRiporta"))->isVisibleTo(&d));
    Clicca(d, QStringLiteral("CheckBox_Modifica"));
    EXPECT_TRUE(Controllo(d, QStringLiteral("Button_SalvaRiporta"))->isVisibleTo(&d));
    EXPECT_FALSE(Controllo(d, QStringLiteral("Edit_Nome"))->isEnabled());
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid1"));
    EXPECT_TRUE(g->Modifica());
    // Grid columns follow the log's fields counted from 1, so column 3 is the duration: 5 becomes
    // 7.
    g->ImpostaCella(3, 1, QStringLiteral("7"));
    Clicca(d, QStringLiteral("Button_SalvaRiporta"));
  };
  TotaliHotLine totali;
  // Mode 0 adds no row: the name "X" never reaches the file, and only the corrected cell changes.
  EXPECT_TRUE(ApriHotLine(0, 6, QStringLiteral("X"), QStringLiteral("L"), QString(),
                          QStringLiteral("10"), totali));
  EXPECT_EQ(Byte(Log(QStringLiteral("00010"))),
            QByteArray("a|01/06/2024 10:00:00|7||1|L||6||\r\n"));
  EXPECT_EQ(totali.secondi, 7 * 60);
}

TEST_F(FinestraHotLineTest, RulesOfTheTypeAndTheDate) {
  bool scaduta = false;
  EXPECT_EQ(TipoDaDescrizioneHotLine(QStringLiteral("abbuono natale"), 30, scaduta), 4);
  // The description decides between the two package types: with the same 60 minutes, "GRATIS"
  // gives 2 and the plain package 1.
  EXPECT_EQ(TipoDaDescrizioneHotLine(QStringLiteral("Pacchetto GRATIS"), 60, scaduta), 2);
  EXPECT_EQ(TipoDaDescrizioneHotLine(QStringLiteral("Pacchetto 60"), 60, scaduta), 1);
  EXPECT_EQ(TipoDaDescrizioneHotLine(QStringLiteral("Assistenza Scaduta"), 0, scaduta), 3);
  EXPECT_TRUE(scaduta);
  EXPECT_EQ(TipoDaDescrizioneHotLine(QStringLiteral("teleassistenza"), 0, scaduta), 9);
  EXPECT_EQ(TipoDaDescrizioneHotLine(QStringLiteral("Rossi"), 0, scaduta), -1);
  // A date from the year before the working year moves into it, keeping day, month and time; one
  // two years back stays as it is.
  EXPECT_EQ(DataDaDoppioClicHotLine(QStringLiteral("03/05/2023 10:00:00"), 2024),
            QStringLiteral("03/05/2024 10:00:00"));
  EXPECT_EQ(DataDaDoppioClicHotLine(QStringLiteral("03/05/2022 10:00:00"), 2024),
            QStringLiteral("03/05/2022 10:00:00"));
  TotaliMinutiHotLine t;
  t.Rimanenti = 37;
  EXPECT_FALSE(ScadutaConsentitaHotLine(t, DataLavoro()));  // no renewal
  t.ScadenzaRinnovo = QStringLiteral("25/06/2024");
  EXPECT_TRUE(ScadutaConsentitaHotLine(t, DataLavoro()));
  t.ScadenzaRinnovo = QStringLiteral("01/07/2024");  // 16 days ahead
  EXPECT_FALSE(ScadutaConsentitaHotLine(t, DataLavoro()));
  // Puts back the date accepted above, so that the refusal below can come only from the 0.1
  // minutes left.
  t.ScadenzaRinnovo = QStringLiteral("25/06/2024");
  t.Rimanenti = 0.1;
  EXPECT_FALSE(ScadutaConsentitaHotLine(t, DataLavoro()));
}

}  // namespace
}  // namespace qo
