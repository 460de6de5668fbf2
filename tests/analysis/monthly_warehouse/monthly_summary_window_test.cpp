// The window of the monthly warehouse summary: its entry from an empty data folder, and the
// window on chosen articles computed, with its column presets, null rows and grouping.

#include "analysis/monthly_warehouse/monthly_summary_window.h"
#include "../../documents/test_registries.h"
#include "analysis/analysis_windows.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// Fixture for the window tests: a fresh archive folder, single-user mode, the work date 15/06/2024
// and a two-article registry with both articles chosen. The journal is not part of the set-up. A
// test that needs movements calls ScriviMovimento before it presses Calcola, and one that does not
// gets the missing-journal message.
class FinestraRiepilogoTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirProgramma + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    NumTentativiRete = 2;
    ScalaAttesaTentativi = 0.01;
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    CodFormatoQuantita = 14;
    // The number beside each text is a key declared in the field list of "articoli" below.
    // ValidoSel marks the article as chosen, so both take part in the calculation.
    articoli.Aggiungi({{1, "VITE"}, {3, "Vite M6"}, {7, "FERRO"}})->ValidoSel = true;
    articoli.Aggiungi({{1, "RONDELLA"}, {3, "Rondella"}, {7, "FERRO"}})->ValidoSel = true;
    ArchivioArticoli = &articoli.a;
  }
  // The global points into a member of this fixture, so it is cleared here, before that member is
  // destroyed.
  void TearDown() override {
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  // Writes the 2024 journal with one movement: 4 pieces of VITE on 10/02/2024, and nothing for
  // RONDELLA. A failed ASSERT leaves only this helper; the calling test goes on.
  void ScriviMovimento() {
    REC_PNOT2v e;
    e.NumPN = 1;
    e.TpMovPN = 4;
    e.PNG = 10, e.PNM = 2, e.PNA = 2024;
    e.CodArt3 = QStringLiteral("VITE");
    e.QTA = 4;
    e.PnImporto = 10;
    QByteArray dati(DimRecPnotaMag, '\0');
    dati[DimRecPnotaMag - 1] = 'N';
    dati += CompattaRecPnota(e);
    // The year must agree with PNA and with AnnoLavoro, which the window takes as its starting
    // year. The file is closed when "f" goes out of scope, before a window reads it.
    QFile f(NomeFilePnotaMag(2024, false));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  // The key 7, which holds "FERRO", is fourth in this list; that is why the grouping test reaches
  // it with CampoAnagrafica = 4.
  RegistroProva articoli{AArticoli78, {{1, 10}, {3, 20}, {20, 2}, {7, 10}}};
};

TEST_F(FinestraRiepilogoTest, SenzaArticoliSceltiNonSiApre) {
  // The person closes the search of the articles without choosing: no window.
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) { d.reject(); };
  ApriRiepilogoMensileMagazzino();
  EXPECT_TRUE(porta().gestoriChiamati.count(QStringLiteral("FormRicer")));
  // The second call covers a missing registry: the entry has to return without a list to search.
  ArchivioArticoli = nullptr;
  ApriRiepilogoMensileMagazzino();
}

TEST_F(FinestraRiepilogoTest, CalcolaDaUnaCartellaSenzaPrimaNota) {
  TFormPnMAnl f;
  f.Inizializza();
  f.show();
  EXPECT_EQ(DifettiAdattamento(f), QStringList());
  EXPECT_EQ(f.SpinEdit_Anno->value(), 2024);
  EXPECT_FALSE(f.BitBtn_Visualizza->isVisibleTo(&f));
  EXPECT_FALSE(f.BitBtn_Raggruppa->isVisibleTo(&f));
  // "tutti": every column but the registry field and "Commento".
  EXPECT_EQ(f.ColonneScelte().size(), 13u);
  // Three fixed columns (N., Codice, Descrizione) come before the 13 chosen ones: 3 + 13 = 16.
  EXPECT_EQ(f.StringGrid_Vista->columnCount(), 16);
  Clicca(f, QStringLiteral("BitBtn_Calcola"));
  // The whole list is compared, so a second message would fail the test too.
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Prima nota non trovata")});
}

