// The appointment book window on a fixture month: the month view per doctor with its titles,
// slot labels and the slots closed by holidays and office hours, the doctor chooser kept for
// the run, the month arrows; the day view with its bookings, the red holidays; the window
// opened from an empty data folder, which asks for the parameters first.

#include "book_fixture.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "office/appointments/appointment_book_view.h"
#include "office/appointments/appointment_book_window.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/registry_names.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

// Drives the appointment book through its window and compares the grids on screen with the month
// files on disk. Tests that open the window first store parameters and bookings, then register a
// handler under the window's name, then call ApriAppuntamenti; the expectations sit in the
// handler, which works while the window is open. ApriAppuntamenti(true) gives the month view,
// false the day view. Positions differ between layers: 09:00 is slot 3 when written, row 4 in a
// grid and index 2 in the stored table, where days count from 0 and doctor 2's slots start at 288.
class LibroAppuntamentiTest : public test::AgendaTest {};

// The mark of a slot closed by a holiday or by the office hours. Both views show it and the stored
// month holds the same text, so another character here would concern the files as well as the
// screen.
const QString Chiusa = QStringLiteral("\u00A7");

// Opens the month view twice. The first opening checks the cells against the fixture's calendar;
// the second is there for the one piece of state that outlives the window, the doctor picked in
// the chooser.
TEST_F(LibroAppuntamentiTest, MonthViewMarksHolidaysAndOfficeHoursPerDoctor) {
  Parametri();
  // A booking already stored: doctor 2, Monday 2 March at 07:00.
  {
    // The fresh folder has no file for March yet, so the result of the load is not asserted here,
    // while Letto, which reads a month already stored, does expect success.
    TabellaPrenotazioni t;
    t.anno = 2026;
    t.mese = 3;
    CaricaPrenotazioni(t, NomeFilePrenotazioni(2026, 3));
    // Slot, day and doctor come in that order and count from 1, so slot 1 is 07:00. The first
    // field of the text is the customer code; -1 stands for a booking that has a reference but no
    // registered customer.
    ASSERT_EQ(ScriviPrenotazione(t, 1, 2, 2, QString(), QStringLiteral("-1|Controllo||||")),
              EsitoModificaPrenotazioni::Salvata);
  }
  // The expectations in the handler count only if the window opens. Without this flag a book that
  // stayed shut would skip them with no failure of their own.
  bool vista = false;
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    vista = true;
    auto& f = static_cast<TFormPrenot&>(d);
    EXPECT_EQ(f.windowTitle().right(12), QStringLiteral("Appuntamenti"));
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_mm);
    EXPECT_EQ(f.SpinEdit2->value(), 2026);
    // RadioGroup1 counts months from 0, so March is item 2, while Mese() counts them from 1.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
    const platform::Griglia& g1 = *f.JvStringGrid_MF[0];
    const platform::Griglia& g2 = *f.JvStringGrid_MF[1];
    // 31 days and the time column; two title rows and nine slots, 07:00 to 15:00.
    EXPECT_EQ(g1.columnCount(), 32);
    EXPECT_EQ(g1.rowCount(), 11);
    EXPECT_EQ(g1.Cella(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g1.Cella(31, 0), QStringLiteral("31"));
    EXPECT_EQ(g1.Cella(1, 1), QStringLiteral("Dom"));
    EXPECT_EQ(g1.Cella(2, 1), QStringLiteral("Lun"));
    EXPECT_EQ(g1.Cella(0, 2), QStringLiteral("07:00"));
    EXPECT_EQ(g1.Cella(0, 10), QStringLiteral("15:00"));
    struct Caso {
      const char* nome;
      const platform::Griglia& g;
      int giorno, riga;
      QString atteso;
    };
    // The row is the hour minus 5, because 07:00 sits in row 2: 09:00 is row 4, 14:00 is row 9.
    // Both ends of the office hours are open, so for doctor 1 13:00 is still free and 14:00 is
    // closed. 25 March is a Wednesday, closed for doctor 1 by the holiday alone and open for
    // doctor 2, which shows that holidays are kept per doctor.
    const Caso casi[] = {
        {"dott. 1 lunedi 07:00 prima dell'orario", g1, 2, 2, Chiusa},
        {"dott. 1 lunedi 09:00 inizio orario", g1, 2, 4, QString()},
        {"dott. 1 lunedi 13:00 fine orario compresa", g1, 2, 8, QString()},
        {"dott. 1 lunedi 14:00 dopo l'orario", g1, 2, 9, Chiusa},
        {"dott. 1 domenica", g1, 1, 4, Chiusa},
        {"dott. 1 sabato", g1, 7, 4, Chiusa},
        {"dott. 1 ferie 25/03", g1, 25, 4, Chiusa},
        {"dott. 2 lunedi 07:00 prenotato", g2, 2, 2, QStringLiteral("+")},
        {"dott. 2 martedi 15:00", g2, 3, 10, QString()},
        {"dott. 2 25/03 lavora", g2, 25, 4, QString()},
        {"dott. 2 domenica", g2, 8, 5, Chiusa},
    };
    for (const Caso& c : casi) {
      SCOPED_TRACE(c.nome);
      EXPECT_EQ(c.g.Cella(c.giorno, c.riga), c.atteso);
    }
    // Doctors 3 to 5 are not defined: no marks, tables hidden.
    EXPECT_EQ(f.JvStringGrid_MF[2]->Cella(1, 4), QString());
    EXPECT_TRUE(f.GroupBox_MF[2]->isHidden());
    EXPECT_EQ(f.GroupBox_MF[0]->title(), QStringLiteral(" 1° Dott. Verdi "));
    // The empty name leaves the blanks on both sides of it in the title, hence the two at the end.
    EXPECT_EQ(f.GroupBox_MF[1]->title(), QStringLiteral(" 2° Dott.  "));
    // The chooser: "Tutti" and the two doctors; doctor 2 alone.
    ASSERT_EQ(f.ComboBox_Dott->count(), 3);
    EXPECT_EQ(f.ComboBox_Dott->itemText(0), QStringLiteral("Tutti"));
    EXPECT_EQ(f.ComboBox_Dott->itemText(1), QStringLiteral(" 1° Dott. Verdi "));
    EXPECT_FALSE(f.ComboBox_Dott->isHidden());
    // Entry 0 is "Tutti", so the index equals the doctor's number, whereas the arrays of grids and
    // group boxes count doctors from 0.
    f.ComboBox_Dott->setCurrentIndex(2);
    EXPECT_TRUE(f.GroupBox_MF[0]->isHidden());
    EXPECT_FALSE(f.GroupBox_MF[1]->isHidden());
    // A closed slot opens no card.
    f.JvStringGrid_MF[0]->setCurrentCell(4, 1);
    // The doctor is passed by number from 1, and the slot is taken from the current cell of that
    // doctor's grid, even though the chooser has just hidden it. setCurrentCell wants the row
    // before the column, the reverse of Cella, so the slot is 09:00 on Sunday 1 March.
    f.PrenotaDaMese(1);
    d.accept();
  };
  ApriAppuntamenti(true);
  EXPECT_TRUE(vista);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("Giorno di ferie o fuori orario di studio")));
  // Opening the month created no file of its own beyond the booking stored above, and the
  // chooser's entry comes back at the next opening.
  EXPECT_EQ(MedicoSceltoAgenda, 2);
  // The new handler replaces the first under the same name. It picks no doctor itself, so the
  // index 2 it finds must have been kept outside the closed window.
  porta().gestori[QStringLiteral("FormPrenot")] = [](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    EXPECT_EQ(f.ComboBox_Dott->currentIndex(), 2);
    EXPECT_TRUE(f.GroupBox_MF[0]->isHidden());
    d.accept();
  };
  ApriAppuntamenti(true);
}

