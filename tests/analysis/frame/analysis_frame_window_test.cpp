// The analysis frame as an analysis uses it: a small analysis of dated rows run through the
// window's "Elabora", its period errors, its automatic title, the double-click toggle and
// the parameter lines of the output controls.

#include "analysis/frame/analysis_frame_window.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/windows/categories.h"
#include "support/test_environment.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Porta;

// One source row of the test analysis: the period filters on the date, the town or the month
// groups it, and the value is what the groups add up.
struct RigaProva {
  QDate data;
  QString citta;
  double valore;
};

// An analysis of dated rows by month or by town, with its own reading counter.
class AnalisiProva : public FinestraAnalisi {
 public:
  // The pages are filled and the groupings named before PreparaFinestra, which comes last so that
  // it finds the window complete.
  explicit AnalisiProva(std::vector<RigaProva> fonte)
      : FinestraAnalisi(nullptr, "TFormProva", QStringLiteral("Prova")), fonte_(std::move(fonte)) {
    auto* pagina = new QWidget(this);
    platform::LayoutFinestra(pagina,
                             {PannelloPeriodo, ComboBox_Raggruppamento, CheckBox_Anno4Cifre});
    AggiungiPagina(pagina, QStringLiteral("Dati"));
    AggiungiPaginaUscita(QStringLiteral("Opzioni"));
    // Town carries no time kind and Mese does, which is what RaggruppaRighe branches on. The 1 is
    // the index chosen at opening, so tests that never touch the combo box run by month.
    ImpostaRaggruppamenti({{QStringLiteral("Città"), std::nullopt},
                           {QStringLiteral("Mese"), RaggruppamentoTempo::Mese}},
                          1);
    PreparaFinestra();
  }
  // The two counters tell a test how far a run got: one goes up when rows are read, the other when
  // they are grouped, so a run stopped early leaves them unchanged.
  int letture = 0;
  int raggruppamenti = 0;

 protected:
  QString NomeMisura() const override { return QStringLiteral("Importo"); }
  int CodiceFormatoMisura() const override { return 1; }
  // Refills lista_ from fonte_ with the rows of the period, both end days included. An empty
  // result still returns true, because finding no rows is not a failed reading.
  bool LeggiRighe(const PeriodoAnalisi& periodo) override {
    ++letture;
    // Without this a second run would add its rows to those of the first and double the sums.
    lista_.clear();
    const QDate da(periodo.annoDa, periodo.meseDa, periodo.giornoDa);
    const QDate a(periodo.annoA, periodo.meseA, periodo.giornoA);
    for (const RigaProva& r : fonte_)
      if (r.data >= da && r.data <= a) lista_.push_back(r);
    return true;
  }
  // Groups what the last LeggiRighe left in lista_, so the reading has to come first. A grouping
  // with a time kind goes in by date, the others by a text key.
  void RaggruppaRighe(RaggruppatoreAnalisi& g) override {
    ++raggruppamenti;
    const auto& tipo = RaggruppamentoScelto().tempo;
    for (const RigaProva& r : lista_) {
      if (tipo)
        g.AggiungiTempo(*tipo, r.data.day(), r.data.month(), r.data.year(), Periodo(), false,
                        CheckBox_Anno4Cifre->isChecked(), r.valore);
      else
        g.AggiungiEtichetta(ChiaveGruppoAnalisi(r.citta, QStringLiteral("- ALTRO")), r.valore);
    }
  }
  // The lines carry no names, only their position: switch, index, number, text. LeggiParametri
  // must take them in this same order, so a value added here has to be added there at the same
  // place.
  void ScriviParametri(RigheParametriAnalisi& righe) const override {
    righe.Interruttore(CheckBox_Diff->isChecked());
    righe.Indice(RadioGroup_Grafico->ItemIndex());
    righe.Numero(SpinEdit_Media->value());
    righe.Testo(Edit_Titolo->text());
  }
  // Calls on the reader consume the lines one after another, so swapping two of them would put a
  // value into the wrong control.
  void LeggiParametri(LettoreParametriAnalisi& l) override {
    CheckBox_Diff->setChecked(l.Interruttore());
    RadioGroup_Grafico->ImpostaItemIndex(l.Indice());
    SpinEdit_Media->setValue(static_cast<int>(l.Numero()));
    Edit_Titolo->setText(l.Testo());
  }

 private:
  // The full source stays as given at construction, while lista_ holds only the rows of the last
  // period read; that lets one window be run again over another period.
  std::vector<RigaProva> fonte_;
  std::vector<RigaProva> lista_;
};

