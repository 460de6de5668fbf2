// The analysis of an article's movements from the registry, the price lists and production.

#include "foundation/settings/system_settings.h"
#include "registry/standard_registries_fixture.h"
#include "support/ui_helpers.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

using AnalisiMovimentiArticolo = test::RegistriStandardTest;

// With "Dare priorità all'analisi "Movimenti Quantità Attuale"" off, the stock-journal search
// opens on the article and the party.
TEST_F(AnalisiMovimentiArticolo, SegueLaPrioritaDelleImpostazioni) {
  const bool prima = PrioritaMovimentiQtaOk;
  PrioritaMovimentiQtaOk = false;
  int aperture = 0;
  porta().gestori[QStringLiteral("TFormPnMric")] = [&aperture](QDialog& d) {
    ++aperture;
    EXPECT_EQ(test::Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text(),
              QStringLiteral("A-1"));
    EXPECT_EQ(test::Controllo<QLineEdit>(d, QStringLiteral("Edit3"))->text(),
              QStringLiteral("Rossi"));
    EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox10"))->isChecked());
    EXPECT_TRUE(test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox12"))->isChecked());
    d.reject();
  };
  VisualizzaMovimentiArticolo(QStringLiteral("A-1"), QStringLiteral("Rossi"), 1);
  VisualizzaMovimentiArticolo(QStringLiteral("A-1"), QStringLiteral("Rossi"), 0);
  EXPECT_EQ(aperture, 2);
  PrioritaMovimentiQtaOk = prima;
}

}  // namespace
}  // namespace qo
