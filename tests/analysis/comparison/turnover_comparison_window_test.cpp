// The window of the monthly turnover comparison: opened from an empty data folder and on the
// fixture's store, run, its year checks, its last-used values and its parameter file.

#include "analysis/comparison/turnover_comparison_window.h"
#include "analysis/analysis_windows.h"
#include "analysis/comparison/turnover_comparison_parameters.h"
#include "comparison_fixture.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "printing/text/text_print.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// The handler registered under the window's name runs when the window opens, so it must be in
// place before ApriConfronto2Anni is called, and it has to close the window itself with reject().
TEST_F(ConfrontoTest, FinestraDaCartellaVuotaSiApreEAnalizza) {
  // The window must also open without a customer registry.
  ArchivioClienti = nullptr;
  bool vista = false;
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    vista = true;
    EXPECT_EQ(DifettiAdattamento(f), QStringList());
    // Nothing was saved before, so the window proposes the year before the working year 2024 and
    // that year itself.
    EXPECT_EQ(f.SpinEdit_Anno1->value(), 2023);
    EXPECT_EQ(f.SpinEdit_Anno2->value(), 2024);
    EXPECT_EQ(f.Label_Anno1->text(), QStringLiteral("Confronta l'anno"));
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Confronto fra 2 annualità")));
    Clicca(f, QStringLiteral("BitBtn_Analizza"));
    EXPECT_TRUE(f.Dati.datiPresenti);
    EXPECT_EQ(f.StringGrid_Vista->Cella(1, 1), QStringLiteral(" Totali"));
    // With no document read the counters stay empty instead of showing 0/0.
    EXPECT_EQ(f.Label_Contatori->text(), QString());
    d.reject();
  };
  ApriConfronto2Anni(1);
  // Without this check a handler that did not run would let the test pass, since its expectations
  // would simply be skipped.
  EXPECT_TRUE(vista);
  // Closing the window, even by reject(), stores its choices in this global.
  EXPECT_FALSE(Riep2AnniFiltro.isEmpty());
}

TEST_F(ConfrontoTest, FinestraAnalizzaIlFatturatoEMostraIContatori) {
  ScriviFixture();
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    f.CheckBox_Incrementi->setChecked(true);
    Clicca(f, QStringLiteral("BitBtn_Analizza"));
    // A reference to the window's own grid: when the display is rebuilt further down, the same g
    // shows the new content.
    const auto& g = *f.StringGrid_Vista;
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(g.Cella(1, 4), QStringLiteral("150,0% <Incremento> "));
    EXPECT_EQ(g.Cella(1, 16), QStringLiteral("80,8% <Incremento> "));
    EXPECT_EQ(f.Label_Contatori->text(), QStringLiteral("Documenti utilizzati:"));
    // Documents used over documents read, the same two counters that the first comparison test
    // checks as usati and letti.
    EXPECT_EQ(f.Label_Contatori2->text(), QStringLiteral("6/6"));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral(
        "Confronto fra 2 annualità \"Fatture\" Confronta l'anno 2023   con l'anno 2024 x ")));
    // Unticking the increases rebuilds the display from the same data.
    f.CheckBox_Incrementi->setChecked(false);
    // Without its increase row the block of ROSSI takes rows 1 to 3, so row 4 changes from an
    // increase to the next customer. No second click on the button is needed.
    EXPECT_EQ(g.Cella(1, 4), QStringLiteral("BIANCHI SNC"));
    // Red for a fall: the cell of a "%" row containing "-".
    f.CheckBox_Incrementi->setChecked(true);
    // Column 4 is March and row 4 the increase of ROSSI, whose cell reads "-100,0%".
    EXPECT_EQ(g.AspettoDi(4, 4).testo, QColor(0xFF, 0, 0));
    d.reject();
  };
  ApriConfronto2Anni(1);
}

