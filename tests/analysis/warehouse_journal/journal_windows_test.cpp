// The two warehouse-journal analysis windows walked as a person does: opened from the menu
// entries on an empty data folder (they fit the screen, a run reports the missing journals and
// shows an empty result), then run on the three-year journal of journal_fixture.h.

#include "analysis/warehouse_journal/variation_window.h"
#include "analysis/warehouse_journal/warehouse_analysis_window.h"

#include "analysis/analysis_windows.h"
#include "analysis/warehouse_journal/journal_fixture.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/windows/categories.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::NumeroCella;

// Common ground of the window tests. SetUp fixes the working date and the amounts' format before a
// test builds its window, and the journal is left out, so a test that wants movements calls
// ScriviGiornale itself. Tests that skip it run on an empty folder and meet the messages about
// missing journals.
class FinestreAnalisiMagazzino : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The opening values expected further down follow from this year: 1 January to 31 December
    // 2024 in the analysis window, 2021 to 2024 with 2023 as the base year in the variation
    // window. Changing it means changing those expectations too.
    AnnoLavoro = 2024;
    MeseLavoro = 6;
    GiornoLavoro = 30;
    CodFormatoImporti = 12;
  }
  // Call it before the run button is clicked, since the figures come from the journals on disk.
  // The ASSERT ends only this helper when the write fails: the test is marked as failed but
  // carries on with its next line.
  void ScriviGiornale() {
    auto righe = test::GiornaleAnalisi();
    ASSERT_TRUE(AccodaRighePnotaMag(righe, false));
  }
  // Joins the shown texts with line breaks, so that one contains() looks through them together. It
  // tells that a message appeared, not when or how many times.
  QString Messaggi() { return porta().testiMostrati().join(u'\n'); }
};

TEST_F(FinestreAnalisiMagazzino, AnalysisFromTheMenuOnAnEmptyFolder) {
  bool aperta = false;
  // The handler is found by the dialog's name and has to be registered before the window is
  // opened. The static_cast below relies on that name belonging to a TFormvStatis; nothing checks
  // it at run time.
  porta().gestori[QStringLiteral("FormvStatis")] = [&](QDialog& d) {
    aperta = true;
    auto& f = static_cast<TFormvStatis&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    // The working year, grouped by month, amounts of sales.
    EXPECT_EQ(f.PannelloPeriodo->Da(), QDate(2024, 1, 1));
    EXPECT_EQ(f.PannelloPeriodo->A(), QDate(2024, 12, 31));
    EXPECT_EQ(f.ComboBox_Raggruppamento->currentText(), QStringLiteral("Mese"));
    EXPECT_EQ(f.RadioGroup_Misura->ItemIndex(), MisPrezzo);
    test::Clicca(f, QStringLiteral("Button_Elabora"));
    // With no movements the last data row is still 1, not 0. Row 2 is where the total would stand,
    // one below the last data row, and its cell stays empty rather than showing a zero.
    EXPECT_EQ(f.UltimaRigaDati(), 1);
    EXPECT_EQ(f.JvSg->Cella(1, 2), QString());
    f.close();
  };
  ApriAnalisiMagazzino();
  // The expectations inside the handler count for nothing if it never runs; this flag turns a
  // window that did not open into a failure.
  EXPECT_TRUE(aperta);
  EXPECT_TRUE(Messaggi().contains(QStringLiteral("File Prima Nota anno 2024 non trovato")))
      << Messaggi().toStdString();
  // The period is kept for the next opening.
  EXPECT_EQ(ValoriTenutiAnalisiMagazzino.da, QDate(2024, 1, 1));
}

