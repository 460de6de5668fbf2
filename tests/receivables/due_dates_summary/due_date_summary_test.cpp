// The due-date summary (calendar of twelve months, day lists, filter file) and the due-date
// books window, on small books whose expected cells were worked out by hand from a working
// date of 10 March 2024 (so the period "da Febbraio in poi" runs February 2024 to
// January 2025).

#include "receivables/due_date_summary.h"
#include "receivables/due_date_books_window.h"
#include "receivables/due_date_register.h"
#include "receivables/due_date_summary_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

RecGSCA RpScad(int g, int m, int a, const char* annotz, double importo, bool pagata = false) {
  RecGSCA s;
  s.SG = uint16_t(g);
  s.SM = uint16_t(m);
  s.SA = uint16_t(a);
  // The limits from EstremiPeriodoRiepilogo are day numbers of this same kind, so a record's Rd
  // can be compared with them directly.
  s.Rd = CodificaData31(g, m, a);
  s.Annotz = QString::fromUtf8(annotz);
  s.IMPORTO = importo;
  s.Pagato = pagata ? QLatin1Char('P') : QLatin1Char(' ');
  return s;
}

TEST(PeriodoRiepilogo, InizioEColonne) {
  // This test has no fixture, so it sets the working date itself; mode 1 below depends on it.
  AnnoLavoro = 2024;
  MeseLavoro = 1;
  GiornoLavoro = 15;
  int m = 0, a = 0;
  InizioPeriodoRiepilogo(1, 0, 0, 0, m, a);
  EXPECT_EQ(m, 12);  // in January the month before is December of the previous year
  EXPECT_EQ(a, 2023);
  // Mode 0 starts in January of the first year given. The 5 and 2020 belong to mode 2 and must
  // have no effect; in the next call it is 2030 that must be ignored.
  InizioPeriodoRiepilogo(0, 2024, 5, 2020, m, a);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(a, 2024);
  InizioPeriodoRiepilogo(2, 2030, 11, 2024, m, a);
  EXPECT_EQ(m, 11);
  EXPECT_EQ(a, 2024);
  int mc = 0, ac = 0;
  // Column 1 is the starting month, so column 3 is two months later: 11 + 2 = 13, which wraps to
  // month 1 of 2025.
  MeseColonnaRiepilogo(11, 2024, 3, mc, ac);  // 15/01/2025 lands in column 3
  EXPECT_EQ(mc, 1);
  EXPECT_EQ(ac, 2025);
  int da = 0, fino = 0;
  // Both limits are included: twelve whole months, from the first day of November to the last day
  // of October.
  EstremiPeriodoRiepilogo(11, 2024, da, fino);
  EXPECT_EQ(da, CodificaData31(1, 11, 2024));
  EXPECT_EQ(fino, CodificaData31(31, 10, 2025));
}

// Puts two books on disk whose entries surround and fill the period from February 2024 to January
// 2025. Tests open the windows on these files, with book 1 as the current one.
class RiepilogoScadenzeTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    ConversioneDescrizioni = 1;
    AnnoLavoro = 2024;
    MeseLavoro = 3;
    GiornoLavoro = 10;
    // Books 1 and 3: a gap in the numbers.
    ElencoScadenzari = {CodS{1, 0, 0, 0, true, QStringLiteral("Clienti")},
                        CodS{3, 0, 0, 0, false, QStringLiteral("Fornitori")}};
    ASSERT_TRUE(SalvaScadenzari());
    // The first and last entries lie one day outside the period, on 31/01/2024 and 01/02/2025. Of
    // the eight entries in both books, six therefore remain.
    Scrivi(1, {RpScad(31, 1, 2024, "Prima del periodo", 5), RpScad(1, 2, 2024, "Fatt. 1", 20),
               RpScad(15, 3, 2024, "Fatt. 2", 100), RpScad(15, 3, 2024, "Fatt. 3", 50, true),
               RpScad(20, 1, 2025, "Fatt. 4", 70), RpScad(1, 2, 2025, "Dopo il periodo", 9)});
    // The credit note of -150 cancels the 100 and 50 due on the same day in book 1, which gives
    // the amounts view a day that has due dates but a zero sum.
    Scrivi(3, {RpScad(15, 3, 2024, "Nota credito", -150), RpScad(5, 4, 2024, "Affitto", 30)});
    // Scrivi left book 3 selected. Book 1 is made current again because Prepara ticks the current
    // book.
    ScadenzarioCorrente = QStringLiteral("0001");
    DescrScadenzarioCorrente = QStringLiteral("Clienti");
  }
  // SalvaScadenze takes no argument: it writes the global list to the selected book, so the book
  // must be chosen first. A failed ASSERT_TRUE leaves only this helper, not the SetUp that called
  // it.
  void Scrivi(int libro, const QList<RecGSCA>& scadenze) {
    ImpostaScadenzario(libro);
    ElencoScadenze = scadenze;
    ASSERT_TRUE(SalvaScadenze());
  }
};

