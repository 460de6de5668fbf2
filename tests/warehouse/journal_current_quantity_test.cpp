// The current-quantity movements: the search over the fixture's three changes of 2024 (a sale
// of 3 pieces of A1 from 10 to 7, an edit of A1 from 7 to 12, a load of 10 pieces of A2),
// its filters, groups and totals worked out by hand, and the window opened from the document
// editor's entry as a person would, a movement corrected through its editor.

#include "warehouse/journal/current_quantity_search.h"
#include "warehouse/journal/current_quantity_window.h"
#include "warehouse/warehouse_windows.h"

#include "journal_fixture.h"

#include "foundation/settings/system_settings.h"
#include "foundation/windows/grids/text_table.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/search_services.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Checks the current-quantity movements from the text comparison up to the window. A parameters
// structure goes into CercaMovimentiQta, which gives back rows of texts and the totals that
// MostraTotaliQta turns into display texts. The window tests register a handler for "FormPnMqta"
// before opening it, search with BitBtn2 and close with BitBtn1. The conversion of the window's
// parameters to file lines is tested first on plain values, then through the window's own save and
// load.
TEST(FiltroTestoMovimenti, IniziaContieneNon) {
  struct Caso {
    const char* valore;
    bool inizia, contiene, non, passa;
  };
  // The filter is " ab " in each case, so the table also shows that spaces around it and letter
  // case do not count. With neither "inizia" nor "contiene" the whole value must match: "AB"
  // passes and "ABC" does not. "non" reverses the outcome, so "XAB", which does not start with the
  // filter, passes.
  const Caso casi[] = {
      {"AB", true, false, false, true},    {"ABC", true, false, false, true},
      {"ab1", true, false, false, true},   {"XAB", true, false, false, false},
      {"XAB", false, true, false, true},   {"XY", false, true, false, false},
      {"ABC", false, false, false, false}, {"AB", false, false, false, true},
      {"XAB", true, false, true, true},    {"ABC", true, false, true, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valore);
    // The function takes "non" before "contiene", while the table lists them the other way round.
    // All three are bool, so a swap would compile without complaint.
    EXPECT_EQ(ConfrontaFiltroTesto(QStringLiteral(" ab "), QString::fromLatin1(c.valore), c.inizia,
                                   c.non, c.contiene),
              c.passa);
  }
  // "contiene" with an empty filter finds nothing; "inizia" with it, everything.
  EXPECT_FALSE(ConfrontaFiltroTesto(QString(), QStringLiteral("A1"), false, false, true));
  EXPECT_TRUE(ConfrontaFiltroTesto(QString(), QStringLiteral("A1"), true, false, false));
}

class MovimentiQtaTest : public test::GiornalePnotaTest {
 protected:
  // Only the years are set. The other parameters keep their defaults, which let all three
  // movements of the fixture through.
  static ParametriMovimentiQta Anno2024() {
    ParametriMovimentiQta p;
    p.annoDa = p.annoA = 2024;
    return p;
  }
  // Gathers one column over all the rows, so a test can compare it with a single list. The column
  // number must exist in every row.
  static QStringList Colonna(const RisultatoMovimentiQta& r, int c) {
    QStringList v;
    for (const QStringList& riga : r.righe) v << riga[c];
    return v;
  }
};

