// The booking card: its booking text and control rules, a slot booked through the card from
// the month view, moved to another slot with "Taglia" and "Incolla", cancelled, with the month's
// file checked after each step; an invoice started from a booking through the document editor
// (a fake editor); the day's listing printed for one and for every doctor.

#include "office/appointments/booking_card.h"
#include "book_fixture.h"
#include "office/appointments/appointment_book_view.h"
#include "office/appointments/appointment_book_window.h"
#include "office/appointments/installed_services.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "printing/text/text_print.h"
#include "registry/archive/registry_names.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

// Follows a booking from the text the card composes to the month's file and the printed listing.
// The text and control rules are checked as plain functions, without fixture or window. The other
// tests open the book with ApriAppuntamenti, and inside its handler register a second one for the
// card, which PrenotaDaMese or PrenotaDaGiorno then opens on the grid's current cell. The card
// changes the file through "Salva", so the tests read the month again with Letto after each step.
// Cut and paste pass through the global AppuntiPren, which outlives each card.
class SchedaPrenotazioneTest : public test::AgendaTest {};

// The stored text has five fields, each closed by "|": customer code, reference, notes, document
// number and document date. Only the code is taken from the customer, so an ELEM with nothing else
// filled in is enough here.
TEST(SchedaPrenotazioneTesto, BookingTextFromTheCard) {
  ELEM cliente;
  cliente.CodiceInt = 12;
  EXPECT_EQ(
      ComponiPrenotazione(&cliente, QStringLiteral("Visita"), QString(), QString(), QString()),
      QStringLiteral("12|Visita||||"));
  // A null customer is written as code -1, which keeps the field count unchanged and marks the
  // booking as one by reference only.
  EXPECT_EQ(
      ComponiPrenotazione(nullptr, QStringLiteral("Solo rif."), QString(), QString(), QString()),
      QStringLiteral("-1|Solo rif.||||"));
  // A "|" typed in the notes is stored as a blank.
  EXPECT_EQ(ComponiPrenotazione(&cliente, QStringLiteral("Visita"), QStringLiteral("a|b"),
                                QStringLiteral("7"), QStringLiteral("01/03/2026")),
            QStringLiteral("12|Visita|a b|7|01/03/2026|"));
  // No customer and a blank reference free the slot.
  EXPECT_EQ(ComponiPrenotazione(nullptr, QStringLiteral("  "), QStringLiteral("note"), QString(),
                                QString()),
            QString());
}

