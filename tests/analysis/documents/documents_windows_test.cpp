// The road through the two document analysis windows: opened by their entries from an empty
// data folder and run, then on the small store; they fit the screen.

#include "analysis/documents/documents_windows.h"
#include "analysis/analysis_windows.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/frame/analysis_frame_window.h"
#include "documents_fixture.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "registry/windows/categories.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

class FinestreAnalisiDocumentiTest : public ArchivioAnalisiDocTest {};

TEST_F(FinestreAnalisiDocumentiTest, IssuedDocumentsFromEmptyFolder) {
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormvStatisFatt")] = [&](QDialog& d) {
    aperta = true;
    auto& f = static_cast<TFormvStatisFatt&>(d);
    EXPECT_EQ(f.ComboTipi->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox_Raggruppamento->currentIndex() + 1, analisi_doc::RaggrMeseDoc);
    EXPECT_TRUE(DifettiAdattamento(f).isEmpty()) << DifettiAdattamento(f).join(u'\n').toStdString();
    f.Elabora();
    EXPECT_EQ(f.Stato().movimenti, 0);
    EXPECT_LE(f.UltimaRigaDati(), 1);
    EXPECT_EQ(f.JvSg->Modello().Cella(0, 1), QString());
    d.reject();
  };
  ApriAnalisiDocumenti(1);
  EXPECT_TRUE(aperta);
}

TEST_F(FinestreAnalisiDocumentiTest, IssuedDocumentsRunOnStore) {
  ScriviFixture();
  TFormvStatisFatt f(1);
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2024, 12, 31));
  f.ComboBox_Raggruppamento->setCurrentIndex(0);  // "Città"
  f.Elabora();
  EXPECT_EQ(f.Stato().movimenti, 5);
  EXPECT_EQ(f.Stato().clienti, 3);
  EXPECT_EQ(f.UltimaRigaDati(), 3);
  const platform::ModelloGriglia& g = f.JvSg->Modello();
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("MILANO"));
  EXPECT_EQ(g.Cella(0, 2), QStringLiteral("ROMA"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("0 - Altro"));
  EXPECT_EQ(g.Cella(1, 0), QStringLiteral("Totale imponibile doc."));
  EXPECT_TRUE(f.Edit_Titolo->text().startsWith(QStringLiteral("Totale imponibile doc. Città dal ")))
      << f.Edit_Titolo->text().toStdString();
  // "utilizza categorie": the grouping text of the title becomes "Analisi x " + the grouping
  // (no category chosen here) + the measure in brackets.
  f.CheckUtilizzaCategorie->setChecked(true);
  f.Elabora();
  EXPECT_TRUE(f.Edit_Titolo->text().startsWith(
      QStringLiteral("Totale imponibile doc. Analisi x Città [Totale imponibile doc.] dal ")))
      << f.Edit_Titolo->text().toStdString();
  f.CheckUtilizzaCategorie->setChecked(false);
  // Grouping by article switches the source to the rows; the grid shows the descriptions.
  f.ComboBox_Raggruppamento->setCurrentIndex(analisi_doc::RaggrArticoloDoc - 1);
  f.Elabora();
  EXPECT_EQ(f.ComboFonte->currentIndex(), 0);
  EXPECT_EQ(f.JvSg->Modello().Cella(1, 0), QStringLiteral("Totale imponibile dett."));
  EXPECT_EQ(f.JvSg->Modello().Cella(0, 2), QStringLiteral("VITE M6"));
  EXPECT_EQ(f.Tabella().etichetta[2], QStringLiteral("1"));

  // The parameter lines: 95 values, 60 empty lines, the end marker; read back alike.
  const QStringList righe = f.RigheParametri();
  ASSERT_EQ(righe.size(), 95 + 60 + 1);
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(righe.at(37), QString::number(analisi_doc::RaggrArticoloDoc - 1));
  TFormvStatisFatt g2(1);
  bool errore = false;
  g2.ApplicaRigheParametri(righe, errore);
  EXPECT_FALSE(errore);
  EXPECT_EQ(g2.ComboBox_Raggruppamento->currentIndex(), analisi_doc::RaggrArticoloDoc - 1);
  EXPECT_EQ(g2.PannelloPeriodo->Da(), QDate(2023, 1, 1));
  EXPECT_EQ(g2.PannelloPeriodo->A(), QDate(2024, 12, 31));
  EXPECT_EQ(g2.RigheParametri(), righe);
}