TEST_F(RiepilogoScadenzeTest, CalendarioEListaDelNumeroEDegliImporti) {
  TFormRpScad w;
  w.Prepara();
  ASSERT_EQ(w.CheckListBox1->count(), 2);
  EXPECT_EQ(w.CheckListBox1->item(0)->checkState(), Qt::Checked);  // the current book
  EXPECT_EQ(w.RadioButton_mese->text(), QStringLiteral("da Febbraio in poi"));
  EXPECT_TRUE(w.RadioButton_mese->isChecked());
  w.CheckListBox1->item(1)->setCheckState(Qt::Checked);
  w.Ricerca();
  // The reference stays good for the second search below, which refills the same grid.
  const platform::Griglia& c = *w.JvSg;
  // Cella takes column, then row. Columns 1 to 12 are the months, rows 0 and 1 hold year and month
  // name, and day d is in row d + 1, so 15 March is cell (2, 16).
  EXPECT_EQ(c.Cella(1, 0), QStringLiteral("2024"));
  EXPECT_EQ(c.Cella(1, 1), QStringLiteral("Febbraio"));
  EXPECT_EQ(c.Cella(12, 0), QStringLiteral("2025"));
  EXPECT_EQ(c.Cella(12, 1), QStringLiteral("Gennaio"));
  EXPECT_EQ(c.Cella(0, 34), QStringLiteral("Tot"));
  EXPECT_EQ(c.Cella(1, 2), QStringLiteral("Gio 1"));    // 01/02/2024, Thursday
  EXPECT_EQ(c.Cella(2, 16), QStringLiteral("Ven 3"));   // 15/03/2024: three due dates
  EXPECT_EQ(c.Cella(3, 6), QStringLiteral("Ven 1"));    // 05/04/2024
  EXPECT_EQ(c.Cella(12, 21), QStringLiteral("Lun 1"));  // 20/01/2025
  // A real day without due dates keeps its weekday and the blank after it; a day the month lacks
  // is wholly empty.
  EXPECT_EQ(c.Cella(1, 30), QStringLiteral("Gio "));    // 29/02/2024, none
  EXPECT_EQ(c.Cella(1, 31), QString());                 // 30 February does not exist
  EXPECT_EQ(c.Cella(1, 34), QStringLiteral("1"));
  EXPECT_EQ(c.Cella(2, 34), QStringLiteral("3"));
  // May has no due dates, and its total is left empty, not shown as 0.
  EXPECT_EQ(c.Cella(4, 34), QString());
  EXPECT_EQ(w.Label4->text(), QStringLiteral("Trovate 6 scadenze"));
  EXPECT_TRUE(w.Label2->text().isEmpty());

  w.ElencaCella(2, 16);
  ASSERT_GE(w.JvSg_Dett->rowCount(), 4);
  EXPECT_EQ(w.JvSg_Dett->Cella(1, 0), QStringLiteral("Scadenzario"));
  // Row 0 holds the headings. Entries of the same day follow book order: the two from book 1, then
  // the one from book 3.
  EXPECT_EQ(w.JvSg_Dett->Cella(3, 1), QStringLiteral("Fatt. 2"));
  EXPECT_EQ(w.JvSg_Dett->Cella(3, 2), QStringLiteral("Fatt. 3"));
  EXPECT_EQ(w.JvSg_Dett->Cella(6, 2), QStringLiteral("P"));
  EXPECT_EQ(w.JvSg_Dett->Cella(3, 3), QStringLiteral("Nota credito"));
  EXPECT_EQ(w.JvSg_Dett->Cella(1, 3), QStringLiteral("Fornitori"));
  EXPECT_EQ(w.JvSg_Dett->Cella(9, 3), QStringLiteral("0003"));
  EXPECT_EQ(w.JvSg_Dett->Cella(0, 3), QStringLiteral("3"));
  EXPECT_TRUE(w.PageControl1->isTabVisible(1));

  w.ElencaCella(0, 0);  // "Vis. tutti": cell by cell from column 1
  QStringList tutte;
  for (int r = 1; r < w.JvSg_Dett->rowCount(); ++r) tutte << w.JvSg_Dett->Cella(3, r);
  EXPECT_EQ(tutte,
            (QStringList{"Fatt. 1", "Fatt. 2", "Fatt. 3", "Nota credito", "Affitto", "Fatt. 4"}));

  // With the amounts the 15 March due dates sum to zero: an empty cell, no list.
  w.RadioGroup_NI->ImpostaItemIndex(1);
  w.Ricerca();
  EXPECT_EQ(c.Cella(2, 16), QStringLiteral("Ven "));
  EXPECT_FALSE(CellaConScadenze(c.Cella(2, 16)));
  // Only the start of the text is compared, so the test does not fix how the decimals are written.
  EXPECT_TRUE(c.Cella(1, 2).startsWith(QStringLiteral("Gio 20")));
  EXPECT_TRUE(c.Cella(12, 34).startsWith(QStringLiteral("70")));
  // 20 in February, 0 in March, 30 in April and 70 in January make 120. The count below is still
  // 6, since the entries that cancel out were found all the same.
  EXPECT_TRUE(w.Label2->text().startsWith(QStringLiteral("Totale 120")));
  EXPECT_EQ(w.Label4->text(), QStringLiteral("Trovate 6 scadenze"));
}

