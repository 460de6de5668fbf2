// The articles of the document's supplier searched from the rows editor: all of them enter
// the rows directly, or only those under their minimum stock with the quantity the under-stock
// window's rule gives.

#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/under_stock_window.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/radio_group.h"
#include "registry/windows/search_window.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

class ArticoliFornitoreTest : public DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    ApriDettaglio(TipoDocFatturaAcquisto);
    MaxCaratteriUltimoCliFor = 0;
    TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Bulloneria Rossi");
    nome_ = NomeIntestatarioDoc().trimmed();
    ASSERT_FALSE(nome_.isEmpty());
    CreaArticoli({{{1, "VITE"}, {3, "Vite"}, {12, "10"}, {22, "4"}, {23, nome_ + "/Altro"}},
                  {{1, "DADO"}, {3, "Dado"}, {12, "3"}, {22, "8"}, {23, "Altro/" + nome_}},
                  {{1, "CHIODO"}, {3, "Chiodo"}, {12, "50"}, {22, "0"}, {23, "Altro"}}});
    porta().gestori[QStringLiteral("FormRicer")] = [this](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      EXPECT_EQ(f.windowTitle(), QStringLiteral("Articoli del fornitore ") + nome_);
      EXPECT_EQ(f.NumeroRisultati, 2);
      Clicca(f, QStringLiteral("BitBtn5"));
    };
    G().setCurrentCell(1, ColCodice());
  }
  QStringList Codici() const {
    QStringList codici;
    for (int r = 1; r <= 3; ++r) codici << C(ColCodice(), r).trimmed();
    return codici;
  }
  QString nome_;
};

TEST_F(ArticoliFornitoreTest, TheSuppliersArticlesEnterTheRows) {
  MostraArticoliIntestatario(true);
  EXPECT_EQ(Codici(), (QStringList{"VITE", "DADO", ""}));
}

// Under the minimum only VITE (10 > 4); ordered: minimum stock less the current quantity.
TEST_F(ArticoliFornitoreTest, UnderStockArticlesEnterWithTheirOrderQuantity) {
  porta().gestori[QStringLiteral("TFormQtaSsc")] = [](QDialog& d) {
    auto& f = static_cast<TFormQtaSsc&>(d);
    f.RadioGroup1->ImpostaItemIndex(2);
    f.CheckBox2->setChecked(true);
    Clicca(f, QStringLiteral("Button_Ok"));
  };
  MostraArticoliIntestatario(false);
  EXPECT_EQ(Codici(), (QStringList{"VITE", "", ""}));
  EXPECT_EQ(ConvertiReale(C(ColQuantita(), 1), CodFormatoQuantita), 6.0);
}

}  // namespace
}  // namespace qo::test