// Checks the card's buttons as a function of its state, with no window. Each row gives six inputs,
// then the nine results in the order of the fields of Caso.
TEST(SchedaPrenotazioneTesto, ControlRules) {
  struct Caso {
    const char* nome;
    bool mod, cliente, cancellata;
    const char* rif;
    const char* num;
    int appunti;
    bool salvaAbil, salvaVis, inserisci, copia, cancella, creaFatt, incolla, documento, gruppo;
  };
  // Save is enabled by a customer, a reference or a cancellation; without the last, an emptied
  // card could not be saved and its slot would stay booked. Visibility is separate: in read-only
  // rows save is enabled but hidden. An invoiced customer offers no new invoice in read-only mode,
  // but does while editing. Clipboard codes 0 and -1 both leave paste hidden, 3 shows it.
  const Caso casi[] = {
      {"slot libero", true, false, false, "", "", 0, false, true, true, false, false, false, false,
       false, false},
      {"libero con riferimento", true, false, false, "Visita", "", 0, true, true, true, true, true,
       false, false, false, false},
      {"cliente in sola lettura", false, true, false, "", "", 0, true, false, false, true, false,
       true, false, false, true},
      {"cliente fatturato in sola lettura", false, true, false, "", "5", 0, true, false, false,
       true, false, false, false, true, true},
      {"cliente fatturato in modifica", true, true, false, "", "5", 3, true, true, false, true,
       true, true, true, true, true},
      {"cancellata", true, false, true, "", "", 0, true, true, true, false, false, false, false,
       false, false},
      {"appunti senza cliente", true, false, false, "", "", -1, false, true, true, false, false,
       false, false, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const ControlliSchedaPren r =
        RegoleSchedaPrenotazione(c.mod, c.cliente, c.cancellata, QString::fromUtf8(c.rif),
                                 QString::fromUtf8(c.num), c.appunti);
    EXPECT_EQ(r.salvaAbilitato, c.salvaAbil);
    EXPECT_EQ(r.salvaVisibile, c.salvaVis);
    EXPECT_EQ(r.inserisciVisibile, c.inserisci);
    EXPECT_EQ(r.copiaVisibile, c.copia);
    EXPECT_EQ(r.cancellaVisibile, c.cancella);
    EXPECT_EQ(r.creaFatturaVisibile, c.creaFatt);
    EXPECT_EQ(r.incollaVisibile, c.incolla);
    EXPECT_EQ(r.documentoVisibile, c.documento);
    EXPECT_EQ(r.gruppoDocumentoVisibile, c.gruppo);
    // Read-only is simply the opposite of the editing flag, so the table has no column for it.
    EXPECT_EQ(r.soloLettura, !c.mod);
  }
}

// Takes one booking through its whole life: pasted at 09:00 on the 9th, cut, pasted at 11:00 on
// the 10th, left alone by "Annulla", then cancelled. Each step starts from the file and clipboard
// left by the one before, so the order cannot change.
TEST_F(SchedaPrenotazioneTest, BookedMovedAndCancelledThroughTheCard) {
  Parametri();
  // The code comes from the registry at run time, so the expected text is built from it. The two
  // empty fields at the end are the document's number and date.
  const QString rossiTesto = QString::number(rossi) + QStringLiteral("|Visita|Prima visita|||");
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    platform::Griglia& g = *f.JvStringGrid_MF[0];

    // 1. A free slot, Monday 9 March at 09:00 (row 4): editing allowed, "Salva" disabled until
    // a customer is pasted.
    AppuntiPren.codice = rossi;
    // The clipboard is filled by hand, in place of an earlier cut or copy, and before the card
    // opens, since the card shows its paste button only when there is a customer to paste.
    AppuntiPren.riferimento = QStringLiteral("Visita");
    AppuntiPren.note = QStringLiteral("Prima visita");
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      auto& s = static_cast<TFormScPren&>(c);
      EXPECT_TRUE(test::DifettiAdattamento(s).isEmpty())
          << test::DifettiAdattamento(s).join(u'\n').toStdString();
      EXPECT_EQ(s.Panel2->text(),
                QStringLiteral("Prenotazione del 09/03/2026   ore 09:00 - Dott. Verdi"));
      EXPECT_TRUE(s.CheckBox_Mod->isChecked());
      EXPECT_FALSE(s.BitBtn1_Salva->isEnabled());
      EXPECT_FALSE(s.BitBtn_Inc->isHidden());
      EXPECT_TRUE(s.Edit1_Cli->isHidden());
      EXPECT_EQ(s.GroupBox1->title(), QStringLiteral(" \"") + NomeElementoClienti() +
                                          QStringLiteral("\" registrato in Anagrafica "));
      EXPECT_EQ(s.BitBtn_RicCli->text(), QStringLiteral("Ricerca ") + NomeElementoClienti());
      Clicca(s, QStringLiteral("BitBtn_Inc"));
      EXPECT_EQ(s.Edit1_Cli->text(), QStringLiteral("Rossi Mario / Torino"));
      // The button's caption tells whether a customer is set: "Ricerca" while there is none,
      // "Cambio" once one has been pasted.
      EXPECT_EQ(s.BitBtn_RicCli->text(), QStringLiteral("Cambio ") + NomeElementoClienti());
      EXPECT_TRUE(s.BitBtn1_Salva->isEnabled());
      Clicca(s, QStringLiteral("BitBtn1_Salva"));
    };
    // Row first, then column: row 4 is 09:00 and column 9 is the 9th. The current cell stays
    // there, so the next PrenotaDaMese(1) opens the same slot again.
    g.setCurrentCell(4, 9);
    f.PrenotaDaMese(1);
    EXPECT_EQ(g.Cella(9, 4), QStringLiteral("+"));
    // The file counts from 0 where the card counts from 1: day 9 is index 8, and 09:00, the third
    // slot, is index 2.
    EXPECT_EQ(test::AgendaTest::Letto(2026, 3).Cella(8, 2), rossiTesto);

    // 2. Moved: "Taglia" on that slot (opened read-only, editing allowed by the box) ...
    AppuntiPren = AppuntiPrenotazione();
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      auto& s = static_cast<TFormScPren&>(c);
      EXPECT_FALSE(s.CheckBox_Mod->isChecked());
      EXPECT_TRUE(s.BitBtn1_Salva->isHidden());
      EXPECT_TRUE(s.Edit2_Rif->isReadOnly());
      EXPECT_EQ(s.Edit2_Rif->text(), QStringLiteral("Visita"));
      // A booked slot opens read-only. Ticking the box is what brings out the editing buttons,
      // "Taglia" among them.
      s.CheckBox_Mod->setChecked(true);
      EXPECT_FALSE(s.BitBtn_Cut->isHidden());
      Clicca(s, QStringLiteral("BitBtn_Cut"));
      EXPECT_TRUE(s.Edit1_Cli->isHidden());
      // The card is empty after the cut and yet can be saved, because a cut counts as a change to
      // store; that save is what frees the slot.
      EXPECT_TRUE(s.BitBtn1_Salva->isEnabled());
      Clicca(s, QStringLiteral("BitBtn1_Salva"));
    };
    f.PrenotaDaMese(1);
    EXPECT_EQ(g.Cella(9, 4), QString());
    EXPECT_EQ(test::AgendaTest::Letto(2026, 3).Cella(8, 2), QString());
    // The clipboard was emptied before this card opened, so the code found here was put there by
    // "Taglia". It has to survive the closing of the card for the paste that follows.
    EXPECT_EQ(AppuntiPren.codice, rossi);
    // ... and "Incolla" on Tuesday 10 March at 11:00 (row 6).
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      Clicca(c, QStringLiteral("BitBtn_Inc"));
      Clicca(c, QStringLiteral("BitBtn1_Salva"));
    };
    g.setCurrentCell(6, 10);
    f.PrenotaDaMese(1);
    EXPECT_EQ(g.Cella(10, 6), QStringLiteral("+"));
    {
      // A move is two separate saves, one that frees the old slot and one that fills the new one,
      // so both are read back. 11:00 is the fifth slot, index 4.
      const TabellaPrenotazioni t = test::AgendaTest::Letto(2026, 3);
      EXPECT_EQ(t.Cella(9, 4), rossiTesto);
      EXPECT_EQ(t.Cella(8, 2), QString());
    }

    // 3. "Annulla" changes nothing; "Cancella" confirmed and saved frees the slot.
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      auto& s = static_cast<TFormScPren&>(c);
      s.CheckBox_Mod->setChecked(true);
      test::Scrivi(s, QStringLiteral("Edit2_Rif"), QStringLiteral("Cambiato"));
      Clicca(s, QStringLiteral("BitBtn_Annulla"));
    };
    f.PrenotaDaMese(1);
    EXPECT_EQ(test::AgendaTest::Letto(2026, 3).Cella(9, 4), rossiTesto);
    // The answer must be ready before the card opens, because "Cancella" asks for confirmation
    // while its click is handled.
    porta().Rispondi(1);
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      auto& s = static_cast<TFormScPren&>(c);
      s.CheckBox_Mod->setChecked(true);
      Clicca(s, QStringLiteral("BitBtn_Canc"));
      // The confirmed cancellation empties the fields at once, but the card still has to be saved
      // for the slot to be freed in the grid and in the file.
      EXPECT_EQ(s.Edit2_Rif->text(), QString());
      Clicca(s, QStringLiteral("BitBtn1_Salva"));
    };
    f.PrenotaDaMese(1);
    EXPECT_EQ(g.Cella(10, 6), QString());
    EXPECT_EQ(test::AgendaTest::Letto(2026, 3).Cella(9, 4), QString());
    d.accept();
  };
  ApriAppuntamenti(true);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("Confermi la cancellazione della prenotazione")));
}