// A double click on a listed due date opens its own book (here book 3) for changes.
TEST_F(RiepilogoScadenzeTest, DoppioClicApreIlLibroDellaScadenza) {
  TFormRpScad w;
  w.Prepara();
  w.CheckListBox1->item(1)->setCheckState(Qt::Checked);
  w.Ricerca();
  w.ElencaCella(2, 16);
  QString aperto;
  int scadenze = -1;
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    // Read inside the handler, while the window is open, so the values show which book it was
    // opened on.
    aperto = ScadenzarioCorrente + QLatin1Char(' ') + DescrScadenzarioCorrente;
    scadenze = int(ElencoScadenze.size());
    f.reject();
  };
  // Row 3 of the list is the credit note, the only one of the three that is not in the current
  // book.
  w.ApriScadenzaElencata(3);
  EXPECT_EQ(aperto, QStringLiteral("0003 Fornitori"));
  // Book 3 has two entries, so the whole book was loaded and not just the one clicked.
  EXPECT_EQ(scadenze, 2);
}

TEST_F(RiepilogoScadenzeTest, FiltroENessunaScadenza) {
  TFormRpScad w;
  w.Prepara();
  // Only book 1 is ticked here, and "Fatt. 3" is its one paid entry within the period.
  w.Filtri.pagate->ImpostaItemIndex(1);  // paid only
  w.Ricerca();
  EXPECT_EQ(w.Label4->text(), QStringLiteral("Trovate 1 scadenze"));
  w.RadioButton_anno->setChecked(true);
  w.SpinEdit_anno->setValue(2026);
  w.Ricerca();
  EXPECT_EQ(w.Label4->text(), QStringLiteral("Nessuna scadenza trovata"));
  // The same cell lists three due dates in the calendar test; after a search that found nothing it
  // must not open the list tab.
  w.ElencaCella(2, 16);  // not computed: nothing listed
  EXPECT_FALSE(w.PageControl1->isTabVisible(1));
}

