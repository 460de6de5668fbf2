// The road through the two document analysis windows: opened by their entries from an empty
// data folder and run, then on the small store; they fit the screen.

#include "analysis/analysis_windows.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/documents/documents_windows.h"
#include "documents_fixture.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QSpinBox>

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
    EXPECT_EQ(f.ComboRaggruppamento->currentIndex() + 1, analisi_doc::RaggrMeseDoc);
    EXPECT_TRUE(DifettiAdattamento(f).isEmpty()) << DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_TRUE(f.Elabora());
    EXPECT_EQ(f.Stato().movimenti, 0);
    Clicca(f, QStringLiteral("BtnChiudi"));
  };
  ApriAnalisiDocumenti(1);
  EXPECT_TRUE(aperta);
}

TEST_F(FinestreAnalisiDocumentiTest, IssuedDocumentsRunOnStore) {
  ScriviFixture();
  TFormvStatisFatt f(1);
  f.DataDa->setDate(QDate(2023, 1, 1));
  f.DataA->setDate(QDate(2024, 12, 31));
  f.ComboRaggruppamento->setCurrentIndex(0);  // "Città"
  ASSERT_TRUE(f.Elabora());
  EXPECT_EQ(f.Stato().movimenti, 5);
  EXPECT_EQ(f.Stato().clienti, 3);
  EXPECT_EQ(f.UltimaRigaDati(), 3);
  const platform::ModelloGriglia& g = f.JvSg->Modello();
  EXPECT_EQ(g.Cella(0, 1), QStringLiteral("MILANO"));
  EXPECT_EQ(g.Cella(0, 2), QStringLiteral("ROMA"));
  EXPECT_EQ(g.Cella(0, 3), QStringLiteral("0 - Altro"));
  EXPECT_EQ(g.Cella(1, 0), QStringLiteral("Totale imponibile doc."));
  EXPECT_TRUE(f.EditTitolo->text().startsWith(QStringLiteral("Totale imponibile doc. Città dal ")));
  // Grouping by article switches the source to the rows.
  f.ComboRaggruppamento->setCurrentIndex(analisi_doc::RaggrArticoloDoc - 1);
  ASSERT_TRUE(f.Elabora());
  EXPECT_EQ(f.ComboFonte->currentIndex(), 0);
  EXPECT_EQ(f.JvSg->Modello().Cella(1, 0), QStringLiteral("Totale imponibile dett."));
  EXPECT_EQ(f.JvSg->Modello().Cella(0, 2), QStringLiteral("VITE M6"));
}

TEST_F(FinestreAnalisiDocumentiTest, HeaderConditionValueIsRemembered) {
  ScriviFixture();
  TFormvStatisFatt f(1);
  f.DataDa->setDate(QDate(2023, 1, 1));
  f.Condizione1.attiva->setChecked(true);
  f.Condizione1.campo->setCurrentIndex(4);
  f.Condizione1.valore->setEditText(QStringLiteral("roma"));
  ASSERT_TRUE(f.Elabora());
  EXPECT_EQ(StatisticheFiltroTestata, 4);
  EXPECT_EQ(ValoriFiltroTestata, QStringLiteral("< CAMPO VUOTO >|< CAMPO NON VUOTO >|ROMA"));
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

TEST_F(FinestreAnalisiDocumentiTest, PurchaseTypeHidesCustomersTab) {
  TFormvRpFatt f(5);
  f.ApplicaTipoDocumento(true);
  EXPECT_FALSE(f.PageControl1->isTabVisible(2));
  EXPECT_EQ(f.Filtri[2].attivo->text(), QStringLiteral("Nome Fornit."));
}

}  // namespace
}  // namespace qo::test