// Books without a customer, for doctor 2, who has no name, so the card's title falls back to
// "Medico 2". The hour comes with the leading blank of the day view's labels, which explains the
// two blanks after "ore".
TEST_F(SchedaPrenotazioneTest, ReferenceOnlyBookingFromTheDayView) {
  Parametri();
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    platform::Griglia& g = *f.JvStringGrid_GF[1];
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      auto& s = static_cast<TFormScPren&>(c);
      EXPECT_EQ(s.Panel2->text(),
                QStringLiteral("Prenotazione del 09/03/2026   ore  07:00 - Medico 2"));
      EXPECT_TRUE(s.BitBtn_Inc->isHidden());  // the clipboard holds no customer
      test::Scrivi(s, QStringLiteral("Edit2_Rif"), QStringLiteral("Telefonata"));
      EXPECT_TRUE(s.BitBtn1_Salva->isEnabled());
      Clicca(s, QStringLiteral("BitBtn1_Salva"));
    };
    // In the day view the row alone picks the slot, here 07:00; the day is the one the window
    // shows, the working date.
    g.setCurrentCell(2, 1);
    f.PrenotaDaGiorno(2);
    EXPECT_EQ(g.Cella(1, 2), QStringLiteral("Rif. Telefonata"));
    d.accept();
  };
  ApriAppuntamenti(false);
  // Doctor 2's slots start at 288 within the same day, so 288 + 0 is the 07:00 slot.
  EXPECT_EQ(Letto(2026, 3).Cella(8, 288 + 0), QStringLiteral("-1|Telefonata||||"));
}