TEST_F(FinestraRiepilogoTest, CalcolaMostraERaggruppa) {
  ScriviMovimento();
  TFormPnMAnl f;
  f.Inizializza();
  f.show();
  Clicca(f, QStringLiteral("BitBtn_Calcola"));
  const auto& g = *f.StringGrid_Vista;
  // RONDELLA never moved: left out while "Eliminare righe nulle" is ticked.
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("VITE"));
  // Months start at column 3, so February is column 4; column 15, the last of 16, holds the total.
  EXPECT_EQ(g.Cella(4, 1), QStringLiteral("4"));
  EXPECT_EQ(g.Cella(15, 1), QStringLiteral("4"));
  EXPECT_EQ(g.Cella(1, 2), QString());
  // Unticking is enough to bring the null row back; Calcola is not pressed again.
  f.CheckBox_EliminaNulle->setChecked(false);
  EXPECT_EQ(g.Cella(1, 2), QStringLiteral("RONDELLA"));
  // "1° trimestre": N., Codice, Descrizione, Gen, Feb, Mar.
  Clicca(f, QStringLiteral("BitBtn_Trimestre1"));
  EXPECT_EQ(g.columnCount(), 6);
  EXPECT_EQ(g.Cella(5, 0), QStringLiteral("Mar"));

  // The registry field beside the articles, then the grouping by it.
  f.CampoAnagrafica = 4;
  f.CheckBox_Campo->click();
  // The 13 columns of "tutti" plus the two it leaves out, so the click also replaces the quarter
  // preset. The registry field then lands in column 3 + 13 = 16.
  EXPECT_EQ(f.ColonneScelte().size(), 15u);
  Clicca(f, QStringLiteral("BitBtn_Calcola"));
  EXPECT_EQ(g.Cella(16, 1), QStringLiteral("FERRO"));
  EXPECT_TRUE(f.BitBtn_Raggruppa->isVisibleTo(&f));
  Clicca(f, QStringLiteral("BitBtn_Raggruppa"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("FERRO"));
  // Both articles carry FERRO, so the group's total is 4 + 0.
  EXPECT_EQ(g.Cella(15, 1), QStringLiteral("4"));
  EXPECT_FALSE(f.BitBtn_Raggruppa->isVisibleTo(&f));
  int stampe = 0;
  // The handler is in place before the click, because it has to close the preview for the click to
  // return.
  porta().gestori[QStringLiteral("FormAntStGrf")] = [&stampe](QDialog& d) {
    ++stampe;
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  Clicca(f, QStringLiteral("BitBtn_Stampa"));
  EXPECT_EQ(stampe, 1);
  f.reject();
}

TEST_F(FinestraRiepilogoTest, RicercaInPrimaNotaDellArticoloCorrente) {
  ScriviMovimento();
  TFormPnMAnl f;
  f.Inizializza();
  f.show();
  Clicca(f, QStringLiteral("BitBtn_Calcola"));
  // The cell is chosen after Calcola, once the grid has rows for the search to start from.
  f.StringGrid_Vista->setCurrentCell(1, 4);
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormPnMric")] = [&aperta](QDialog& d) {
    aperta = true;
    d.reject();
  };
  Clicca(f, QStringLiteral("BitBtn_RicercaPN"));
  EXPECT_TRUE(aperta);
}

TEST_F(FinestraRiepilogoTest, PeriodoEDirezioneMostranoILoroControlli) {
  TFormPnMAnl f;
  f.Inizializza();
  f.show();
  // The controls of a page that is not the current one: shown or hidden by their own flag.
  EXPECT_TRUE(f.CheckBox_EscludiSaldi->isHidden());
  // Buttons are counted from 0, so this is the second direction.
  f.RadioGroup_Direzione->Pulsante(1)->click();
  EXPECT_FALSE(f.CheckBox_EscludiSaldi->isHidden());
  EXPECT_TRUE(
      f.CheckBox_Filtro[0]->toolTip().startsWith(QStringLiteral("Attiva il filtro sul Nome del ")));
  f.CheckBox_InteroAnno->setChecked(false);
  EXPECT_FALSE(f.DateEdit_A->isHidden());
  // With the whole year switched off, the date offered is the work date set in SetUp.
  EXPECT_EQ(f.DateEdit_A->date(), QDate(2024, 6, 15));
  f.CheckBox_DaA->setChecked(true);
  EXPECT_EQ(f.Label_DataA->text(), QStringLiteral("al"));
}

}  // namespace
}  // namespace qo::test
