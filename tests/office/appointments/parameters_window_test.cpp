// The parameters window "Parametri Agenda Appuntamenti" from an empty data folder: it opens on
// the defaults, is filled (doctors, names, office hours and holidays typed with Enter), saved,
// and opened again on what was saved; the default tables when the book asks for them; the
// colour panels; the window fits the screen.

#include "foundation/files/paths.h"
#include "foundation/tools/booking_resources.h"
#include "office/appointments/appointment_parameters.h"
#include "office/appointments/appointment_parameters_window.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Controllo;

// Drives the appointment parameters dialog through handlers and then checks the globals it leaves
// behind. A test stores a lambda in porta().gestori under the dialog's name and calls
// ApriParametriAgenda, which runs that lambda against the open window. The lambda must end by
// clicking BitBtn1, which saves and makes the call return true, or BitBtn2, which makes it return
// false. The helpers find a doctor's hours or holidays table by the number at the end of its
// control name, so hidden doctors can be reached too.
class ParametriAgendaFinestraTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // mkpath also succeeds when the folder already exists. A fatal failure here keeps the test
    // body from running.
    ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
  }
  static platform::Griglia* Orari(QDialog& f, int n) {
    return Controllo<platform::Griglia>(f, QStringLiteral("JvSg_OrSt") + QString::number(n));
  }
  static platform::Griglia* Ferie(QDialog& f, int n) {
    return Controllo<platform::Griglia>(f, QStringLiteral("JvSg_Ferie") + QString::number(n));
  }
  // Types a text into a cell and presses Enter, as the person does.
  static void Digita(platform::Griglia& g, int colonna, int riga, const QString& testo) {
    // The argument orders differ: setCurrentCell takes row then column, ImpostaCella column then
    // row. The cell must be made current first because GestoreTasti receives no coordinates.
    g.setCurrentCell(riga, colonna);
    g.ImpostaCella(colonna, riga, testo);
    // A failed ASSERT leaves only this helper, so the calling handler still goes on to its closing
    // click.
    ASSERT_TRUE(g.GestoreTasti(Qt::Key_Return, Qt::NoModifier));
  }
};