// Opens the same booking twice, with an editor that first gives back no document and then gives
// back number 15, to show that the booking takes up a document only in the second case.
TEST_F(SchedaPrenotazioneTest, InvoiceStartedFromABooking) {
  Parametri();
  {
    TabellaPrenotazioni t;
    t.anno = 2026;
    t.mese = 3;
    CaricaPrenotazioni(t, NomeFilePrenotazioni(2026, 3));
    ASSERT_EQ(ScriviPrenotazione(t, 3, 9, 1, QString(),
                                 QString::number(bianchi) + QStringLiteral("|Visita||||")),
              EsitoModificaPrenotazioni::Salvata);
  }
  struct Chiamata {
    int tipo, passo;
    ELEM* cliente;
  };
  std::vector<Chiamata> chiamate;
  // The fake editor holds this by reference and reads it at each call, so changing it between two
  // cards changes what the editor gives back: empty means closed without saving.
  QString numeroDato = QStringLiteral("15");
  // The editor returns its result through numero and data. Both must be empty together when
  // nothing was saved, which is why the date depends on the number.
  ServiziPrenotazioni().NuovoDocumentoCliente = [&](int tipo, int passo, ELEM* cliente,
                                                    QString& numero, QString& data) {
    chiamate.push_back({tipo, passo, cliente});
    numero = numeroDato;
    data = numeroDato.isEmpty() ? QString() : QStringLiteral("09/03/2026");
  };
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    f.JvStringGrid_MF[0]->setCurrentCell(4, 9);
    // The editor closed without saving: the document fields stay empty.
    numeroDato.clear();
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      auto& s = static_cast<TFormScPren&>(c);
      EXPECT_FALSE(s.BitBtn_CreaFat->isHidden());
      EXPECT_TRUE(s.Ed_NumFat->isHidden());
      Clicca(s, QStringLiteral("BitBtn_CreaFat"));
      EXPECT_EQ(s.Ed_NumFat->text(), QString());
      // The card opened read-only, and starting the invoice switched it to editing even though no
      // document came back.
      EXPECT_TRUE(s.CheckBox_Mod->isChecked());
      Clicca(s, QStringLiteral("BitBtn_Annulla"));
    };
    f.PrenotaDaMese(1);
    // Saved: its number and date come back into the booking.
    numeroDato = QStringLiteral("15");
    porta().gestori[QStringLiteral("FormScPren")] = [&](QDialog& c) {
      auto& s = static_cast<TFormScPren&>(c);
      Clicca(s, QStringLiteral("BitBtn_CreaFat"));
      EXPECT_EQ(s.Ed_NumFat->text(), QStringLiteral("15"));
      EXPECT_EQ(s.Ed_DataFat->text(), QStringLiteral("09/03/2026"));
      EXPECT_FALSE(s.Ed_NumFat->isHidden());
      // Number and date are only in the card's fields until this save; without it the file would
      // keep the booking with no document.
      Clicca(s, QStringLiteral("BitBtn1_Salva"));
    };
    f.PrenotaDaMese(1);
    d.accept();
  };
  ApriAppuntamenti(true);
  // The unsaved attempt reaches the editor too, so two calls are expected. The loop below would
  // pass on an empty list, hence the check on the size first.
  ASSERT_EQ(chiamate.size(), 2u);
  for (const Chiamata& c : chiamate) {
    EXPECT_EQ(c.tipo, 1);   // sales invoice
    EXPECT_EQ(c.passo, 1);  // from the header
    // A null pointer has to stop the test here, before the next line reads the customer's code
    // through it.
    ASSERT_NE(c.cliente, nullptr);
    EXPECT_EQ(c.cliente->CodiceInt, bianchi);
  }
  EXPECT_EQ(Letto(2026, 3).Cella(8, 2),
            QString::number(bianchi) + QStringLiteral("|Visita||15|09/03/2026|"));
}

