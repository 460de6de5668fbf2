// The two "Dati Esporta" pages as a person uses them: the file loaded when a page is first
// shown, the save with its message (and a failed save that keeps the edits), the refresh of
// the additional data and the initialisation of the accounts table.

#include "document_output/export_parameters_pages.h"
#include "document_output/export_parameters.h"
#include "documents/store/exports/export_codes.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

class PagineExportTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 1;
    NomeDatoAggiuntivo[7] = QStringLiteral("Conto cliente");
    schede_ = std::make_unique<QTabWidget>();
    schede_->addTab(new QWidget, QStringLiteral("Documento"));
    pagine_ = new PagineParametriExport(schede_.get(), TipoDocFattura);
    // The output window shows them with their export formats.
    schede_->setTabVisible(schede_->indexOf(pagine_->TabSheet6), true);
    schede_->setTabVisible(schede_->indexOf(pagine_->TabSheet7), true);
  }
  void TearDown() override {
    schede_.reset();
    AmbienteTest::TearDown();
  }
  QString File() const { return NomeFileParametriExport(TipoDocFattura); }
  QStringList Messaggi() const { return test::Porta().testiMostrati(); }

  std::unique_ptr<QTabWidget> schede_;
  PagineParametriExport* pagine_ = nullptr;
};

TEST_F(PagineExportTest, LaPaginaCaricaIlFileUnaVoltaPerApertura) {
  ParametriExport p;
  PreparaGriglieExport(p, TipoDocFattura);
  p.CodiceDitta = QStringLiteral("00077");
  p.Iva.ImpostaCella(0, 1, QStringLiteral("22"));
  p.Iva.ImpostaCella(1, 1, QStringLiteral("V22"));
  ASSERT_TRUE(SalvaParametriExport(p, File()));

  EXPECT_TRUE(pagine_->Edit_CodDitta->text().isEmpty());
  schede_->setCurrentWidget(pagine_->TabSheet6);
  EXPECT_EQ(pagine_->Edit_CodDitta->text(), QStringLiteral("00077"));
  EXPECT_EQ(pagine_->JvSg_Iva->Cella(1, 1), QStringLiteral("V22"));
  EXPECT_EQ(pagine_->JvSg_Boll->rowCount(), 101);
  EXPECT_EQ(pagine_->JvSg_DtExp->Cella(0, 1), QStringLiteral("Cod. Conto Cliente/Forn."));
  // Edits stay when the other page and this one are shown again.
  pagine_->Edit_CodDitta->setText(QStringLiteral("00088"));
  schede_->setCurrentWidget(pagine_->TabSheet7);
  schede_->setCurrentWidget(pagine_->TabSheet6);
  EXPECT_EQ(pagine_->Edit_CodDitta->text(), QStringLiteral("00088"));
  // An export takes the saved file, not the unsaved edits of the pages.
  ASSERT_TRUE(CaricaListeExport(TipoDocFattura));
  EXPECT_EQ(CodiceDittaExport, QStringLiteral("00077"));
  EXPECT_EQ(ValoriIvaExport, QStringLiteral("V22|"));
}

TEST_F(PagineExportTest, SalvaMostraIlMessaggioSoloSeIlFileEScritto) {
  schede_->setCurrentWidget(pagine_->TabSheet6);
  EXPECT_EQ(pagine_->JvSg_Boll->rowCount(), 2);  // a single series: one row
  pagine_->Edit_CodDitta->setText(QStringLiteral("12345"));
  pagine_->JvSg_Cod->ImpostaCella(3, 1, QStringLiteral("5810"));
  test::Clicca(*pagine_->TabSheet6, QStringLiteral("BitBtn8"));
  EXPECT_EQ(Messaggi(), QStringList{QStringLiteral("I parametri \"Export\" sono stati salvati")});
  ParametriExport letti;
  ASSERT_TRUE(CaricaParametriExport(letti, TipoDocFattura, File()));
  EXPECT_EQ(letti.CodiceDitta, QStringLiteral("12345"));
  EXPECT_EQ(letti.Cod.Cella(3, 1), QStringLiteral("5810"));

  // A full disk: the error names the file, no saved message, the edits stay on the page.
  test::Porta().messaggi.clear();
  pagine_->Edit_CodDitta->setText(QStringLiteral("99999"));
  pagine_->JvSg_Cod->ImpostaCella(3, 2, QStringLiteral("5820"));
  {
    test::DiscoPieno pieno(64);
    test::Clicca(*pagine_->TabSheet7, QStringLiteral("BitBtn13"));
  }
  ASSERT_EQ(Messaggi().size(), 1);
  EXPECT_TRUE(Messaggi().front().contains(File()));
  EXPECT_FALSE(Messaggi().contains(QStringLiteral("I parametri \"Export\" sono stati salvati")));
  EXPECT_EQ(pagine_->Edit_CodDitta->text(), QStringLiteral("99999"));
  EXPECT_EQ(pagine_->JvSg_Cod->Cella(3, 2), QStringLiteral("5820"));
  ASSERT_TRUE(CaricaParametriExport(letti, TipoDocFattura, File()));
  EXPECT_EQ(letti.CodiceDitta, QStringLiteral("12345"));
}

TEST_F(PagineExportTest, AggiornaDatiAggiuntiviEInizializzaConti) {
  schede_->setCurrentWidget(pagine_->TabSheet7);
  platform::Griglia* dati = pagine_->JvSg_DtExp;
  dati->ImpostaCella(1, 1, QStringLiteral("7"));
  dati->ImpostaCella(1, 2, QStringLiteral("34"));
  test::Clicca(*pagine_->TabSheet7, QStringLiteral("BitBtn14"));
  EXPECT_EQ(dati->Cella(0, 2), QStringLiteral("Cod. nominativo Cliente/Forn."));
  EXPECT_EQ(dati->Cella(2, 1), QStringLiteral("Conto cliente"));
  EXPECT_TRUE(dati->Cella(1, 2).isEmpty());

  // Enter in "Num." moves to the next row's "Num." and refreshes the labels.
  dati->setCurrentCell(3, 1);
  dati->ImpostaCella(1, 3, QStringLiteral("7"));
  ASSERT_TRUE(dati->GestoreTasti(Qt::Key_Return, Qt::NoModifier));
  EXPECT_EQ(dati->currentRow(), 4);
  EXPECT_EQ(dati->currentColumn(), 1);
  EXPECT_EQ(dati->Cella(2, 3), QStringLiteral("Conto cliente"));

  // The accounts' texts written again, their export accounts kept.
  platform::Griglia* conti = pagine_->JvSg_Cod;
  conti->ImpostaCella(1, 1, QStringLiteral("cambiata"));
  conti->ImpostaCella(3, 1, QStringLiteral("5810"));
  test::Porta().Rispondi(1);
  test::Clicca(*pagine_->TabSheet6, QStringLiteral("BitBtn_InzCod"));
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_EQ(test::Porta().messaggi.front().testo,
            QStringLiteral("Confermi l’inizializzazione della tabella dei \"Conti\""));
  EXPECT_EQ(conti->Cella(1, 1), QStringLiteral("Ricavo"));
  EXPECT_EQ(conti->Cella(3, 1), QStringLiteral("5810"));
}

}  // namespace
}  // namespace qo