TEST_F(LibroAppuntamentiTest, MonthArrowsCrossTheYear) {
  Parametri();
  porta().gestori[QStringLiteral("FormPrenot")] = [](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    // Item 11 is December. CaricaMese is called here to load the month just picked; after the
    // arrow clicks below no such call is needed.
    f.RadioGroup1->ImpostaItemIndex(11);
    f.CaricaMese();
    EXPECT_EQ(f.Mese(), 12);
    EXPECT_EQ(f.JvStringGrid_MF[0]->columnCount(), 32);
    // Forward from December has to move two controls together, the year to 2027 and the month to
    // item 0. The weekday read from the grid further down confirms that January was loaded and not
    // just selected.
    Clicca(f, QStringLiteral("SpeedButton2"));
    EXPECT_EQ(f.SpinEdit2->value(), 2027);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f.Anno(), 2027);
    EXPECT_EQ(f.Mese(), 1);
    // 1 January 2027 is a Friday.
    EXPECT_EQ(f.JvStringGrid_MF[1]->Cella(1, 1), QStringLiteral("Ven"));
    Clicca(f, QStringLiteral("SpeedButton1"));
    EXPECT_EQ(f.SpinEdit2->value(), 2026);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 11);
    Clicca(f, QStringLiteral("SpeedButton1"));
    EXPECT_EQ(f.Mese(), 11);
    // November has 30 days, so with the time column the grid goes from 32 columns to 31; a column
    // left over from December would show here.
    EXPECT_EQ(f.JvStringGrid_MF[0]->columnCount(), 31);
    Clicca(f, QStringLiteral("SpeedButton3"));
  };
  ApriAppuntamenti(true);
  // Browsing months wrote no file.
  EXPECT_FALSE(QFile::exists(NomeFilePrenotazioni(2026, 12)));
  EXPECT_FALSE(QFile::exists(NomeFilePrenotazioni(2027, 1)));
}