TEST_F(FinestreAnalisiMagazzino, AnalysisWindowRunsOnTheJournal) {
  ScriviGiornale();
  TFormvStatis f;
  // Starting in 2023 leaves out the two sales of 2022, worth 10 and 20; with them the total below
  // would be 288 instead of 258.
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2024, 12, 31));
  // The grouping constants are one higher than their position in the combo box, hence the - 1. The
  // measure constants are used as item indexes unchanged.
  f.ComboBox_Raggruppamento->setCurrentIndex(RagCitta - 1);
  test::Clicca(f, QStringLiteral("Button_Elabora"));
  // Four towns, sorted by name: "- ALTRO" for the sale without a town (30), MILANO (60), NAPOLI
  // (10) and ROMA (158). The total of 258 follows in row 5.
  ASSERT_EQ(f.UltimaRigaDati(), 4);
  EXPECT_EQ(f.JvSg->Cella(0, 4), QStringLiteral("ROMA"));
  // ROMA is 122 in 2023 (20 + 12 + 60 + 20, and 10 from the kind 9 movement) plus 36 in 2024.
  EXPECT_NEAR(NumeroCella(f.JvSg->Cella(1, 4)), 158, 0.005);
  EXPECT_EQ(f.JvSg->Cella(0, 5), QStringLiteral("-   Totale"));
  EXPECT_NEAR(NumeroCella(f.JvSg->Cella(1, 5)), 258, 0.005);
  // Seven movements of 2023 and four of 2024. The sale of 12/05 with quantity and price 0 is
  // counted although it adds nothing to the amounts, and so is the kind 9 movement.
  EXPECT_EQ(f.Stato().movimenti, 11);
  EXPECT_TRUE(f.Label_Stato->text().contains(QStringLiteral("11")))
      << f.Label_Stato->text().toStdString();
  // The title made at the run: measure, grouping, period.
  EXPECT_TRUE(f.Edit_Titolo->text().startsWith(QStringLiteral("Importo Città dal ")))
      << f.Edit_Titolo->text().toStdString();

  // "% ricarico" with the amounts divided by 10: the mark-up does not change.
  f.RadioGroup_Misura->ImpostaItemIndex(MisRicarico);
  f.CheckBox_Dividi->setChecked(true);
  f.Edit_Divisore->setText(QStringLiteral("10"));
  test::Clicca(f, QStringLiteral("Button_Elabora"));
  // Row 1 is the sale without a town: price 30 over cost 20 gives 50%, and 3 over 2 after the
  // division gives the same.
  EXPECT_NEAR(NumeroCella(f.JvSg->Cella(1, 1)), 50, 0.01);
  EXPECT_EQ(f.JvSg->Cella(0, 5), QStringLiteral("-   Ricarico medio"));
  // The overall mark-up comes from the sums, 258 over a cost of 172, which is 50%. Averaging the
  // four towns' percentages would give about 51.6, so the tolerance tells the two apart.
  EXPECT_NEAR(NumeroCella(f.JvSg->Cella(1, 5)), 8600.0 / 172, 0.01);

  // "Acquisti" turns the price into the cost and counts the purchase side.
  f.CheckBox_Dividi->setChecked(false);
  // The measure goes back to the price first, so that the click on "Acquisti" has something to
  // turn into the cost. The division is switched off above because 173 is the undivided figure.
  f.RadioGroup_Misura->ImpostaItemIndex(MisPrezzo);
  test::Clicca(f, QStringLiteral("RadioButton_Acquisti"));
  EXPECT_EQ(f.RadioGroup_Misura->ItemIndex(), MisCosto);
  f.ComboBox_Raggruppamento->setCurrentIndex(RagCliente - 1);
  test::Clicca(f, QStringLiteral("Button_Elabora"));
  // Three parties: FORNITORE SPA 120 (60 + 60), ROSSI 5 from the kind 9 movement, which counts on
  // this side too, and Saldo 48, together 173. The production movement of kind 6 has no party and
  // would add a fourth row if it were counted.
  ASSERT_EQ(f.UltimaRigaDati(), 3);
  EXPECT_NEAR(NumeroCella(f.JvSg->Cella(1, 4)), 173, 0.005);
}