TEST_F(ConfrontoTest, FinestraOrdinaEStampa) {
  ScriviFixture();
  int stampe = 0;
  // Sorting and printing open dialogs of their own while the main window's handler is still
  // running, so their handlers are registered beforehand and close them with a button.
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&stampe](QDialog& d) {
    ++stampe;
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  porta().gestori[QStringLiteral("TFormTabOrd")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    Clicca(f, QStringLiteral("BitBtn_Analizza"));
    EXPECT_EQ(f.StringGrid_Vista->Cella(1, 1), QStringLiteral("ROSSI SRL"));
    // The groups sorted by their label: BIANCHI, ROSSI, VERDI.
    Clicca(f, QStringLiteral("SpeedButton_Ordina"));
    EXPECT_EQ(f.StringGrid_Vista->Cella(1, 1), QStringLiteral("BIANCHI SNC"));
    EXPECT_EQ(f.StringGrid_Vista->Cella(1, 4), QStringLiteral("ROSSI SRL"));
    // The year rows have no label of their own and must travel with their customer: the 80,00 of
    // 2023 is still right under ROSSI after the sort.
    EXPECT_EQ(f.StringGrid_Vista->Cella(1, 5), QStringLiteral("80,00 <Anno 2023> "));
    Clicca(f, QStringLiteral("BitBtn_Stampa"));
    d.reject();
  };
  ApriConfronto2Anni(1);
  // The display went to the print's source grid whole.
  EXPECT_EQ(stampe, 1);
  // Read after the window is closed, so the preview grid holds its own copy. The blocks take rows
  // 1 to 9 and the totals start at row 10, which puts the total of 2023 at row 11.
  EXPECT_EQ(GrigliaAnteprima().Cella(1, 1), QStringLiteral("BIANCHI SNC"));
  EXPECT_EQ(GrigliaAnteprima().Cella(1, 11), QStringLiteral("130,00 <Anno 2023> "));
}

// Reversed years are swapped without a message, while equal years and too long a span are refused
// with one. testiMostrati() is compared as a whole list, so an extra message would fail the test
// as well.
TEST_F(ConfrontoTest, FinestraControllaGliAnni) {
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    f.SpinEdit_Anno1->setValue(2016);
    f.SpinEdit_Anno2->setValue(2014);
    Clicca(f, QStringLiteral("BitBtn_Analizza"));
    EXPECT_EQ(f.SpinEdit_Anno1->value(), 2014);
    EXPECT_EQ(f.SpinEdit_Anno2->value(), 2016);
    // The second year is 2016 after the swap, so this makes the two equal.
    f.SpinEdit_Anno1->setValue(2016);
    Clicca(f, QStringLiteral("BitBtn_Analizza"));
    d.reject();
  };
  ApriConfronto2Anni(1);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Non analizzabile per lo stesso anno")});

  // Emptied so that the second list holds only what the N-year window shows.
  porta().messaggi.clear();
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    EXPECT_EQ(f.Label_Anno1->text(), QStringLiteral("Confronta dall'anno"));
    f.SpinEdit_Anno1->setValue(1950);
    f.SpinEdit_Anno2->setValue(2020);
    Clicca(f, QStringLiteral("BitBtn_Analizza"));
    // After the refusal the first year is moved to the one before the last, 2020 - 1, and the last
    // year is kept.
    EXPECT_EQ(f.SpinEdit_Anno1->value(), 2019);
    EXPECT_EQ(f.SpinEdit_Anno2->value(), 2020);
    d.reject();
  };
  ApriConfrontoNAnni(1);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Intervallo troppo grande 1950-2020")});
}

// Two openings in a row: the first only sets the controls and is cancelled, the second must find
// them as they were left. The analysis is not run, so the saving cannot depend on it.
TEST_F(ConfrontoTest, FinestraRiapertaRipristinaLeScelte) {
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    f.SpinEdit_Anno1->setValue(2018);
    f.SpinEdit_Anno2->setValue(2021);
    f.RadioGroup_Misura->ImpostaItemIndex(2);
    f.CheckBox_Periodo->setChecked(true);
    f.CheckBox_Incrementi->setChecked(true);
    d.reject();
  };
  ApriConfronto2Anni(1);
  // Registered under the same name, it takes the place of the first handler for the second
  // opening.
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    EXPECT_EQ(f.SpinEdit_Anno1->value(), 2018);
    EXPECT_EQ(f.SpinEdit_Anno2->value(), 2021);
    EXPECT_EQ(f.RadioGroup_Misura->ItemIndex(), 2);
    EXPECT_TRUE(f.CheckBox_Periodo->isChecked());
    EXPECT_TRUE(f.CheckBox_Incrementi->isChecked());
    d.reject();
  };
  ApriConfronto2Anni(1);
}