TEST_F(FinestreAnalisiDocumentiTest, HeaderConditionValueIsRemembered) {
  ScriviFixture();
  TFormvStatisFatt f(1);
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2024, 12, 31));
  f.Condizione1.attiva->setChecked(true);
  f.Condizione1.campo->setCurrentIndex(4);
  f.Condizione1.valore->setEditText(QStringLiteral("roma"));
  f.ComboBox_Raggruppamento->setCurrentIndex(0);
  f.Elabora();
  EXPECT_EQ(f.UltimaRigaDati(), 1);
  EXPECT_EQ(f.JvSg->Modello().Cella(0, 1), QStringLiteral("ROMA"));
  EXPECT_EQ(StatisticheFiltroTestata, 4);
  EXPECT_EQ(ValoriFiltroTestata.toStdString(), "< CAMPO VUOTO >|< CAMPO NON VUOTO >|ROMA|");
}

// Fault mended, through the window: "Somma ai dati precedenti" with the grouping by customer
// adds the second period's documents to the customers of the first (the grid shows names, the
// table keeps the codes), instead of opening a second row for the same customer.
TEST_F(FinestreAnalisiDocumentiTest, SumToPreviousByCustomerKeepsOneRowPerCustomer) {
  ScriviFixture();
  TFormvStatisFatt f(1);
  f.ComboBox_Raggruppamento->setCurrentIndex(analisi_doc::RaggrControparteDoc - 1);
  f.PannelloPeriodo->Imposta(QDate(2023, 1, 1), QDate(2023, 6, 30));
  f.Elabora();
  ASSERT_EQ(f.UltimaRigaDati(), 1);
  EXPECT_EQ(f.JvSg->Modello().Cella(0, 1), QStringLiteral("ROSSI SRL"));
  f.CheckSomma->setChecked(true);
  f.PannelloPeriodo->Imposta(QDate(2023, 7, 1), QDate(2024, 12, 31));
  f.Elabora();
  const platform::ModelloGriglia& g = f.JvSg->Modello();
  ASSERT_EQ(f.UltimaRigaDati(), 3);
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("ROSSI SRL"));
  EXPECT_EQ(g.Cella(0, 2), QStringLiteral("BIANCHI SNC"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("VERDI SPA"));
  EXPECT_DOUBLE_EQ(f.Tabella().valore[1], 75);
  EXPECT_DOUBLE_EQ(f.Tabella().valore[2], 35);
  EXPECT_DOUBLE_EQ(f.Tabella().valore[3], 21);
  EXPECT_EQ(g.Cella(0, 4), QStringLiteral("-   Totale"));
}

// The default parameter file is written by its button and read at the next opening.
TEST_F(FinestreAnalisiDocumentiTest, DefaultParametersAreReadAtOpening) {
  {
    TFormvStatisFatt f(1);
    f.ComboBox_Raggruppamento->setCurrentIndex(0);
    f.ComboFonte->setCurrentIndex(2);
    f.SalvaDefault();
  }
  TFormvStatisFatt f(1);
  EXPECT_EQ(f.ComboBox_Raggruppamento->currentIndex(), 0);
  EXPECT_EQ(f.ComboFonte->currentIndex(), 2);
}