// March 2023 gets 10 + 5 = 15, May 7 and February 2024 3, 25 in all. The town spellings differ on
// purpose in case and trailing blank, and one is empty.
std::vector<RigaProva> Righe() {
  return {{QDate(2023, 3, 15), QStringLiteral("roma"), 10},
          {QDate(2023, 3, 31), QStringLiteral("ROMA "), 5},
          {QDate(2023, 5, 2), QStringLiteral(""), 7},
          {QDate(2024, 2, 10), QStringLiteral("Milano"), 3}};
}

class FinestraAnalisiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    // Set after the base set-up, so this is the value in force when the windows are built.
    CodFormatoPercMeno = 22;
  }
};

TEST_F(FinestraAnalisiTest, ARunByMonthWithAndWithoutEmptyRows) {
  AnalisiProva f(Righe());
  // The ends fall exactly on the dates of the first and last rows, so a bound that left out its
  // own day would lose a row.
  f.PannelloPeriodo->Imposta(QDate(2023, 3, 15), QDate(2024, 2, 10));
  f.Elabora();
  // A reference to the live model, not a copy: after the second Elabora the same g reads the new
  // rows.
  const auto& g = f.JvSg->Modello();
  // The total is not counted as a data row: with three groups it stands at row 4.
  EXPECT_EQ(f.UltimaRigaDati(), 3);
  EXPECT_EQ(g.Cella(0, 0), QStringLiteral("Mese"));
  EXPECT_EQ(g.Cella(1, 0), QStringLiteral("Importo"));
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("Mar.2023"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("15"));
  EXPECT_EQ(g.Cella(0, 2), QStringLiteral("Mag.2023"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("Feb.2024"));
  EXPECT_EQ(g.Cella(0, 4), QStringLiteral("-   Totale"));
  EXPECT_EQ(g.Cella(1, 4), QStringLiteral("25"));
  EXPECT_EQ(g.Cella(2, 4), QStringLiteral("100,0%"));
  EXPECT_EQ(f.Edit_Titolo->text(), QStringLiteral("Importo Mese dal 15/03/2023 al 10/02/2024"));

  // Unticked, the months without rows between March 2023 and February 2024 stay as rows.
  f.CheckBox_TogliVuote->setChecked(false);
  f.Elabora();
  // March to December 2023 is 10 months, January and February 2024 are 2 more: 12 rows, the total
  // at 13.
  EXPECT_EQ(f.UltimaRigaDati(), 12);
  EXPECT_EQ(g.Cella(0, 12), QStringLiteral("Feb.2024"));
  // Row 2 is April 2023, a month without rows: its label and value stay blank and column 3, the
  // chart mark, says "No".
  EXPECT_EQ(g.Cella(0, 2), QString());
  EXPECT_EQ(g.Cella(1, 2), QString());
  EXPECT_EQ(g.Cella(3, 2), QStringLiteral("No"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("Mag.2023"));
  EXPECT_EQ(g.Cella(0, 13), QStringLiteral("-   Totale"));
}

TEST_F(FinestraAnalisiTest, ARunByTownAndTheDoubleClickToggle) {
  AnalisiProva f(Righe());
  f.ComboBox_Raggruppamento->setCurrentIndex(0);
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2024, 12, 31));
  f.Elabora();
  const auto& g = f.JvSg->Modello();
  ASSERT_EQ(f.UltimaRigaDati(), 3);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("ROMA"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("15"));
  // 15 of the total 25 is 60%.
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("60,0%"));
  // The groups stand in the order in which their first row was met, neither by name nor by value.
  EXPECT_EQ(g.Cella(0, 2), QStringLiteral("- ALTRO"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("MILANO"));

  // The signal takes the row first, Cella the column first. Both clicks are on row 1, in columns 2
  // and 0, and both flip its mark in column 3, so the column clicked makes no difference.
  emit f.JvSg->cellDoubleClicked(1, 2);
  EXPECT_EQ(g.Cella(3, 1), QStringLiteral("No"));
  emit f.JvSg->cellDoubleClicked(1, 0);
  EXPECT_EQ(g.Cella(3, 1), QStringLiteral("Si"));
  emit f.JvSg->cellDoubleClicked(4, 0);  // the total row
  EXPECT_EQ(g.Cella(3, 4), QString());
}