TEST_F(LibroAppuntamentiTest, DayViewShowsBookingsAndRedHolidays) {
  Parametri();
  {
    TabellaPrenotazioni t;
    t.anno = 2026;
    t.mese = 3;
    CaricaPrenotazioni(t, NomeFilePrenotazioni(2026, 3));
    // Both bookings go in with one call, each as slot, day, doctor, an empty text and the booking.
    // The booking's fields are customer code, reference, notes, document number and document date,
    // each closed by "|".
    ASSERT_EQ(ModificaPrenotazioni(t, {{3, 9, 1, QString(),
                                        QString::number(rossi) +
                                            QStringLiteral("|Visita|prima volta|12|09/03/2026|")},
                                       {4, 9, 1, QString(), QStringLiteral("-1|Controllo||||")}}),
              EsitoModificaPrenotazioni::Salvata);
  }
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet_gg);
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Lunedi  09/03/2026"));
    EXPECT_NE(f.DateTimePicker1->palette().color(QPalette::Base), QColor(Qt::red));
    const platform::Griglia& g = *f.JvStringGrid_GF[0];
    EXPECT_EQ(g.columnCount(), 6);
    EXPECT_EQ(g.rowCount(), 11);
    EXPECT_EQ(g.Cella(0, 0), QStringLiteral("  Ora"));
    EXPECT_EQ(g.Cella(1, 0), QStringLiteral("  ") + NomeElementoClienti());
    EXPECT_EQ(g.Cella(5, 0), QStringLiteral("  Data Doc."));
    // The second title row is blank in the time column, so the slots start at row 2 as in the
    // month view. The hours carry a leading blank here, which the month view's labels lack.
    EXPECT_EQ(g.Cella(0, 1), QString());
    EXPECT_EQ(g.Cella(0, 2), QStringLiteral(" 07:00"));
    EXPECT_EQ(g.Cella(1, 2), Chiusa);
    // The booking stores only the customer's code. The name is put together from the registry's
    // fields 1, 2 and 4: "Rossi", "Mario" and "Torino".
    EXPECT_EQ(g.Cella(1, 4), QStringLiteral("Rossi Mario / Torino"));
    EXPECT_EQ(g.Cella(2, 4), QStringLiteral("Visita"));
    EXPECT_EQ(g.Cella(3, 4), QStringLiteral("prima volta"));
    EXPECT_EQ(g.Cella(4, 4), QStringLiteral("12"));
    EXPECT_EQ(g.Cella(5, 4), QStringLiteral("09/03/2026"));
    // With no customer the first column falls back to the reference with "Rif. " in front, while
    // the next column still shows it plain.
    EXPECT_EQ(g.Cella(1, 5), QStringLiteral("Rif. Controllo"));
    EXPECT_EQ(g.Cella(2, 5), QStringLiteral("Controllo"));
    EXPECT_EQ(g.Cella(1, 6), QString());
    // Doctor 2's table beside it; the print buttons of two doctors.
    EXPECT_FALSE(f.GroupBox_GF[1]->isHidden());
    EXPECT_TRUE(f.GroupBox_GF[2]->isHidden());
    EXPECT_FALSE(f.BitBtn_M[1]->isHidden());
    EXPECT_TRUE(f.BitBtn_M[2]->isHidden());
    EXPECT_FALSE(f.BitBtn_MT->isHidden());
    // A Sunday and 25/12 on a weekday are red; the label follows.
    f.DateTimePicker1->setDate(QDate(2026, 3, 8));
    EXPECT_EQ(f.DateTimePicker1->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Domenica  08/03/2026"));
    f.DateTimePicker1->setDate(QDate(2026, 12, 25));
    EXPECT_EQ(f.DateTimePicker1->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Venerdi  25/12/2026"));
    f.DateTimePicker1->setDate(QDate(2026, 3, 10));
    EXPECT_NE(f.DateTimePicker1->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(f.Giorno(), 10);
    // g still refers to the same table, now filled for Tuesday the 10th. Row 4 held Rossi's
    // booking on the 9th, so an empty cell proves that the earlier day was cleared.
    EXPECT_EQ(g.Cella(1, 4), QString());
    Clicca(f, QStringLiteral("SpeedButton6"));
  };
  ApriAppuntamenti(false);
}

// Calls the drawing routines directly on a table in memory, with no window and nothing saved. Code
// 999 plays the customer who is no longer in the registry.
TEST_F(LibroAppuntamentiTest, DeletedCustomerShowsNoNameButStaysBooked) {
  Parametri();
  TabellaPrenotazioni t;
  t.anno = 2026;
  t.mese = 3;
  CaricaPrenotazioni(t, NomeFilePrenotazioni(2026, 3));
  ScriviCellaPrenotazione(t, 3, 9, 1, QStringLiteral("999|Visita||||"));
  // The grid starts with three rows, too few for row 4 read below. PreparaTabellaGiorno must size
  // it from RigheTabellaAgenda before MostraGiorno fills it, and the same order holds for the
  // month grid.
  platform::Griglia giorno(nullptr, "g", 6, 3, 1, 1);
  PreparaTabellaGiorno(giorno, RigheTabellaAgenda(), QStringLiteral("Paziente"));
  MostraGiorno(giorno, t, 1, 9);
  EXPECT_EQ(giorno.Cella(1, 4), QString());
  EXPECT_EQ(giorno.Cella(2, 4), QStringLiteral("Visita"));
  platform::Griglia mese(nullptr, "m", 32, 3, 1, 1);
  PreparaTabellaMese(mese, 2026, 3, 31, RigheTabellaAgenda());
  MostraMese(mese, t, 1, 31);
  // The "+" depends on the stored text and not on finding the customer, so the slot does not pass
  // for a free one.
  EXPECT_EQ(mese.Cella(9, 4), QStringLiteral("+"));
}

TEST_F(LibroAppuntamentiTest, EmptyDataFolderAsksForTheParametersFirst) {
  // Parametri is not called in this test, and zero doctors is the state that sends the opening to
  // the parameters window. The check guards that premise.
  ASSERT_EQ(NumMedici, 0);
  // Refused parameters: the book does not open.
  porta().gestori[QStringLiteral("FormParPren")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriAppuntamenti(true);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("Definire prima i parametri relativi agli appuntamenti")));
  EXPECT_EQ(NumMedici, 0);

  // Saved: the book opens on one doctor with the default tables (Monday to Friday from 7:00 to
  // 15:00 and the national holidays).
  porta().gestori[QStringLiteral("FormParPren")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  // A single call now goes through two windows, first the parameters and then the book, so both
  // handlers must be registered before it.
  bool vista = false;
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    vista = true;
    auto& f = static_cast<TFormPrenot&>(d);
    EXPECT_TRUE(f.ComboBox_Dott->isHidden());
    EXPECT_FALSE(f.GroupBox_MF[0]->isHidden());
    EXPECT_TRUE(f.GroupBox_MF[1]->isHidden());
    const platform::Griglia& g = *f.JvStringGrid_MF[0];
    EXPECT_EQ(g.rowCount(), 11);
    EXPECT_EQ(g.Cella(2, 2), QString());   // Monday 07:00
    EXPECT_EQ(g.Cella(2, 10), QString());  // Monday 15:00
    EXPECT_EQ(g.Cella(1, 2), Chiusa);      // Sunday
    d.accept();
  };
  ApriAppuntamenti(true);
  EXPECT_TRUE(vista);
  EXPECT_EQ(NumMedici, 1);
  EXPECT_TRUE(QFile::exists(NomeFileAgenda()));
  EXPECT_FALSE(QFile::exists(NomeFilePrenotazioni(2026, 3)));
}