TEST_F(FinestreAnalisiMagazzino, ChartsOfTheYearColumns) {
  ScriviGiornale();
  TFormvStatis f;
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2024, 12, 31));
  f.ComboBox_Raggruppamento->setCurrentIndex(RagCitta - 1);
  f.CheckBox_DivisiAnno->setChecked(true);
  test::Clicca(f, QStringLiteral("Button_Elabora"));
  ASSERT_EQ(f.UltimaRigaDati(), 4);
  // The bar chart: one point per row marked "Si".
  QStringList barre;
  // The chart's data file is read while the chart dialog is open, then the dialog is rejected. The
  // lines go into a variable of the test because they are checked after EseguiGrafico returns.
  porta().gestori[QStringLiteral("TFormGbar")] = [&barre](QDialog& d) {
    EXPECT_TRUE(platform::LeggiRigheTesto(PercorsoDGrafico(), barre));
    d.reject();
  };
  f.EseguiGrafico(ComandoGrafico::Barre);
  // One title line, then a label and a value for each row: 1 + 4 * 2 = 9 lines. ROMA, the fourth
  // row, therefore has its label at 7 and its value at 8.
  ASSERT_GE(barre.size(), 9);
  EXPECT_EQ(barre[0], f.Edit_Titolo->text());
  EXPECT_EQ(barre[1], QStringLiteral("- ALTRO"));
  EXPECT_NEAR(NumeroCella(barre[2]), 30, 0.005);
  EXPECT_EQ(barre[7], QStringLiteral("ROMA"));
  EXPECT_NEAR(NumeroCella(barre[8]), 158, 0.005);
  // The multiple bars: for each row a point per year, "year.label"; two points a series.
  QStringList multiple;
  porta().gestori[QStringLiteral("TFormGtot")] = [&multiple](QDialog& d) {
    EXPECT_TRUE(platform::LeggiRigheTesto(PercorsoDGrafico(), multiple));
    d.reject();
  };
  f.EseguiGrafico(ComandoGrafico::MultiBarre);
  // One title line, then for each row a label and a value per year: 1 + 4 * 2 * 2 = 17 lines. Row
  // n starts at 1 + 4 * (n - 1), so ROMA, the fourth, starts at 13.
  ASSERT_GE(multiple.size(), 17);
  EXPECT_EQ(multiple[1], QStringLiteral("2023.- ALTRO"));
  // The only sale without a town is of 31/12/2024. Its 2023 point is still written, with 0, so
  // that each row keeps one point per year.
  EXPECT_NEAR(NumeroCella(multiple[2]), 0, 0.005);
  EXPECT_EQ(multiple[3], QStringLiteral("2024.- ALTRO"));
  EXPECT_NEAR(NumeroCella(multiple[4]), 30, 0.005);
  EXPECT_EQ(multiple[13], QStringLiteral("2023.ROMA"));
  EXPECT_NEAR(NumeroCella(multiple[14]), 122, 0.005);
  EXPECT_EQ(multiple[15], QStringLiteral("2024.ROMA"));
  EXPECT_NEAR(NumeroCella(multiple[16]), 36, 0.005);
}