TEST_F(RiepilogoScadenzeTest, FileDeiFiltri) {
  ParametriRiepilogo p;
  p.automatico = true;
  p.periodo = 2;
  p.mese = 11;
  p.annoDal = 2024;
  p.importi = 1;
  p.testoTipo = QStringLiteral("SALDO");
  p.libri = {false, true};
  const QStringList righe = RigheFiltriScadenze(p);
  // The file has a fixed number of lines, and settings are found by position. Lines without a
  // value stay in as empty ones, so the month, for instance, remains at index 12.
  ASSERT_EQ(righe.size(), 83);
  EXPECT_EQ(righe.at(0), QStringLiteral("1"));
  EXPECT_EQ(righe.at(6), QString());
  EXPECT_EQ(righe.at(7), QStringLiteral("1"));
  EXPECT_EQ(righe.at(8), QStringLiteral("1"));
  EXPECT_EQ(righe.at(11), QString());
  EXPECT_EQ(righe.at(12), QStringLiteral("11"));
  EXPECT_EQ(righe.at(17), QString());
  EXPECT_EQ(righe.at(18), QStringLiteral("1"));
  EXPECT_EQ(righe.at(19), QStringLiteral("SALDO"));
  // One letter for each book in list order: false, true becomes "NS".
  EXPECT_EQ(righe.at(21), QStringLiteral("NS"));
  EXPECT_EQ(righe.at(82), QStringLiteral("ScNfilVx9Ukj"));

  // Fewer letters than books leaves the extra books unticked; "s" ticks; "true" is no flag.
  QStringList lette = righe;
  lette[0] = QStringLiteral("true");
  lette[21] = QStringLiteral("s");
  ParametriRiepilogo q;
  // Books 2 and 3 start ticked to prove that reading clears them: the single letter "s" covers
  // only the first of the three books. The list keeps its length.
  q.libri = {false, true, true};
  ParametriDaRigheFiltri(lette, q);
  EXPECT_FALSE(q.automatico);
  EXPECT_EQ(q.periodo, 2);
  EXPECT_EQ(q.mese, 11);
  EXPECT_EQ(q.annoDal, 2024);
  EXPECT_EQ(q.importi, 1);
  EXPECT_EQ(q.libri, (QList<bool>{true, false, false}));

  // "Auto" in the default file runs the search as the window opens.
  p.libri = {true, true};
  p.periodo = 1;
  // The file must exist before Prepara, which reads it. Ricerca is not called below, so the count
  // of six can only come from the automatic search.
  ASSERT_TRUE(SalvaFiltriScadenze(PercorsoFiltriScadenze(), p));
  TFormRpScad w;
  w.Prepara();
  EXPECT_TRUE(w.CheckBox_Auto->isChecked());
  EXPECT_EQ(w.Label4->text(), QStringLiteral("Trovate 6 scadenze"));
  EXPECT_TRUE(SalvaFiltriScadenze(QString(), p));
}

TEST_F(RiepilogoScadenzeTest, SiApreDalComandoERicordaIlPeriodo) {
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormRpScad")] = [&](QDialog& f) {
    aperta = true;
    auto& w = static_cast<TFormRpScad&>(f);
    EXPECT_FALSE(w.PageControl1->isTabVisible(1));
    w.RadioButton_dal->setChecked(true);
    w.SpinEdit_mm->setValue(11);
    w.SpinEdit_aa->setValue(2024);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  ApriRiepilogoScadenze();
  EXPECT_TRUE(aperta);
  // A new window, so the values checked can only come from what the first one stored when it
  // closed.
  TFormRpScad w;
  w.Prepara();
  EXPECT_TRUE(w.RadioButton_dal->isChecked());
  EXPECT_EQ(w.SpinEdit_mm->value(), 11);
  EXPECT_EQ(w.SpinEdit_aa->value(), 2024);
}