TEST_F(LibroAppuntamentiTest, EmptyDisplayRangeRefusesTheBook) {
  Parametri();
  // The end is made equal to the start in memory only, after valid parameters went to the file.
  // The refusal therefore shows that opening the book judges the values in memory.
  OraFineAgenda = OraInizioAgenda;
  porta().gestori[QStringLiteral("FormParPren")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  ApriAppuntamenti(true);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("Il parametro \"Orario da visualizzare nelle Tabelle\" è errato")));
}

TEST_F(LibroAppuntamentiTest, UpdateMarksNewHolidaysAndKeepsTheirBookings) {
  Parametri();
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    // The card opens while the book is still open, so its handler is registered from inside the
    // book's handler, ahead of PrenotaDaMese.
    porta().gestori[QStringLiteral("FormScPren")] = [](QDialog& c) {
      test::Scrivi(c, QStringLiteral("Edit2_Rif"), QStringLiteral("Visita"));
      Clicca(c, QStringLiteral("BitBtn1_Salva"));
    };
    // Doctor 2, Thursday 26 March at 09:00.
    f.JvStringGrid_MF[1]->setCurrentCell(4, 26);
    f.PrenotaDaMese(2);
    // 26/03 becomes doctor 2's holiday.
    FerieRisorsePrenotazione[2] = QStringLiteral("26/03|");
    // The answer is prepared before the click because the question comes up while the click is
    // handled. Answer 2 declines and leaves the grid as it was; answer 1 below confirms.
    porta().Rispondi(2);
    Clicca(f, QStringLiteral("SpeedButton4"));
    EXPECT_EQ(f.JvStringGrid_MF[1]->Cella(26, 2), QString());
    porta().Rispondi(1);
    Clicca(f, QStringLiteral("SpeedButton4"));
    EXPECT_EQ(f.JvStringGrid_MF[1]->Cella(26, 2), QStringLiteral("\u00A7"));
    EXPECT_EQ(f.JvStringGrid_MF[1]->Cella(26, 4), QStringLiteral("+"));
    d.accept();
  };
  ApriAppuntamenti(true);
  const QString testi = porta().testiMostrati().join(u'\n');
  EXPECT_TRUE(testi.contains(
      QStringLiteral("Confermi l’aggiornamento delle ferie e degli orari di studio")));
  // The booking caught by the new holiday is listed by day, slot and doctor: 09:00 is slot 3
  // counting from 07:00.
  EXPECT_TRUE(testi.contains(QStringLiteral("26/03 N=3 Dr.2   "))) << testi.toStdString();
  const TabellaPrenotazioni t = Letto(2026, 3);
  // Index 25 is the 26th and 288 is doctor 2's first slot, so the mark reached the file and not
  // just the screen. Two slots on, at 09:00, the booking is kept instead of being replaced by the
  // mark.
  EXPECT_EQ(t.Cella(25, 288), QStringLiteral("\u00A7"));
  EXPECT_EQ(t.Cella(25, 288 + 2), QStringLiteral("-1|Visita||||"));
}