TEST_F(FinestraAnalisiTest, ExclusionAndSortingOnTheRunsGrid) {
  AnalisiProva f(Righe());
  f.ComboBox_Raggruppamento->setCurrentIndex(0);
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2024, 12, 31));
  // ROMA 15 (60%), - ALTRO 7 (28%), MILANO 3 (12%); sorted ascending by value after each
  // run and rows under 20% out of the charts.
  f.RadioGroup_Ordina->ImpostaItemIndex(1);
  // These switches are set before the run because sorting and exclusion are applied at its end,
  // with no separate call.
  f.CheckBox_Crescente->setChecked(true);
  f.CheckBox_OrdinaSucc->setChecked(true);
  f.CheckBox_EscludiSucc->setChecked(true);
  f.Edit_Soglia->setText(QStringLiteral("20"));
  f.Elabora();
  const auto& g = f.JvSg->Modello();
  // Reads the three data rows and the total from the model at the moment of the call, so it can be
  // used again after each change.
  const auto colonna = [&g](int c) {
    QStringList celle;
    for (int r = 1; r <= 4; ++r) celle << g.Cella(c, r);
    return celle;
  };
  EXPECT_EQ(colonna(0), (QStringList{"MILANO", "- ALTRO", "ROMA", "-   Totale"}));
  // MILANO's 12% is under 20 and gets "No"; 28% and 60% stay in. The total has no mark.
  EXPECT_EQ(colonna(3), (QStringList{"No", "Si", "Si", ""}));

  // With "max" the rows at or above the threshold leave the charts.
  f.CheckBox_Max->setChecked(true);
  // Works on the grid as it stands, without a new run. The marks are set afresh, so MILANO returns
  // to "Si" while the other two leave.
  f.Escludi();
  EXPECT_EQ(colonna(3), (QStringList{"Si", "No", "No", ""}));
  // "nessuno" puts the rows back in the order of the run.
  f.RadioGroup_Ordina->ImpostaItemIndex(3);
  f.OrdinaDati();
  EXPECT_EQ(colonna(0), (QStringList{"ROMA", "- ALTRO", "MILANO", "-   Totale"}));
  // Column 4 reads 1, 2, 3 again once the rows are back in the order of the run.
  EXPECT_EQ(colonna(4), (QStringList{"1", "2", "3", ""}));

  // A threshold that is not a number is reported with the group box's caption.
  f.Edit_Soglia->setText(QStringLiteral("dieci"));
  f.Escludi();
  bool segnalato = false;
  for (const auto& m : Porta().messaggi)
    segnalato |= m.testo.contains(QStringLiteral("Dati numerici errati"));
  EXPECT_TRUE(segnalato);
}

// A period over a hundred years says "data errata" and ends the run: the previous result is
// not grouped again nor shown as a new one.
TEST_F(FinestraAnalisiTest, APeriodOverAHundredYearsEndsTheRun) {
  AnalisiProva f(Righe());
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2024, 12, 31));
  f.Elabora();
  ASSERT_EQ(f.letture, 1);
  ASSERT_EQ(f.raggruppamenti, 1);
  const QString titolo = f.Edit_Titolo->text();
  const QString primo = f.JvSg->Modello().Cella(0, 1);

  // The other grouping is chosen so that a wrongly repeated grouping would show: the header would
  // no longer read "Mese".
  f.ComboBox_Raggruppamento->setCurrentIndex(0);
  // 1900 to 2024 is 125 years, beyond both the 30 that ask for confirmation and the 100 that are
  // refused.
  f.PannelloPeriodo->Imposta(QDate(1900, 1, 1), QDate(2024, 12, 31));
  // The answer has to be waiting before Elabora, which asks the question while it runs.
  Porta().Rispondi(RispostaSi);  // "Confermi elaborazione superiore a 30 anni"
  f.Elabora();
  // Still 1 from the first run: the period is refused before LeggiRighe is called.
  EXPECT_EQ(f.letture, 1);
  EXPECT_EQ(f.raggruppamenti, 1);
  EXPECT_EQ(f.JvSg->Modello().Cella(0, 0), QStringLiteral("Mese"));
  EXPECT_EQ(f.JvSg->Modello().Cella(0, 1), primo);
  EXPECT_EQ(f.Edit_Titolo->text(), titolo);
  bool dataErrata = false;
  for (const auto& m : Porta().messaggi)
    dataErrata |= m.testo.contains(QStringLiteral("data errata"));
  EXPECT_TRUE(dataErrata);

  // An end before the start ends it the same way.
  f.PannelloPeriodo->Imposta(QDate(2024, 1, 2), QDate(2024, 1, 1));
  f.Elabora();
  EXPECT_EQ(f.letture, 1);
}