TEST_F(FinestreAnalisiMagazzino, AnalysisParameterLinesGoBackToTheControls) {
  TFormvStatis f;
  f.ComboBox_Raggruppamento->setCurrentIndex(RagProvincia - 1);
  f.RadioGroup_Misura->ImpostaItemIndex(MisUtile);
  f.CheckBox_AnalizzaDal->setChecked(true);
  f.SpinEdit_MeseA->setValue(3);
  f.Edit_Filtro[FilZona]->setText(QStringLiteral("NORD"));
  f.CheckBox_Filtro[FilZona]->setChecked(true);
  const QStringList righe = f.RigheParametri();
  // 99 values, 90 empty lines and the end marker.
  ASSERT_EQ(righe.size(), 99 + 90 + 1);
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(righe[0], QStringLiteral("1"));      // "Analizzare dal"
  EXPECT_EQ(righe[44], QStringLiteral("1"));     // grouping index of "Provincia"
  EXPECT_EQ(righe[59], QStringLiteral("NORD"));  // zone filter text
  EXPECT_EQ(righe[62], QStringLiteral("1"));     // "Vendite"
  EXPECT_EQ(righe[85], QStringLiteral("3"));     // measure "utile"
  EXPECT_EQ(righe[92], QStringLiteral("3"));     // end month of the per-year window

  TFormvStatis g;
  bool errore = false;
  g.ApplicaRigheParametri(righe, errore);
  EXPECT_FALSE(errore);
  EXPECT_EQ(g.ComboBox_Raggruppamento->currentIndex(), RagProvincia - 1);
  EXPECT_EQ(g.RadioGroup_Misura->ItemIndex(), MisUtile);
  EXPECT_TRUE(g.CheckBox_AnalizzaDal->isChecked());
  EXPECT_EQ(g.SpinEdit_MeseA->value(), 3);
  EXPECT_EQ(g.Edit_Filtro[FilZona]->text(), QStringLiteral("NORD"));
  // Comparing the whole list also covers controls not checked one by one. A line that was not
  // applied shows up only where the saved value differs from what a fresh window holds, which is
  // why several controls are changed first.
  EXPECT_EQ(g.RigheParametri(), righe);
}

// What both windows read from their controls alike: the text filters and their options, the
// side of the movements ("Vendite" at opening) and the customers' choice by its item.
TEST_F(FinestreAnalisiMagazzino, FiltersSideAndCustomersReadAlikeByBothWindows) {
  // Generic over the two window classes, which share most control names. The "diverso" box is
  // named differently in each, so the caller passes it in. With f of a dependent type, findChild
  // needs the template keyword.
  const auto controlla = [](auto& f, QCheckBox* diverso) {
    auto* lato = f.template findChild<QGroupBox*>(QStringLiteral("GroupBox_Lato"));
    ASSERT_NE(lato, nullptr);
    EXPECT_EQ(lato->title(), QStringLiteral(" Seleziona solo i movimenti relativi a ... "));
    EXPECT_EQ(f.RadioButton_Vendite->text(), QStringLiteral("Vendite"));
    EXPECT_EQ(f.RadioButton_Acquisti->text(), QStringLiteral("Acquisti"));
    EXPECT_TRUE(f.RadioButton_Vendite->isChecked());
    EXPECT_TRUE(f.Parametri().vendite);
    f.RadioButton_Acquisti->setChecked(true);
    EXPECT_FALSE(f.Parametri().vendite);

    // Only filter 1 is switched on, but each one gets its own text. This shows that texts are read
    // even for filters that are off, and that no flag or text lands on another filter's index.
    for (std::size_t i = 0; i < f.CheckBox_Filtro.size(); ++i) {
      f.CheckBox_Filtro[i]->setChecked(i == 1);
      f.Edit_Filtro[i]->setText(QStringLiteral("T%1").arg(i));
    }
    f.CheckBox_Parziale->setChecked(true);
    f.CheckBox_Contenuto->setChecked(false);
    f.CheckBox_RicLista->setChecked(true);
    diverso->setChecked(true);
    const auto p = f.Parametri();
    for (std::size_t i = 0; i < p.filtri.size(); ++i) {
      EXPECT_EQ(p.filtri[i].attivo, i == 1) << i;
      EXPECT_EQ(p.filtri[i].testo, QStringLiteral("T%1").arg(i));
    }
    EXPECT_TRUE(p.opzioniTesto.parziale);
    EXPECT_FALSE(p.opzioniTesto.contenuto);
    EXPECT_TRUE(p.opzioniTesto.ricLista);
    EXPECT_TRUE(p.opzioniTesto.diverso);

    const std::pair<int, SceltaClienti> clienti[] = {
        {0, SceltaClienti::Nuovi}, {1, SceltaClienti::Abituali}, {2, SceltaClienti::Tutti}};
    for (const auto& [voce, scelta] : clienti) {
      f.RadioGroup_Clienti->ImpostaItemIndex(voce);
      EXPECT_EQ(f.Parametri().clienti, scelta) << voce;
    }
  };
  {
    TFormvStatis f;
    controlla(f, f.CheckBox_DiversoTesto);
  }
  {
    TFormvRpVend f;
    controlla(f, f.CheckBox_Diverso);
  }
}