TEST_F(MovimentiQtaTest, ElencoETotaliDellAnno) {
  ParametriMovimentiQta p = Anno2024();
  const RisultatoMovimentiQta r = CercaMovimentiQta(p);
  ASSERT_EQ(r.righe.size(), 3u);
  // One whole row is compared to fix the place of each column. Columns 9 and 11, the quantities
  // before and after, stay empty until asked for; column 10 is the change and column 12 the
  // running sum.
  EXPECT_EQ(r.righe[0], (QStringList{"1", "05/02/2024", "A1", "Vite M6", "3 Scarico DdT", "-3",
                                     "pz", "12", "Rossi Srl", "", "-3", "", "-3", "", "", "", ""}));
  EXPECT_EQ(Colonna(r, 0), (QStringList{"1", "2", "3^"}));
  EXPECT_EQ(Colonna(r, 4), (QStringList{"3 Scarico DdT", "9 Mod-Articolo", "0 Carico DdT"}));
  EXPECT_EQ(Colonna(r, 10), (QStringList{"-3", "+5", "+10"}));
  EXPECT_EQ(Colonna(r, 12), (QStringList{"-3", "2", "12"}));  // -3, -3 + 5, 2 + 10
  EXPECT_EQ(TestoRisultatoQta(3), QStringLiteral("Trovati 3 mov."));
  EXPECT_EQ(TestoRisultatoQta(1), QStringLiteral("Trovato un solo movimento"));
  EXPECT_EQ(TestoRisultatoQta(0), QStringLiteral("Nessun movimento trovato"));

  const TestiTotaliQta t = MostraTotaliQta(r.totali);
  // The quantities are indexed by movement kind: 0 is the load, 3 the unload and 9 the article
  // edit. A kind without movements shows "0", not an empty text.
  EXPECT_EQ(t.quantita[0], QStringLiteral("10"));
  EXPECT_EQ(t.quantita[3], QStringLiteral("-3"));
  EXPECT_EQ(t.quantita[9], QStringLiteral("5"));
  EXPECT_EQ(t.quantita[4], QStringLiteral("0"));
  EXPECT_EQ(t.carico, QStringLiteral("10"));
  EXPECT_EQ(t.vendita, QStringLiteral("-3"));
  EXPECT_EQ(t.modifiche, QStringLiteral("5"));
  EXPECT_EQ(t.sommano, QStringLiteral("12"));  // every change listed: 10 - 3 + 5
  // 3 pieces unloaded between 5 February and 1 March 2024: 25 days apart, 26 days counted.
  // 3 / 26 = 0.115, 21 / 26 = 0.808, 90 / 26 = 3.462.
  EXPECT_DOUBLE_EQ(r.totali.scaricata, 3.0);
  EXPECT_EQ(t.periodo, QStringLiteral("Nel periodo 05/02/2024-01/03/2024 in 26 gg"));
  EXPECT_EQ(t.media, QStringLiteral("Quantità Media Scaricata:      giornaliera 0,12      "
                                    "settimanale 0,81      mensile 3,46"));

  // The quantities before and after, when asked for.
  p.qtaDaA = true;
  const RisultatoMovimentiQta conDaA = CercaMovimentiQta(p);
  // In each row the quantity before plus the change gives the quantity after: 10 - 3 = 7, 7 + 5 =
  // 12 and 0 + 10 = 10.
  EXPECT_EQ(Colonna(conDaA, 9), (QStringList{"10", "7", "0"}));
  EXPECT_EQ(Colonna(conDaA, 11), (QStringList{"7", "12", "10"}));
}