TEST_F(LibroAppuntamentiTest, NetworkBookingKeepsAnotherStationsBooking) {
  Parametri();
  // The network settings come before CreaRecMultiUt, AzzeraBlocchiArchivi and the opening, so that
  // the whole booking runs in network mode, as workstation 2 of 9.
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  NumTentativiRete = 3;
  ScalaAttesaTentativi = 0.01;
  NomeUtentePostazione = QStringLiteral("Mario");
  ASSERT_TRUE(CreaRecMultiUt(1));
  AzzeraBlocchiArchivi();
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    // Another station books Monday 9 at 10:00 after this window loaded the month.
    {
      TabellaPrenotazioni altra;
      altra.anno = 2026;
      altra.mese = 3;
      CaricaPrenotazioni(altra, NomeFilePrenotazioni(2026, 3));
      ScriviCellaPrenotazione(altra, 4, 9, 1, QStringLiteral("-1|Altra postazione||||"));
      // The table is saved straight to the file, past the open window. A failed ASSERT inside a
      // lambda leaves just the lambda, so the test would still go on after the window closes.
      ASSERT_TRUE(SalvaPrenotazioni(altra, NomeFilePrenotazioni(2026, 3)));
    }
    // The file already holds the 10:00 booking but the grid does not show it: the window is
    // working on the month as it was at opening, which is the stale state this test needs.
    EXPECT_EQ(f.JvStringGrid_MF[0]->Cella(9, 5), QString());
    porta().gestori[QStringLiteral("FormScPren")] = [](QDialog& c) {
      test::Scrivi(c, QStringLiteral("Edit2_Rif"), QStringLiteral("Questa postazione"));
      Clicca(c, QStringLiteral("BitBtn1_Salva"));
    };
    f.JvStringGrid_MF[0]->setCurrentCell(4, 9);
    f.PrenotaDaMese(1);
    // The month was read again before the card: both bookings shown and stored.
    EXPECT_EQ(f.JvStringGrid_MF[0]->Cella(9, 4), QStringLiteral("+"));
    EXPECT_EQ(f.JvStringGrid_MF[0]->Cella(9, 5), QStringLiteral("+"));
    d.accept();
  };
  ApriAppuntamenti(true);
  const TabellaPrenotazioni t = Letto(2026, 3);
  EXPECT_EQ(t.Cella(8, 2), QStringLiteral("-1|Questa postazione||||"));
  // Index 3 is the 10:00 slot. Had the window written back the month it loaded at opening, this
  // booking would have been lost.
  EXPECT_EQ(t.Cella(8, 3), QStringLiteral("-1|Altra postazione||||"));
}

}  // namespace
}  // namespace qo