// Row = book number: after a gap (books 1 and 3) "OK" keeps book 3 as 3 (it used to become 2
// and read another book's file); a book above 99 is kept.
TEST_F(RiepilogoScadenzeTest, GestioneScadenzariRigaUgualeNumero) {
  ElencoScadenzari.append(CodS{120, 0, 0, 0, false, QStringLiteral("Archivio storico")});
  ASSERT_TRUE(SalvaScadenzari());
  porta().gestori[QStringLiteral("TFormCdScad")] = [&](QDialog& f) {
    auto& w = static_cast<TFormCdScad&>(f);
    const platform::Griglia& g = *w.StringGrid1;
    // Row 2 shows its number although there is no book 2; the empty description marks the row as
    // unused.
    EXPECT_EQ(g.Cella(0, 2), QStringLiteral("02"));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("Clienti"));
    EXPECT_EQ(g.Cella(1, 2), QString());
    EXPECT_EQ(g.Cella(1, 3), QStringLiteral("Fornitori"));
    EXPECT_EQ(g.Cella(2, 1), QStringLiteral("S"));
    // "si" is accepted as well as the "S" the grid itself shows. Column 3 holds the days stored in
    // ggPrima.
    w.StringGrid1->ImpostaCella(2, 3, QStringLiteral("si"));
    w.StringGrid1->ImpostaCella(3, 3, QStringLiteral("7"));
    // Typing a description in an unused row creates the book with that row's number, here 5.
    w.StringGrid1->ImpostaCella(1, 5, QStringLiteral("Banca"));
    w.StringGrid1->ImpostaCella(2, 5, QStringLiteral("no"));
    EXPECT_FALSE(w.SpinEdit1->isVisible() && !w.CheckBox2->isChecked());
    w.CheckBox3->setChecked(true);
    w.SpinEdit5->setValue(12);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriGestioneScadenzari();
  CaricaScadenzari();
  // Books 1, 3, 5 and 120. Rows left without a description, such as 2 and 4, are not stored.
  ASSERT_EQ(ElencoScadenzari.size(), 4);
  EXPECT_EQ(ElencoScadenzari.at(0).Codice, 1);
  EXPECT_EQ(ElencoScadenzari.at(1).Codice, 3);
  EXPECT_EQ(ElencoScadenzari.at(1).Descr, QStringLiteral("Fornitori"));
  EXPECT_TRUE(ElencoScadenzari.at(1).AvvisoOk);
  EXPECT_EQ(ElencoScadenzari.at(1).ggPrima, 7);
  EXPECT_EQ(ElencoScadenzari.at(2).Codice, 5);
  EXPECT_FALSE(ElencoScadenzari.at(2).AvvisoOk);
  EXPECT_EQ(ElencoScadenzari.at(3).Codice, 120);
  // Both values are cleared first, so that LoadMulti has to bring them back from disk; what the
  // window left in memory would otherwise satisfy the checks.
  SpostaScadenzeAgostoOk = false;
  GiornoSpostamentoAgosto = 0;
  LoadMulti();
  EXPECT_TRUE(SpostaScadenzeAgostoOk);
  EXPECT_EQ(GiornoSpostamentoAgosto, 12);
}

// A bad number is stored as 0 and reported once; the hidden December days are stored too.
TEST_F(RiepilogoScadenzeTest, GestioneScadenzariNumeriErratiEGiorniNascosti) {
  porta().gestori[QStringLiteral("TFormCdScad")] = [&](QDialog& f) {
    auto& w = static_cast<TFormCdScad&>(f);
    // Unticking the box hides the day field but does not empty it: the 20 set below is still
    // saved, while the December move itself stays off.
    w.CheckBox2->setChecked(false);
    EXPECT_TRUE(w.SpinEdit1->isHidden());
    w.SpinEdit1->setValue(20);
    w.StringGrid1->ImpostaCella(3, 1, QStringLiteral("abc"));
    w.StringGrid1->ImpostaCella(4, 1, QStringLiteral("x"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriGestioneScadenzari();
  // Two cells are wrong, in columns 3 and 4, yet only one message appears.
  EXPECT_EQ(porta().testiMostrati().size(), 1);
  CaricaScadenzari();
  ASSERT_EQ(ElencoScadenzari.size(), 2);
  EXPECT_EQ(ElencoScadenzari.at(0).ggPrima, 0);
  EXPECT_EQ(ElencoScadenzari.at(0).ggDopo, 0);
  GiornoInizioDicembre = 0;
  LoadMulti();
  EXPECT_EQ(GiornoInizioDicembre, 20);
  EXPECT_FALSE(SpostaScadenzeDicembreOk);
}

TEST_F(RiepilogoScadenzeTest, GestioneScadenzariAnnullaNonScrive) {
  // The raw bytes are kept, so even a rewrite that altered only the layout of the file would be
  // noticed.
  const QByteArray prima = test::LeggiFile(QDir(DirArchivi).filePath(FileElencoScadenzari));
  porta().gestori[QStringLiteral("TFormCdScad")] = [&](QDialog& f) {
    auto& w = static_cast<TFormCdScad&>(f);
    // Makes a real change to book 1, so the cancel button has something to discard.
    w.StringGrid1->ImpostaCella(1, 1, QString());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriGestioneScadenzari();
  EXPECT_EQ(test::LeggiFile(QDir(DirArchivi).filePath(FileElencoScadenzari)), prima);
}

}  // namespace
}  // namespace qo
