// The analysis of an article's movements from the registry, the price lists and production.

#include "foundation/settings/system_settings.h"
#include "platform/placeholder.h"
#include "registry/standard_registries_fixture.h"
#include "support/ui_helpers.h"
#include "warehouse/journal_search/journal_search_window.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

using AnalisiMovimentiArticolo = test::RegistriStandardTest;

// With "Dare priorità all'analisi "Movimenti Quantità Attuale"" on, the current-quantity
// movements open; otherwise the stock-journal search, on the same article and party.
TEST_F(AnalisiMovimentiArticolo, SegueLaPrioritaDelleImpostazioni) {
  const bool prima = PrioritaMovimentiQtaOk;
  QStringList righe;
  platform::ImpostaRegistroNonCostruiti([&righe](const QString& riga) { righe << riga; });
  PrioritaMovimentiQtaOk = true;
  VisualizzaMovimentiArticolo(QStringLiteral("A-1"), QStringLiteral("Rossi"), 1);
  ASSERT_EQ(righe.size(), 1);
  EXPECT_TRUE(righe[0].startsWith(
      QStringLiteral("Non ancora costruito: MostraMovimentiQtaAttuale(\"A-1\", \"Rossi\", 1) (")))
      << righe[0].toStdString();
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
  platform::ImpostaRegistroNonCostruiti({});
  EXPECT_EQ(aperture, 2);
  EXPECT_EQ(righe.size(), 1);
  PrioritaMovimentiQtaOk = prima;
}

}  // namespace
}  // namespace qo