TEST_F(FinestraAnalisiTest, TheFrameFitsTheScreen) {
  AnalisiProva f(Righe());
  EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
}

TEST_F(FinestraAnalisiTest, TheYearBoxSetsTheWholeYear) {
  AnalisiProva f(Righe());
  f.PannelloPeriodo->SpinEdit_Anno->setValue(2021);
  EXPECT_EQ(f.PannelloPeriodo->Da(), QDate(2021, 1, 1));
  EXPECT_EQ(f.PannelloPeriodo->A(), QDate(2021, 12, 31));
}

TEST_F(FinestraAnalisiTest, ChartModeOptionsFollowTheChoice) {
  AnalisiProva f(Righe());
  // isHidden tells whether the control itself was hidden. The window is never shown here, so
  // isVisible would be false for all its controls and prove nothing.
  EXPECT_TRUE(f.CheckBox_Diff->isHidden());
  EXPECT_TRUE(f.SpinEdit_Media->isHidden());
  EXPECT_TRUE(f.CheckBox_Crescente->isHidden());
  // A click takes the user's way through the button, so the handlers that show the options are
  // tested too. Choice 4 is the moving average.
  f.RadioGroup_Grafico->Pulsante(4)->click();
  EXPECT_FALSE(f.CheckBox_Diff->isHidden());
  EXPECT_FALSE(f.SpinEdit_Media->isHidden());
  EXPECT_EQ(f.Label_ModoGrafico->text(), TestoModoGrafico(ModoGrafico::MediaMobile));
  f.RadioGroup_Ordina->Pulsante(1)->click();
  EXPECT_FALSE(f.CheckBox_Crescente->isHidden());
  EXPECT_FALSE(f.CheckBox_OrdinaSucc->isHidden());
}

TEST_F(FinestraAnalisiTest, ParameterLinesRoundTripThroughTheWindow) {
  AnalisiProva f(Righe());
  f.CheckBox_Diff->setChecked(true);
  f.RadioGroup_Grafico->ImpostaItemIndex(4);
  f.SpinEdit_Media->setValue(7);
  f.Edit_Titolo->setText(QStringLiteral("Vendite"));
  const QStringList righe = f.RigheParametri();
  // Four lines from ScriviParametri, then 90 more and the end marker.
  ASSERT_EQ(righe.size(), 4 + 90 + 1);
  EXPECT_EQ(righe.mid(0, 4), (QStringList{"1", "4", "7", "Vendite"}));
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));

  AnalisiProva g(Righe());
  // Starts as true so that the check below proves the call itself clears it.
  bool errore = true;
  g.ApplicaRigheParametri(righe, errore);
  EXPECT_FALSE(errore);
  EXPECT_TRUE(g.CheckBox_Diff->isChecked());
  EXPECT_EQ(g.RadioGroup_Grafico->ItemIndex(), 4);
  EXPECT_EQ(g.SpinEdit_Media->value(), 7);
  EXPECT_EQ(g.Edit_Titolo->text(), QStringLiteral("Vendite"));
}