TEST_F(SchedaPrenotazioneTest, DayListingPrinted) {
  Parametri();
  {
    TabellaPrenotazioni t;
    t.anno = 2026;
    t.mese = 3;
    CaricaPrenotazioni(t, NomeFilePrenotazioni(2026, 3));
    // The 11:00 booking, slot 5, is given before the 09:00 one, slot 3, so the order found in the
    // listing must come from the slots and not from the order of writing.
    ASSERT_EQ(ModificaPrenotazioni(
                  t, {{5, 9, 1, QString(), QStringLiteral("-1|Controllo|urgente|||")},
                      {3, 9, 1, QString(),
                       QString::number(rossi) + QStringLiteral("|Visita||12|09/03/2026|")}}),
              EsitoModificaPrenotazioni::Salvata);
  }
  // The listing on its own: title row and the bookings in time order.
  {
    const TabellaPrenotazioni t = Letto(2026, 3);
    platform::Griglia st(nullptr, "st", 6, 2, 1, 0);
    ListaPrenotazioniGiorno(st, t, 1, 9, RigheTabellaAgenda(), QStringLiteral("Paziente"), true);
    // The grid was created with two rows and has been resized: one title row, two bookings and an
    // empty row at the end, the one read as row 3 below.
    ASSERT_EQ(st.rowCount(), 4);
    const QStringList titoli = {"Ore",         "Paziente", "Riferimenti",
                                "Annotazioni", "N.Doc.",   "Data Doc."};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(st.Cella(c, 0), titoli[c]);
    EXPECT_EQ(st.Cella(0, 1), QStringLiteral(" 09:00"));
    EXPECT_EQ(st.Cella(1, 1), QStringLiteral("Rossi Mario / Torino"));
    EXPECT_EQ(st.Cella(4, 1), QStringLiteral("12"));
    EXPECT_EQ(st.Cella(0, 2), QStringLiteral(" 11:00"));
    EXPECT_EQ(st.Cella(1, 2), QStringLiteral("Rif. Controllo"));
    EXPECT_EQ(st.Cella(3, 2), QStringLiteral("urgente"));
    EXPECT_EQ(st.Cella(0, 3), QString());
    // The title gives the doctor by number even though doctor 1 has a name, unlike the card opened
    // from the month view, which shows "Dott. Verdi".
    EXPECT_EQ(TitoloPrenotazioniGiorno(9, 3, 2026, 1),
              QStringLiteral("Prenotazione del 09/03/2026 - Medico 1"));
    // A day without bookings: the title row and one empty row.
    ListaPrenotazioniGiorno(st, t, 2, 9, RigheTabellaAgenda(), QStringLiteral("Paziente"), true);
    // The same grid is used again, so it must also shrink, from four rows to two, and drop the
    // bookings listed before.
    EXPECT_EQ(st.rowCount(), 2);
    EXPECT_EQ(st.Cella(0, 0), QStringLiteral("Ore"));
    EXPECT_EQ(st.Cella(0, 1), QString());
  }
  int anteprime = 0;
  QStringList righeStampa;
  // Each preview is counted and closed at once, so that a print of several listings can go on to
  // the next.
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&](QDialog& d) {
    ++anteprime;
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  porta().gestori[QStringLiteral("FormPrenot")] = [&](QDialog& d) {
    auto& f = static_cast<TFormPrenot&>(d);
    Clicca(f, QStringLiteral("BitBtn_M1"));
    EXPECT_EQ(anteprime, 1);
    // The window prints from its own grid, StringGrid_St, which still holds doctor 1's listing
    // after the preview has closed, with the same four rows as above.
    EXPECT_EQ(f.StringGrid_St->rowCount(), 4);
    EXPECT_EQ(f.StringGrid_St->Cella(1, 1), QStringLiteral("Rossi Mario / Torino"));
    // "1+2 ..." prints five listings, also with two doctors.
    Clicca(f, QStringLiteral("BitBtn_MT"));
    // The count includes the preview of the first click: 1 + 5 = 6.
    EXPECT_EQ(anteprime, 6);
    d.accept();
  };
  ApriAppuntamenti(false);
}

}  // namespace
}  // namespace qo