TEST_F(MovimentiQtaTest, FiltriTipiEGruppi) {
  struct Caso {
    const char* nome;
    std::function<void(ParametriMovimentiQta&)> imposta;
    QStringList numeri;
  };
  // Each case changes a fresh set of parameters and lists the movement numbers expected in column
  // 0. The exact code "A" finds nothing because the articles are A1 and A2. Ending on 29 February
  // leaves out the load of 1 March, and a range that starts after its end gives no rows.
  const Caso casi[] = {
      {"codice esatto A1",
       [](ParametriMovimentiQta& p) { p.filtri[0] = {true, 2, "A1", false, false, false}; },
       {"1", "2"}},
      {"codice esatto A",
       [](ParametriMovimentiQta& p) { p.filtri[0] = {true, 2, "A", false, false, false}; },
       {}},
      {"codice inizia A",
       [](ParametriMovimentiQta& p) { p.filtri[0] = {true, 2, "A", true, false, false}; },
       {"1", "2", "3^"}},
      {"parte non Rossi",
       [](ParametriMovimentiQta& p) { p.filtri[2] = {true, 8, "ROSSI", false, true, true}; },
       {"2", "3^"}},
      {"tipo 9 escluso", [](ParametriMovimentiQta& p) { p.tipi[9] = false; }, {"1", "3^"}},
      {"numeri 2-3",
       [](ParametriMovimentiQta& p) { p.numero = true, p.numeroDa = 2, p.numeroA = 3; },
       {"2", "3^"}},
      {"febbraio", [](ParametriMovimentiQta& p) { p.meseA = 2, p.giornoA = 29; }, {"1", "2"}},
      {"intervallo errato", [](ParametriMovimentiQta& p) { p.annoDa = 2025; }, {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriMovimentiQta p = Anno2024();
    c.imposta(p);
    EXPECT_EQ(Colonna(CercaMovimentiQta(p), 0), c.numeri);
  }

  // Grouped by code, kinds not separated: A1 sums -3 and +5; the merged columns show "*".
  ParametriMovimentiQta p = Anno2024();
  p.raggruppa = true;
  // Column 2 is the code. A1 becomes -3 + 5 = 2, A2 stays 10, and the running sum goes on over the
  // groups: 2, then 12.
  p.colonnaGruppo = 2;
  p.separa = false;
  p.qtaDaA = true;
  RisultatoMovimentiQta r = CercaMovimentiQta(p);
  ASSERT_EQ(r.righe.size(), 2u);
  EXPECT_EQ(Colonna(r, 2), (QStringList{"A1", "A2"}));
  EXPECT_EQ(Colonna(r, 5), (QStringList{"2", "10"}));
  EXPECT_EQ(Colonna(r, 12), (QStringList{"2", "12"}));
  // The three cells are joined so that one comparison covers them: three stars here, and an empty
  // text once the merged values are listed.
  EXPECT_EQ(r.righe[0][9] + r.righe[0][10] + r.righe[0][11], QStringLiteral("***"));
  EXPECT_EQ(r.righe[0][7], QStringLiteral("*"));
  // Listed merged values keep their text with "*"; columns 9 to 11 are emptied.
  p.elenca = true;
  r = CercaMovimentiQta(p);
  EXPECT_EQ(r.righe[0][7], QStringLiteral("12*"));
  EXPECT_EQ(r.righe[0][9] + r.righe[0][10] + r.righe[0][11], QString());
  // Kinds separated (the default): one row per article and kind.
  p.separa = true;
  // The two movements of A1 are of kinds 3 and 9, so they no longer merge and the three rows come
  // back.
  EXPECT_EQ(CercaMovimentiQta(p).righe.size(), 3u);
}

TEST_F(MovimentiQtaTest, FinestraDalDocumentoEModificaDiUnMovimento) {
  // The setting is a global shared with the rest of the program, so its value is kept here and put
  // back after the first opening.
  const int mesi = MesiAnalisiPnotaMag;
  MesiAnalisiPnotaMag = 6;
  porta().gestori[QStringLiteral("FormPnMqta")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith(
        QStringLiteral("Visualizza i movimenti relativi alla Quantità Attuale in magazzino")));
    // Six months before June 2024: from 1 December 2023 to the end of 2024.
    EXPECT_EQ(Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->date(),
              QDate(2023, 12, 1));
    EXPECT_EQ(Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker2"))->date(),
              QDate(2024, 12, 31));
    // The code passed to the opening arrives as an active filter, which is why the search below
    // finds only the two movements of A1.
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox10"))->isChecked());
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text(), QStringLiteral("A1"));
    EXPECT_FALSE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox17"))->isChecked());
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join(QLatin1Char('\n')).toStdString();
    // In this window BitBtn2 starts the search, unlike the settings windows where it cancels. The
    // grid and the labels are read only afterwards.
    Clicca(d, QStringLiteral("BitBtn2"));
    auto* g = Controllo<platform::Griglia>(d, QStringLiteral("JvSg"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label45"))->text(),
              QStringLiteral("Trovati 2 mov."));
    EXPECT_EQ(g->Cella(5, 1), QStringLiteral("-3"));
    // The labels show the unloaded quantity, the edits and their sum: -3 + 5 = 2.
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label15"))->text(), QStringLiteral("-3"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label_m2"))->text(), QStringLiteral("5"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label22"))->text(), QStringLiteral("2"));
    // The sale corrected to 4 pieces through its editor; the list follows.
    g->setCurrentCell(1, 2);
    auto* modifica = Controllo<QPushButton>(d, QStringLiteral("Button_Mod"));
    ASSERT_TRUE(modifica->isVisibleTo(&d));
    // The click opens the movement's editor inside this handler and returns once that is closed.
    // The search is then up to date: -4 in the row and -4 + 5 = 1 in the sum.
    modifica->click();
    EXPECT_EQ(g->Cella(5, 1), QStringLiteral("-4"));
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label22"))->text(), QStringLiteral("1"));
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  // The nested editor has its own handler, which must be in place before the first window opens,
  // because the click above needs it.
  porta().gestori[QStringLiteral("FormPnMqmd")] = [](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit3"), QStringLiteral("-4"));
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  MostraMovimentiQtaAttuale(QStringLiteral("A1"), QString(), 1);
  // Read back from the stored journal, so the correction is known to be in the file and not only
  // in the grid.
  EXPECT_DOUBLE_EQ(Riga(1, true).QTA, -4.0);
  MesiAnalisiPnotaMag = mesi;

  // Without the defaults the period kept from the last closing comes back.
  porta().gestori[QStringLiteral("FormPnMqta")] = [](QDialog& d) {
    EXPECT_EQ(Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->date(),
              QDate(2023, 12, 1));
    EXPECT_FALSE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox10"))->isChecked());
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  // The last argument is 0 here and 1 in the first opening, where the defaults were applied. The
  // code filter is off again because no article is passed.
  MostraMovimentiQtaAttuale(QString(), QString(), 0);
}

// With the current-quantity movements given priority in the settings, an article's movements
// open this window on the article and the party.
TEST_F(MovimentiQtaTest, MovimentiArticoloConPrioritaAllaQuantitaAttuale) {
  PrioritaMovimentiQtaOk = true;
  porta().gestori[QStringLiteral("FormPnMqta")] = [](QDialog& d) {
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text(), QStringLiteral("A-1"));
    // The party is given as "Rossi" and shown in capitals, with its check box ticked, while the
    // code appears as it was passed.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit3"))->text(), QStringLiteral("ROSSI"));
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox12"))->isChecked());
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  VisualizzaMovimentiArticolo(QStringLiteral("A-1"), QStringLiteral("Rossi"), 1);
}

TEST(ParametriMovimentiQta, FileDi173RigheEdIndietro) {
  ValoriParametriQta v;
  // The list is sized from the window's own box names, and an index here is a place among those
  // names, not a line of the file.
  v.caselle.assign(std::size_t(NomiCaselleParametriQta().size()), false);
  v.caselle[1] = true;   // CheckBox10
  v.caselle[30] = true;  // CheckBox_ttVend
  v.combo = {0, 5, 6, 2};
  // Days are counted from 30 December 1899. The two differ by 365 because 2024 has 366 days.
  v.date = {45292, 45657};  // 1 January and 31 December 2024 as day numbers
  v.testi = {QStringLiteral("A1"), QString(), QStringLiteral("ROSSI")};
  v.spin = {8, 1, 99999999, 10};
  const QStringList righe = RigheParametriQta(v);
  ASSERT_EQ(righe.size(), 173);
  EXPECT_EQ(righe.back(), QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(righe[0], QString());                 // CheckBox1
  EXPECT_EQ(righe[1], QStringLiteral("1"));       // CheckBox10
  EXPECT_EQ(righe[29], QStringLiteral("0"));      // ComboBox1
  EXPECT_EQ(righe[30], QStringLiteral("5"));      // ComboBox2
  EXPECT_EQ(righe[33], QStringLiteral("45292"));  // from date
  EXPECT_EQ(righe[35], QStringLiteral("A1"));
  EXPECT_EQ(righe[40], QStringLiteral("99999999"));  // SpinEdit3
  EXPECT_EQ(righe[43], QStringLiteral("1"));         // CheckBox_ttVend
  EXPECT_EQ(righe[52], QString());                   // the first of the 120 empty lines
  ValoriParametriQta letti;
  ASSERT_TRUE(LeggiRigheParametriQta(righe, letti));
  EXPECT_EQ(letti.caselle, v.caselle);
  EXPECT_EQ(letti.combo, v.combo);
  EXPECT_EQ(letti.date, v.date);
  EXPECT_EQ(letti.testi, v.testi);
  EXPECT_EQ(letti.spin, v.spin);
  // A number that does not read is reported and taken as 0.
  QStringList guaste = righe;
  guaste[33] = QStringLiteral("ieri");
  // The same structure is read into again and still held 45292 from the good lines. The 0 shows
  // that a bad line overwrites the old value even though the result is false.
  EXPECT_FALSE(LeggiRigheParametriQta(guaste, letti));
  EXPECT_EQ(letti.date[0], 0.0);
}

// The parameters saved from the window and loaded back; the print gets the checked columns and
// the totals lines.
TEST_F(MovimentiQtaTest, ParametriSalvatiCaricatiEStampa) {
  const QString file = Percorso(QStringLiteral("parametri.~20"));
  // Takes the place of the file choice and gives the same path whatever the arguments, so saving
  // and loading meet in one file without a dialog.
  ServiziRicerca().GestioneConfigurazioni = [file](auto&&...) { return file; };
  QStringList stampate;
  QString note;
  // Stands in for the print preview: it keeps the header cells, then the number of rows, then the
  // note. The locals are captured by reference, so they must outlive the window that calls it.
  ServiziPannelli().AnteprimaGrigliaRecord = [&](const TabellaTesto& g, const QString&,
                                                 const QString& n) {
    for (int c = 0; c < g.colonne; ++c) stampate << g.Cella(c, 0);
    stampate << QString::number(g.NumeroRighe());
    note = n;
  };
  porta().gestori[QStringLiteral("FormPnMqta")] = [](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit2"), QStringLiteral("12"));
    Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 1, 1));
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox11"))->setChecked(true);
    Controllo<QComboBox>(d, QStringLiteral("ComboBox4"))->setCurrentIndex(2);
    Controllo<QSpinBox>(d, QStringLiteral("SpinEdit3"))->setValue(77);
    // JvXPButton5 saves and JvXPButton6 loads. In between, four of the controls get other values,
    // so finding the first ones again can only be the work of the load.
    Clicca(d, QStringLiteral("JvXPButton5"));
    // Changed after saving, then loaded back.
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox11"))->setChecked(false);
    test::Scrivi(d, QStringLiteral("Edit2"), QString());
    Controllo<QSpinBox>(d, QStringLiteral("SpinEdit3"))->setValue(5);
    Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 6, 1));
    Clicca(d, QStringLiteral("JvXPButton6"));
    EXPECT_EQ(Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->date(),
              QDate(2024, 1, 1));
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox11"))->isChecked());
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit2"))->text(), QStringLiteral("12"));
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox4"))->currentIndex(), 2);
    EXPECT_EQ(Controllo<QSpinBox>(d, QStringLiteral("SpinEdit3"))->value(), 77);
    // The search on document 12 and its print.
    Clicca(d, QStringLiteral("BitBtn2"));
    // Document 12 belongs to the sale alone. The print button is checked once there is a result to
    // print.
    EXPECT_EQ(Controllo<QLabel>(d, QStringLiteral("Label45"))->text(),
              QStringLiteral("Trovato un solo movimento"));
    auto* stampa = Controllo<QPushButton>(d, QStringLiteral("BitBtn4"));
    EXPECT_TRUE(stampa->isEnabled());
    stampa->click();
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  MostraMovimentiQtaAttuale(QString(), QString(), 0);
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(file, righe));
  // The same count as in the plain conversion test, this time for the file written by the window.
  EXPECT_EQ(righe.size(), 173);
  // The first 12 columns, the header and one movement.
  EXPECT_EQ(stampate,
            (QStringList{"N.", "Data", "Codice", "Descrizione", "Tipo Movimento", "Quantità", "UM",
                         "N.doc.", "Cliente o Fornitore", "", "+/- q.tà", "", "2"}));
  EXPECT_TRUE(note.contains(QStringLiteral("Totali: ")));
  EXPECT_TRUE(note.contains(QStringLiteral("Quantità Media Scaricata:")));
}

}  // namespace
}  // namespace qo