// Each category group shows only when its kind has categories; when no group of the
// customers' page (or of the articles' page) shows, that page shows its category-filter
// message instead. Both windows prepare their pages alike.
TEST_F(FinestreAnalisiMagazzino, CategoryMessagesShowWhereNoGroupIs) {
  const QString msgClienti = QStringLiteral(
      "E' possibile utilizzare il filtro sulle categorie relative ai \r\nClienti/Fornitori solo "
      "se precedentemente sono state impostate le stesse \r\ndal menu Analisi > Categorie "
      "Clienti/ Fornitori");
  const struct {
    const char* nome;
    int tipo;  // the category kind given a category, -1 none
    bool messaggioClienti;
    bool messaggioArticoli;
  } casi[] = {{"none", -1, true, true},
              {"customer kind A", 0, false, true},
              {"commodity", 6, true, false},
              {"article kind B", 4, true, false}};
  // The groups are passed in because the two windows keep them under different member names. For
  // commodity, kind 6, the customers' message shows, the articles' message does not, and the group
  // of kind 6 is the only one left showing.
  const auto controlla = [&](auto& f, const auto& gruppi, int tipo, bool clienti, bool articoli) {
    // isHidden() is used because these windows are never shown: isVisible() would be false for
    // each child, whether hidden on purpose or not.
    EXPECT_EQ(!f.Label_MsgClienti->isHidden(), clienti);
    EXPECT_EQ(!f.Label_MsgProdotti->isHidden(), articoli);
    EXPECT_EQ(f.Label_MsgClienti->text(), msgClienti);
    EXPECT_TRUE(f.Label_MsgProdotti->text().startsWith(
        QStringLiteral("E' possibile utilizzare il filtro sulle categorie ")));
    for (const GruppoCategoriaAnalisi* g : gruppi)
      EXPECT_EQ(!g->isHidden(), g->TipoCategoria() == tipo) << g->objectName().toStdString();
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The category table is global, so a name left by the case before would make a second group
    // show. It has to be set before the window is built, as the window is checked right after
    // construction.
    for (auto& tabella : TabellaCategorie)
      for (auto& nome : tabella) nome.clear();
    // A single name at index 4, with the entries before it blank, must be enough for the kind to
    // count as having categories. With -1 the table stays empty and no group matches.
    if (c.tipo >= 0) TabellaCategorie[std::size_t(c.tipo)][4] = QStringLiteral("Quarta");
    {
      SCOPED_TRACE("TFormvStatis");
      TFormvStatis f;
      controlla(f, f.Gruppo_Categoria, c.tipo, c.messaggioClienti, c.messaggioArticoli);
    }
    {
      SCOPED_TRACE("TFormvRpVend");
      TFormvRpVend f;
      controlla(f, f.Riquadro_Categoria, c.tipo, c.messaggioClienti, c.messaggioArticoli);
    }
  }
}