TEST_F(FinestreAnalisiDocumentiTest, VariationFromEmptyFolderAndOnStore) {
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormvRpFatt")] = [&](QDialog& d) {
    aperta = true;
    auto& f = static_cast<TFormvRpFatt&>(d);
    EXPECT_TRUE(DifettiAdattamento(f).isEmpty()) << DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.SpinAnnoDa->value(), 2021);
    EXPECT_EQ(f.SpinAnnoA->value(), 2024);
    EXPECT_TRUE(f.Analizza());
    EXPECT_EQ(f.Stato().usati, 0);
    Clicca(f, QStringLiteral("BtnChiudi"));
  };
  ApriAnalisiVariazioneDocumenti(1);
  EXPECT_TRUE(aperta);

  ScriviFixture();
  TFormvRpFatt f(1);
  f.ApplicaTipoDocumento(true);
  f.SpinAnnoDa->setValue(2023);
  ASSERT_TRUE(f.Analizza());
  EXPECT_EQ(f.JvSg->Modello().Cella(3, 0), QStringLiteral("2024-2023"));
  EXPECT_EQ(f.LabelContatori->text(), QStringLiteral("Documenti utilizzati:"));
  EXPECT_EQ(f.LabelNumeri->text(), QStringLiteral("4/5"));
}

TEST_F(FinestreAnalisiDocumentiTest, VariationYearChecks) {
  TFormvRpFatt f(1);
  f.SpinAnnoDa->setValue(2024);
  f.SpinAnnoA->setValue(2024);
  EXPECT_FALSE(f.Analizza());
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("Bisogna analizzare minimo due anni")));
  f.SpinAnnoDa->setValue(1960);
  EXPECT_FALSE(f.Analizza());
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("E' possibile analizzare max 60 anni")));
}

// The parameter file "~01": 106 values, 120 empty lines, the end marker, read back alike.
TEST_F(FinestreAnalisiDocumentiTest, VariationParameterLinesRoundTrip) {
  TFormvRpFatt f(1);
  f.ApplicaTipoDocumento(true);
  f.SpinAnnoDa->setValue(2019);
  f.ComboRaggruppamento->setCurrentIndex(analisi_doc::VarCitta);
  f.ComboMisura->setCurrentIndex(analisi_doc::VarMargine);
  f.CheckProgressivo->setChecked(true);
  f.Filtri[3].attivo->setChecked(true);
  f.Filtri[3].testo->setText(QStringLiteral("ROMA"));
  const QStringList righe = f.RigheParametri();
  ASSERT_EQ(righe.size(), 106 + 120 + 1);
  EXPECT_EQ(righe.at(3), QString::number(analisi_doc::VarCitta));
  EXPECT_EQ(righe.at(79), QString::number(analisi_doc::VarMargine));
  EXPECT_EQ(righe.at(80), QStringLiteral("2019"));
  EXPECT_EQ(righe.last(), QStringLiteral("ScNfilVx9Ukj"));
  TFormvRpFatt g(1);
  g.ApplicaTipoDocumento(true);
  EXPECT_TRUE(g.ApplicaRigheParametri(righe));
  EXPECT_EQ(g.SpinAnnoDa->value(), 2019);
  EXPECT_EQ(g.Filtri[3].testo->text(), QStringLiteral("ROMA"));
  EXPECT_EQ(g.RigheParametri(), righe);
}

// The header conditions and the category choices of both windows, as the parameter file
// holds them: the switches of both conditions, their fields, their values; then the choice of
// article group C as two switches, the three choices of groups 6, 0, 1, 2, 3, 4, and group C's
// "tutte" last. The runs below are written out from the file's layout for the states set.
TEST_F(FinestreAnalisiDocumentiTest, ConditionsAndCategoryChoicesInTheParameterLinesOfBoth) {
  const auto contiene = [](const QStringList& righe, const QStringList& serie) {
    for (qsizetype i = 0; i + serie.size() <= righe.size(); ++i)
      if (righe.mid(i, serie.size()) == serie) return true;
    return false;
  };
  const auto prepara = [](std::array<GruppoCategoriaAnalisi*, 7>& gruppi,
                          ControlliCondizioneTestata& prima, ControlliCondizioneTestata& seconda) {
    const int scelte[7] = {1, 2, 0, 1, 2, 2, 1};
    for (int i = 0; i < 7; ++i) gruppi[static_cast<std::size_t>(i)]->ImpostaScelta(scelte[i]);
    ASSERT_GE(prima.campo->count(), 3);
    prima.attiva->setChecked(true);
    seconda.attiva->setChecked(false);
    prima.campo->setCurrentIndex(2);
    seconda.campo->setCurrentIndex(1);
    prima.valore->setEditText(QStringLiteral("alfa"));
    seconda.valore->setEditText(QStringLiteral("beta"));
  };
  const QStringList condizioni = {"1", "", "2", "1", "alfa", "beta"};
  const QStringList categorie = {"",  "1", "", "1", "",  "", "1", "", "",  "", "1",
                                 "1", "",  "", "",  "1", "", "",  "", "1", ""};
  {
    TFormvStatisFatt f(1);
    f.AggiornaTipoDocumento(true);
    prepara(f.Gruppi, f.Condizione1, f.Condizione2);
    const QStringList righe = f.RigheParametri();
    EXPECT_TRUE(contiene(righe, condizioni)) << righe.join(u'|').toStdString();
    EXPECT_TRUE(contiene(righe, categorie)) << righe.join(u'|').toStdString();
  }
  {
    TFormvRpFatt f(1);
    f.ApplicaTipoDocumento(true);
    prepara(f.Gruppi, f.Condizione1, f.Condizione2);
    const QStringList righe = f.RigheParametri();
    EXPECT_TRUE(contiene(righe, condizioni)) << righe.join(u'|').toStdString();
    EXPECT_TRUE(contiene(righe, categorie)) << righe.join(u'|').toStdString();
  }
}