TEST(LarghezzeColonneAnalisi, WidthsByTheLongestTexts) {
  // Texts of 20, 10, 5, 2 and 3 characters: A = 40 (under 800 × 120 / 800 = 120).
  const std::vector<int> l = LarghezzeColonneDaTesti({20, 10, 5, 2, 3}, 800, 400);
  // The 400 available are shared by text length: 400 / 40 = 10 for a character, so 20 characters
  // get 200 and 2 get 20.
  EXPECT_EQ(l, (std::vector<int>{200, 100, 50, 20, 30}));
  // A limited to 120 / 800 of a 400-wide form (60): the shares grow, 4% at least.
  const std::vector<int> m = LarghezzeColonneDaTesti({60, 30, 0}, 400, 300);
  // The lengths add up to 90 but are divided by 60: 300 × 60 / 60 = 300 and 300 × 30 / 60 = 150.
  // The empty column gets 4% of 300, which is 12. The sum, 462, may exceed the 300 available.
  EXPECT_EQ(m, (std::vector<int>{300, 150, 12}));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Choice 0 lets all numbers through, even with "diverso"; 1 and 2 look for the number in the
// filter text. The leading zero matters: 2 is searched as "02", which "01 05 12" lacks, while a
// bare "2" would be found inside "12". Three digits such as 101 stay as they are.
TEST(FiltroCategorieAnalisi, TheNumberInTwoDigitsMustOccurInTheFilter) {
  struct Caso {
    int scelta;
    const char* filtro;
    bool diverso;
    int numero;
    bool passa;
  } const casi[] = {
      {0, "", false, 5, true},         {0, "", true, 5, true},
      {1, "03", false, 3, true},       {1, "03", false, 30, false},
      {2, "01 05 12", false, 5, true}, {2, "01 05 12", false, 2, false},
      {2, "01 05 12", true, 5, false}, {2, "01 05 12", true, 2, true},
      {2, "101", false, 101, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.filtro) + " " + std::to_string(c.numero));
    EXPECT_EQ(PassaFiltroCategoria(c.scelta, QString::fromUtf8(c.filtro), c.diverso, c.numero),
              c.passa);
  }
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

class GruppiCategorieTest : public test::AmbienteTest {};

TEST_F(GruppiCategorieTest, AGroupShowsOnlyWithCategoriesAndFiltersByTheChosenOne) {
  // The first index is the kind of category, the second the category's number.
  TabellaCategorie[0][3] = QStringLiteral("Grossisti");
  TabellaCategorie[0][12] = QStringLiteral("Dettaglio");
  EtichetteCategorie[0] = QStringLiteral("Tipo cliente");
  GruppoCategoriaAnalisi g(nullptr, "GroupBox_CatCliA", 0);
  EXPECT_TRUE(g.Prepara(false));
  EXPECT_EQ(g.title(), QStringLiteral("Tipo cliente"));
  // Only numbers with a name enter the list, so a position is not a number: position 1 is category
  // 12.
  ASSERT_EQ(g.ComboBox_Categoria->count(), 2);
  EXPECT_EQ(g.ComboBox_Categoria->itemText(1), QStringLiteral("12 Dettaglio"));
  // No category 99 exists, yet it passes, because "tutte" compares nothing.
  EXPECT_TRUE(g.Passa(99));  // "tutte"
  EXPECT_TRUE(g.CheckBox_Diverso->isHidden());
  g.ImpostaScelta(1);
  g.ComboBox_Categoria->setCurrentIndex(1);
  EXPECT_FALSE(g.CheckBox_Diverso->isHidden());
  EXPECT_EQ(g.TestoFiltro(), QStringLiteral("12"));
  EXPECT_TRUE(g.Passa(12));
  EXPECT_FALSE(g.Passa(3));
  g.CheckBox_Diverso->setChecked(true);
  EXPECT_FALSE(g.Passa(12));
  EXPECT_TRUE(g.Passa(3));
  g.ImpostaScelta(2);
  // Switched off before the list is tried, or the two results below would be reversed.
  g.CheckBox_Diverso->setChecked(false);
  g.Edit_Elenco->setText(QStringLiteral("03 12"));
  EXPECT_TRUE(g.Passa(3));
  EXPECT_FALSE(g.Passa(4));

  // Kind 1 has no names here, so Prepara returns false and hides the group.
  GruppoCategoriaAnalisi vuoto(nullptr, "GroupBox_CatCliB", 1);
  EXPECT_FALSE(vuoto.Prepara(false));
  EXPECT_TRUE(vuoto.isHidden());
}

TEST_F(GruppiCategorieTest, TheMultiCategoryKeyJoinsTheTickedKinds) {
  TabellaCategorie[0][3] = QStringLiteral("Grossisti");
  TabellaCategorie[3][5] = QStringLiteral("Viti");
  // Customer A (kind 0) and article A (kind 3, fifth in the list) ticked.
  const std::array<bool, 7> spuntati{true, false, false, false, true, false, false};
  // Read at the ticked positions only: 3 at position 0 and 5 at position 4. The position is not
  // the kind, since position 4 looks up kind 3. The 1s belong to unticked kinds and leave no trace
  // in the key.
  const std::array<int, 7> numeri{3, 1, 1, 1, 5, 1, 1};
  EXPECT_EQ(ChiaveMultiCategorie(spuntati, numeri, true), QStringLiteral("03 Grossisti + 05 Viti"));
  EXPECT_EQ(ChiaveMultiCategorie(spuntati, numeri, false), QStringLiteral("Grossisti + Viti"));
  AnalisiProva f(Righe());
  EXPECT_EQ(f.CheckListBox_MultiCategorie->count(), 7);
  // An array built with {} is all false: nothing is ticked at opening.
  EXPECT_EQ(f.MultiCategorieSpuntate(), (std::array<bool, 7>{}));
}

}  // namespace
}  // namespace qo