TEST_F(FinestreAnalisiMagazzino, VariationFromTheMenuOnAnEmptyFolder) {
  bool aperta = false;
  porta().gestori[QStringLiteral("FormvRpVend")] = [&](QDialog& d) {
    aperta = true;
    auto& f = static_cast<TFormvRpVend&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.SpinEdit_AnnoDa->value(), 2021);
    EXPECT_EQ(f.SpinEdit_AnnoA->value(), 2024);
    EXPECT_EQ(f.SpinEdit_AnnoVar->value(), 2023);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Analisi Variazione delle Vendite")))
        << f.windowTitle().toStdString();
    // Four years: the variation options and the row are offered.
    EXPECT_FALSE(f.CheckBox_Media->isHidden());
    EXPECT_FALSE(f.CheckBox_RigaVar->isHidden());
    test::Clicca(f, QStringLiteral("Button_Analizza"));
    // The missing years keep their columns: 2021 to 2024 fill columns 1 to 4, which puts the
    // variation in column 5.
    EXPECT_EQ(f.StringGrid1->Cella(1, 0), QStringLiteral("2021"));
    EXPECT_EQ(f.StringGrid1->Cella(5, 0), QStringLiteral("2024-2023"));
    EXPECT_EQ(f.Label_ContatoriValore->text(), QString());
    f.close();
  };
  ApriAnalisiVariazioneMagazzino();
  EXPECT_TRUE(aperta);
  for (int anno = 2021; anno <= 2024; ++anno)
    EXPECT_TRUE(
        Messaggi().contains(QStringLiteral("File Prima Nota anno %1 non trovato").arg(anno)));
  // The settings are kept for the next opening.
  EXPECT_TRUE(ParamVariazioneMagazzino.startsWith(QStringLiteral("2021|2024|1|S|S|S|N|N|N|N|N|")))
      << ParamVariazioneMagazzino.toStdString();
}

TEST_F(FinestreAnalisiMagazzino, VariationWindowRunsAndRedraws) {
  ScriviGiornale();
  TFormvRpVend f;
  f.SpinEdit_AnnoDa->setValue(2022);
  f.SpinEdit_AnnoA->setValue(2024);
  test::Clicca(f, QStringLiteral("Button_Analizza"));
  // Column 3 is 2024, the third year from 2022. Row 14 is the total, after the header, twelve
  // months and the variation row: 46 + 40 + 30 = 116.
  EXPECT_NEAR(NumeroCella(f.StringGrid1->Cella(3, 14)), 116, 0.005);
  EXPECT_EQ(f.Label_Contatori->text(), QStringLiteral("Reg. di P.N. analizzate:"));
  // Twelve movements added out of thirteen examined; the difference is the zero sale of May 2023.
  EXPECT_EQ(f.Label_ContatoriValore->text(), QStringLiteral("12/ 13"));
  // An empty divisor is no number to complain about.
  EXPECT_FALSE(Messaggi().contains(QStringLiteral("Valore numerico errato")));
  EXPECT_TRUE(f.Edit_Titolo->text().startsWith(QStringLiteral("Variazione  delle Vendite")))
      << f.Edit_Titolo->text().toStdString();
  // The quarters from the sums of the run, and back.
  test::Clicca(f, QStringLiteral("CheckBox_Trimestri"));
  // Header, four quarters, variation row and total make 7 rows; with months they are 15. The first
  // quarter of 2024 is 46 + 40 = 86, and "Button_Analizza" is not clicked again for it.
  EXPECT_EQ(f.StringGrid1->rowCount(), 7);
  EXPECT_NEAR(NumeroCella(f.StringGrid1->Cella(3, 1)), 86, 0.005);
  test::Clicca(f, QStringLiteral("CheckBox_Trimestri"));
  EXPECT_EQ(f.StringGrid1->rowCount(), 15);

  // The parameter lines round trip.
  const QStringList righe = f.RigheParametri();
  ASSERT_EQ(righe.size(), 95 + 120 + 1);
  EXPECT_EQ(righe[83], QStringLiteral("2022"));
  EXPECT_EQ(righe[84], QStringLiteral("2024"));
  TFormvRpVend g;
  bool errore = false;
  g.ApplicaRigheParametri(righe, errore);
  EXPECT_FALSE(errore);
  EXPECT_EQ(g.SpinEdit_AnnoDa->value(), 2022);
  EXPECT_EQ(g.RigheParametri(), righe);
}

}  // namespace
}  // namespace qo