TEST_F(ConfrontoTest, FinestraPassaLeOpzioniAllaLettura) {
  // Set before the window opens, because the conversion box is expected to be visible from the
  // start.
  ComandiConversioneMonetaOk = true;
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    EXPECT_FALSE(f.CheckBox_Lire->isHidden());
    f.CheckBox_Lire->setChecked(true);
    // The division is offered only while the conversion is not ticked.
    EXPECT_TRUE(f.CheckBox_Dividi->isHidden());
    // Typed in the Italian way, a point for the thousands and a comma for the decimals, it must be
    // read as 1936.27.
    f.Edit_Valore->setText(QStringLiteral("1.936,27"));
    f.CheckBox_Filtro[FiltroCitta]->setChecked(true);
    f.Edit_Filtro[FiltroCitta]->setText(QStringLiteral("roma"));
    f.RadioGroup_Clienti->ImpostaItemIndex(0);
    f.PageControl1->setCurrentWidget(f.TabSheet_Filtri);
    // Parametri() reads the controls as they stand, so the values that reach the comparison can be
    // checked without running it.
    const ParametriConfronto p = f.Parametri();
    EXPECT_TRUE(p.lireOk);
    EXPECT_DOUBLE_EQ(p.sogliaLire, 1936.27);
    EXPECT_TRUE(p.filtri[FiltroCitta].attivo);
    // The filter typed in small letters is passed on in capitals, the form in which the text
    // filter tests write their filters.
    EXPECT_EQ(p.filtri[FiltroCitta].testo, QStringLiteral("ROMA"));
    EXPECT_EQ(p.clienti, QLatin1Char('N'));
    EXPECT_EQ(p.serie, std::vector<int>{0});
    // The number that the fixture's SetUp gives to CodFormatoImporti, as the measure is still an
    // amount.
    EXPECT_EQ(p.codiceFormato, 12);
    d.reject();
  };
  ApriConfronto2Anni(1);
}

TEST_F(ConfrontoTest, FinestraTipoDiAcquistoEUnaSolaSerie) {
  porta().gestori[QStringLiteral("FormvRp2anni")] = [&](QDialog& d) {
    auto& f = static_cast<TFormvRp2anni&>(d);
    EXPECT_TRUE(f.PageControl1->isTabVisible(2));
    EXPECT_EQ(f.CheckBox_Filtro[FiltroNome]->text(), QStringLiteral("Nome Cliente"));
    // A type with one series: the series list is hidden and its series is written as ticked.
    EXPECT_TRUE(f.GroupBox_Serie->isHidden());
    const QStringList righe = RigheParametriConfronto(f.LeggiOpzioni());
    EXPECT_EQ(righe[23], QStringLiteral("1"));
    EXPECT_EQ(righe[99], QStringLiteral("S"));
    // Purchase invoices: no page "Clienti", the name filter of the supplier.
    f.ComboBox_TipoDoc->setCurrentIndex(4);
    // Called directly to bring the pages and the filter labels into line with the new type.
    f.AggiornaTipo(false);
    EXPECT_FALSE(f.PageControl1->isTabVisible(2));
    EXPECT_EQ(f.CheckBox_Filtro[FiltroNome]->text(), QStringLiteral("Nome Fornit."));
    // The type is one more than its position in the list: position 4 gives type 5.
    EXPECT_EQ(f.Parametri().tipo, 5);
    d.reject();
  };
  ApriConfronto2Anni(1);
}