// Each category group shows only when its kind has categories; when no group of the
// customers' page (or of the articles' page) shows, that page shows its category-filter
// message instead. Both windows prepare their pages alike.
TEST_F(FinestreAnalisiDocumentiTest, CategoryMessagesShowWhereNoGroupIs) {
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
              {"customer kind B", 1, false, true},
              {"commodity", 6, true, false},
              {"article kind C", 5, true, false}};
  const auto controlla = [&](QWidget& f, const std::array<GruppoCategoriaAnalisi*, 7>& gruppi,
                             int tipo, bool clienti, bool articoli) {
    auto* etichettaClienti = f.findChild<QLabel*>(QStringLiteral("LabelMsgClienti"));
    auto* etichettaArticoli = f.findChild<QLabel*>(QStringLiteral("LabelMsgProdotti"));
    ASSERT_NE(etichettaClienti, nullptr);
    ASSERT_NE(etichettaArticoli, nullptr);
    EXPECT_EQ(!etichettaClienti->isHidden(), clienti);
    EXPECT_EQ(!etichettaArticoli->isHidden(), articoli);
    EXPECT_EQ(etichettaClienti->text(), msgClienti);
    EXPECT_TRUE(etichettaArticoli->text().startsWith(
        QStringLiteral("E' possibile utilizzare il filtro sulle categorie ")));
    for (const GruppoCategoriaAnalisi* g : gruppi)
      EXPECT_EQ(!g->isHidden(), g->TipoCategoria() == tipo) << g->objectName().toStdString();
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    for (auto& tabella : TabellaCategorie)
      for (auto& nome : tabella) nome.clear();
    if (c.tipo >= 0) TabellaCategorie[std::size_t(c.tipo)][4] = QStringLiteral("Quarta");
    {
      SCOPED_TRACE("TFormvStatisFatt");
      TFormvStatisFatt f(1);
      controlla(f, f.Gruppi, c.tipo, c.messaggioClienti, c.messaggioArticoli);
      // "Modifica" of the articles' filters is offered only when one of their groups shows.
      EXPECT_EQ(!f.CheckModifica->isHidden(), !c.messaggioArticoli);
    }
    {
      SCOPED_TRACE("TFormvRpFatt");
      TFormvRpFatt f(1);
      controlla(f, f.Gruppi, c.tipo, c.messaggioClienti, c.messaggioArticoli);
    }
  }
}

TEST_F(FinestreAnalisiDocumentiTest, PurchaseTypeHidesCustomersTab) {
  TFormvRpFatt f(5);
  f.ApplicaTipoDocumento(true);
  EXPECT_FALSE(f.PageControl1->isTabVisible(2));
  EXPECT_EQ(f.Filtri[2].attivo->text(), QStringLiteral("Nome Fornit."));
}

}  // namespace
}  // namespace qo::test