TEST_F(ParametriAgendaFinestraTest, EmptyFolderFilledSavedAndReopened) {
  porta().gestori[QStringLiteral("FormParPren")] = [](QDialog& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parametri Agenda Appuntamenti"));
    auto* pagine = Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_EQ(pagine->tabText(0), QStringLiteral("Parametri"));
    // Page 0 holds the general parameters, so a doctor's page index equals the doctor's number.
    EXPECT_EQ(pagine->tabText(5), QStringLiteral("Medico N. 5"));
    auto* medici = Controllo<QSpinBox>(f, QStringLiteral("JvSpinEdit1"));
    EXPECT_EQ(medici->value(), 1);
    EXPECT_EQ(Controllo<QSpinBox>(f, QStringLiteral("JvSpinEdit2_Interv"))->value(), 60);
    EXPECT_EQ(Controllo<QTimeEdit>(f, QStringLiteral("JvTimeEdit1"))->time(), QTime(7, 0));
    EXPECT_EQ(Controllo<QTimeEdit>(f, QStringLiteral("JvTimeEdit2"))->time(), QTime(15, 0));
    EXPECT_FALSE(Controllo<QCheckBox>(f, QStringLiteral("CheckBox1"))->isChecked());
    EXPECT_TRUE(pagine->isTabVisible(1));
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(pagine->isTabVisible(n)) << n;
    platform::Griglia* orari = Orari(f, 1);
    // Row 0 holds the headings and column 0 the row labels, which leaves rows 1 to 6 for times and
    // columns 1 to 7 for Monday to Sunday.
    EXPECT_EQ(orari->rowCount(), 7);
    EXPECT_EQ(orari->Cella(1, 0), QStringLiteral("Lun"));
    EXPECT_EQ(orari->Cella(7, 0), QStringLiteral("Dom"));
    EXPECT_EQ(orari->Cella(0, 4), QStringLiteral("alle"));
    // Opened with false, the window leaves the hours blank; opening with true fills them, as the
    // next test shows.
    EXPECT_EQ(orari->Cella(1, 1), QString());
    EXPECT_EQ(Ferie(f, 1)->rowCount(), 101);
    EXPECT_EQ(Ferie(f, 1)->Cella(0, 0), QStringLiteral("il/da gg/mm"));
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();

    // The doctor count drives the visible pages at once, before anything is saved.
    medici->setValue(2);
    EXPECT_TRUE(pagine->isTabVisible(2));
    EXPECT_FALSE(pagine->isTabVisible(3));
    Controllo<QSpinBox>(f, QStringLiteral("JvSpinEdit2_Interv"))->setValue(30);
    Controllo<QTimeEdit>(f, QStringLiteral("JvTimeEdit2"))->setTime(QTime(19, 0));
    Controllo<QCheckBox>(f, QStringLiteral("CheckBox1"))->setChecked(true);
    test::Scrivi(f, QStringLiteral("Edit_Nome1"), QStringLiteral("Rossi"));
    test::Scrivi(f, QStringLiteral("Edit_Nome2"), QStringLiteral("Bianchi"));
    // Monday from 9 to 13; "+" on Enter copies the cell above; Enter moves down, and from the
    // last row to the top of the next column.
    Digita(*orari, 1, 1, QStringLiteral("9"));
    EXPECT_EQ(orari->Cella(1, 1), QStringLiteral("09:00"));
    EXPECT_EQ(orari->currentRow(), 2);
    Digita(*orari, 1, 2, QStringLiteral("13"));
    Digita(*orari, 2, 1, QStringLiteral("9:30"));
    Digita(*orari, 2, 2, QStringLiteral("+"));
    EXPECT_EQ(orari->Cella(2, 2), QStringLiteral("09:30"));
    // Replaces the copied 09:30, so Tuesday's second row is saved as 12 * 60 + 30 = 750 minutes.
    Digita(*orari, 2, 2, QStringLiteral("12:30"));
    // Row 6, column 3 is the last row of Wednesday. The cell stays empty, so this step tests only
    // the jump to row 1 of column 4.
    orari->setCurrentCell(6, 3);
    ASSERT_TRUE(orari->GestoreTasti(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(orari->currentRow(), 1);
    EXPECT_EQ(orari->currentColumn(), 4);
    // Holidays: Enter moves right, the day is written dd/mm.
    platform::Griglia* ferie = Ferie(f, 1);
    Digita(*ferie, 0, 1, QStringLiteral("1/5"));
    EXPECT_EQ(ferie->Cella(0, 1), QStringLiteral("01/05"));
    EXPECT_EQ(ferie->currentColumn(), 1);
    // Columns 0 and 1 of a row are the first and last day of a period; a single day leaves column
    // 1 empty.
    Digita(*ferie, 0, 2, QStringLiteral("24/12"));
    Digita(*ferie, 1, 2, QStringLiteral("26/12"));
    EXPECT_EQ(ferie->currentRow(), 3);
    EXPECT_EQ(ferie->currentColumn(), 0);
    ferie->ImpostaCella(0, 3, QStringLiteral("abc"));  // typed and left without Enter
    // Doctor 4 is hidden, its table is kept all the same.
    Ferie(f, 4)->ImpostaCella(0, 1, QStringLiteral("15/08"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ApriParametriAgenda(false));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  EXPECT_TRUE(QFile::exists(NomeFileAgenda()));
  EXPECT_EQ(NumMedici, 2);
  EXPECT_EQ(IntervalloVisite, 30);
  EXPECT_TRUE(MostraPiuOk);
  // The closing time is a fraction of a day, 19/24 here, so it is compared with a tolerance after
  // scaling to hours.
  EXPECT_NEAR(OraFineAgenda * 24, 19, 1e-9);
  EXPECT_EQ(NomeRisorsaPrenotazione(1), QStringLiteral("Rossi"));
  // The period 24/12 to 26/12 is spread into its three days. The unreadable "abc" raises no
  // message and adds an empty entry, hence the double bar at the end.
  EXPECT_EQ(FerieRisorsaPrenotazione(1), QStringLiteral("01/05|24/12|25/12|26/12||"));
  EXPECT_EQ(FerieRisorsaPrenotazione(4), QStringLiteral("15/08|"));
  // Indexes are doctor, weekday and table row; values are minutes from midnight, so 09:00 is 9 *
  // 60 = 540. A blank cell is stored as 0.
  EXPECT_EQ(OrarioStudio[1][1][1], 540);
  EXPECT_EQ(OrarioStudio[1][1][2], 780);
  EXPECT_EQ(OrarioStudio[1][2][2], 750);
  EXPECT_EQ(OrarioStudio[1][3][1], 0);

  // Replaces the first handler, so the second opening only reads the controls and then cancels.
  porta().gestori[QStringLiteral("FormParPren")] = [](QDialog& f) {
    auto* pagine = Controllo<QTabWidget>(f, QStringLiteral("PageControl1"));
    EXPECT_EQ(Controllo<QSpinBox>(f, QStringLiteral("JvSpinEdit1"))->value(), 2);
    EXPECT_EQ(Controllo<QSpinBox>(f, QStringLiteral("JvSpinEdit2_Interv"))->value(), 30);
    EXPECT_EQ(Controllo<QTimeEdit>(f, QStringLiteral("JvTimeEdit2"))->time(), QTime(19, 0));
    EXPECT_TRUE(Controllo<QCheckBox>(f, QStringLiteral("CheckBox1"))->isChecked());
    EXPECT_TRUE(pagine->isTabVisible(2));
    EXPECT_FALSE(pagine->isTabVisible(3));
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("Edit_Nome2"))->text(),
              QStringLiteral("Bianchi"));
    EXPECT_EQ(Orari(f, 1)->Cella(2, 2), QStringLiteral("12:30"));
    // The period comes back as one row with its two ends, although the booking list holds its days
    // singly.
    EXPECT_EQ(Ferie(f, 1)->Cella(1, 2), QStringLiteral("26/12"));
    EXPECT_EQ(Ferie(f, 4)->Cella(0, 1), QStringLiteral("15/08"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ApriParametriAgenda(false));
  EXPECT_EQ(NumMedici, 2);
}

// With true, the tables of all five doctors are filled, though only one doctor is active. Weekday
// hours come from the general opening and closing times, and Saturday stays blank.
TEST_F(ParametriAgendaFinestraTest, BookAskingFirstGetsTheDefaultTables) {
  porta().gestori[QStringLiteral("FormParPren")] = [](QDialog& f) {
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE(n);
      platform::Griglia* orari = Orari(f, n);
      for (int d = 1; d <= 5; ++d) {
        EXPECT_EQ(orari->Cella(d, 1), QStringLiteral("07:00"));
        EXPECT_EQ(orari->Cella(d, 2), QStringLiteral("15:00"));
      }
      EXPECT_EQ(orari->Cella(6, 1), QString());
      EXPECT_EQ(Ferie(f, n)->Cella(0, 1), QStringLiteral("01/01"));
      EXPECT_EQ(Ferie(f, n)->Cella(0, 10), QStringLiteral("26/12"));
    }
    // "Azzera" and "Default" of one doctor.
    test::Clicca(f, QStringLiteral("BitBtn_AzzOr2"));
    EXPECT_EQ(Orari(f, 2)->Cella(1, 1), QString());
    // The opening time is changed before the click to show that "Default" reads the field as it
    // stands: doctor 2 gets 08:30, while doctor 3 keeps the earlier hours.
    Controllo<QTimeEdit>(f, QStringLiteral("JvTimeEdit1"))->setTime(QTime(8, 30));
    test::Clicca(f, QStringLiteral("BitBtn_Def2"));
    EXPECT_EQ(Orari(f, 2)->Cella(3, 1), QStringLiteral("08:30"));
    test::Clicca(f, QStringLiteral("BitBtn_Azz3"));
    EXPECT_EQ(Ferie(f, 3)->Cella(0, 1), QString());
    test::Clicca(f, QStringLiteral("BitBtn_Fest3"));
    EXPECT_EQ(Ferie(f, 3)->Cella(0, 2), QStringLiteral("06/01"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ASSERT_TRUE(ApriParametriAgenda(true));
  EXPECT_EQ(NumMedici, 1);
  // Doctor 5's page is hidden with a count of 1, yet its ten holidays are saved.
  EXPECT_EQ(FerieRisorsaPrenotazione(5),
            QStringLiteral("01/01|06/01|25/04|01/05|02/06|15/08|01/11|08/12|25/12|26/12|"));
  EXPECT_EQ(OrarioStudio[2][1][1], 8 * 60 + 30);
  // Friday's closing time for doctor 3 is still 15 * 60 = 900, since the buttons clicked for that
  // doctor touch only the holidays.
  EXPECT_EQ(OrarioStudio[3][5][2], 15 * 60);
  EXPECT_EQ(OrarioStudio[3][6][1], 0);
}

TEST_F(ParametriAgendaFinestraTest, BlackColourPanelsGetTheirDefaults) {
  // Set to a colour other than black before opening, to show that saving replaces only the black
  // one.
  ColorePrenotazioni = 0x123456;
  // Both handlers must be in place before the window opens, because the click on Panel_Ferie opens
  // the colour dialog from inside the other handler.
  porta().gestori[QStringLiteral("ColorDialog1")] = [](QDialog& d) {
    // The colour must be set before accept, which takes the current colour as the chosen one.
    static_cast<QColorDialog&>(d).setCurrentColor(QColor(0, 0, 0));
    d.accept();
  };
  porta().gestori[QStringLiteral("FormParPren")] = [](QDialog& f) {
    test::Clicca(f, QStringLiteral("Panel_Ferie"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ASSERT_TRUE(ApriParametriAgenda(false));
  // Black was picked for this panel, but the saved value is the default colour, so black cannot be
  // kept as a choice here.
  EXPECT_EQ(ColoreFerie, 0xE9DFCD);
  EXPECT_EQ(ColorePrenotazioni, 0x123456);
}

}  // namespace
}  // namespace qo