// The parameter file is a list of lines where the meaning lies in the position alone, so a line
// moved or added breaks the files already saved. The values are chosen to differ where possible,
// so that a swap shows up.
TEST(ParametriConfronto, FileDiParametri) {
  OpzioniConfronto o;
  o.lireOk = true;
  o.raggruppamento = 12;
  o.filtriOk[FiltroCitta] = true;
  o.filtriTesto[FiltroCitta] = QStringLiteral("ROMA\t");
  o.categorie[CatMerceologica] = {1, 3, QStringLiteral("01 02"), true};
  o.categorie[CatArticoloC] = {2, 0, QStringLiteral("05"), false};
  o.clienti = 1;
  o.valore = 1936.27;
  o.titolo = QStringLiteral("Analisi");
  o.misura = 3;
  o.primoAnno = 2020;
  o.ultimoAnno = 2024;
  o.giornoDa = 2, o.meseDa = 3, o.giornoA = 30, o.meseA = 11;
  o.tipoIndice = 4;
  o.serie = QStringLiteral("SNNNNNNS");
  o.filtro1 = true;
  o.campo1 = 5;
  o.valore1 = QStringLiteral("< CAMPO VUOTO >");
  o.incrementi = true;
  const QStringList righe = RigheParametriConfronto(o);
  ASSERT_EQ(righe.size(), 100 + 120 + 1);
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));
  // Lets the checks use line numbers counted from 1, while the list itself counts from 0.
  const auto riga = [&](int n) { return righe[n - 1]; };
  EXPECT_EQ(riga(1), QStringLiteral("1"));
  EXPECT_EQ(riga(3), QStringLiteral("12"));
  EXPECT_EQ(riga(9), QStringLiteral("1"));
  EXPECT_EQ(riga(13), QStringLiteral("1"));  // "contenuto", ticked by default
  EXPECT_EQ(riga(16), QStringLiteral("1"));  // commodity "diverso"
  EXPECT_EQ(riga(24), QStringLiteral("1"));
  EXPECT_EQ(riga(25), QString());
  EXPECT_EQ(riga(36), QStringLiteral("3"));
  EXPECT_EQ(riga(37), QStringLiteral("1"));
  EXPECT_EQ(riga(40), QStringLiteral("1936,27"));
  EXPECT_EQ(riga(43), QStringLiteral("05"));
  EXPECT_EQ(riga(44), QStringLiteral("01 02"));
  EXPECT_EQ(riga(50), QStringLiteral("ROMA"));
  EXPECT_EQ(riga(51), QString());
  EXPECT_EQ(riga(55), QStringLiteral("1"));
  EXPECT_EQ(riga(58), QStringLiteral("1"));  // article C "solo le categorie elencate"
  EXPECT_EQ(riga(60), QStringLiteral("1"));  // commodity "una sola cat. "
  EXPECT_EQ(riga(62), QStringLiteral("1"));  // customer A "tutte"
  EXPECT_EQ(riga(77), QString());            // article C "tutte"
  EXPECT_EQ(riga(78), QStringLiteral("3"));
  EXPECT_EQ(riga(79), QStringLiteral("2020"));
  EXPECT_EQ(riga(81), QStringLiteral("2"));
  EXPECT_EQ(riga(82), QStringLiteral("30"));
  EXPECT_EQ(riga(83), QStringLiteral("3"));
  EXPECT_EQ(riga(85), QStringLiteral("SSSSSSSSSSSSSSS"));
  EXPECT_EQ(riga(86), QStringLiteral("4"));
  EXPECT_EQ(riga(88), QStringLiteral("1"));  // series 8
  EXPECT_EQ(riga(93), QStringLiteral("1"));
  EXPECT_EQ(riga(95), QStringLiteral("5"));
  EXPECT_EQ(riga(97), QStringLiteral("< CAMPO VUOTO >"));
  EXPECT_EQ(riga(99), QStringLiteral("1"));
  EXPECT_EQ(riga(100), QStringLiteral("SNNNNNNS"));

  OpzioniConfronto letto;
  bool errore = false;
  LeggiRigheParametriConfronto(righe, letto, errore);
  EXPECT_FALSE(errore);
  // Writing the loaded options again must give the same lines. This covers the lines not checked
  // one by one, and fails if a value is written in one place and read from another.
  EXPECT_EQ(RigheParametriConfronto(letto), righe);

  // A bad number is reported after loading, the rest applied.
  QStringList guaste = righe;
  guaste[78] = QStringLiteral("duemila");
  LeggiRigheParametriConfronto(guaste, letto, errore);
  EXPECT_TRUE(errore);
  EXPECT_EQ(letto.ultimoAnno, 2024);
}

TEST(ParametriConfronto, ListaDegliUltimiValori) {
  OpzioniConfronto o;
  o.primoAnno = 2019;
  o.ultimoAnno = 2022;
  o.misura = 2;
  o.serie = QStringLiteral("NSNNNNNNNNNS");
  o.raggruppamento = 3;
  o.periodoOk = true;
  o.codiceArrotondamento = 7;
  o.incrementi = true;
  // Years and measure come first, the grouping 3 is the tenth value and the rounding 7 the
  // thirteenth; ticks are written as S or N. A separator closes the last value too.
  const QString lista = ListaUltimiConfronto(o);
  EXPECT_EQ(lista, QStringLiteral("2019|2022|2|N|S|N|N|N|N|3|S|S|7|N|N|N|N|N|N|S|S|"));
  OpzioniConfronto letto;
  ApplicaListaUltimiConfronto(lista, true, 2024, letto);
  // The two lists are compared instead of the structures, so only what the list carries has to
  // survive the reading.
  EXPECT_EQ(ListaUltimiConfronto(letto), lista);
  // A short list only sets the years.
  OpzioniConfronto corto;
  // Set before the call to show that a short list leaves it alone. The years do not come from the
  // "1" in the list but from the year passed in: 2024 and the one before.
  corto.misura = 1;
  ApplicaListaUltimiConfronto(QStringLiteral("1|"), true, 2024, corto);
  EXPECT_EQ(corto.primoAnno, 2023);
  EXPECT_EQ(corto.ultimoAnno, 2024);
  EXPECT_EQ(corto.misura, 1);
}

}  // namespace
}  // namespace qo::test
