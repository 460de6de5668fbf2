/*
 * Creates named controls as children of a dialog that is never shown, arranges some of them with
 * the layout helpers, and reads the result back through Qt's own lookups and layout items. The
 * layouts are built from the inside out: form and button row first, then the column that takes
 * both.
 */
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

TEST(WindowHelpers, ControlsCarryTheirNameAndCaptionWhereTheyShowIt) {
  QDialog finestra;
  auto* pulsante = CreaControllo<QPushButton>(&finestra, "BitBtn1", QStringLiteral("OK"));
  auto* gruppo = CreaControllo<QGroupBox>(&finestra, "GroupBox1", QStringLiteral("Clienti"));
  auto* campo = CreaControllo<QLineEdit>(&finestra, "Edit1");
  auto* casella = CreaControllo<QCheckBox>(&finestra, "CheckBox1", QStringLiteral("Attivo"));
  EXPECT_EQ(finestra.findChild<QPushButton*>("BitBtn1"), pulsante);
  EXPECT_EQ(pulsante->text(), "OK");
  // Qt turns autoDefault on for a push button inside a dialog, so this holds only if it is
  // switched off explicitly.
  EXPECT_FALSE(pulsante->autoDefault());
  EXPECT_EQ(gruppo->title(), "Clienti");
  EXPECT_TRUE(campo->text().isEmpty());
  EXPECT_EQ(casella->text(), "Attivo");
}

TEST(WindowHelpers, LayoutsKeepTheOrderOfTheirItems) {
  QDialog finestra;
  auto* a = CreaControllo<QLabel>(&finestra, "Label1", QStringLiteral("Nome"));
  auto* b = CreaControllo<QLineEdit>(&finestra, "Edit1");
  auto* ok = CreaControllo<QPushButton>(&finestra, "BitBtn1", QStringLiteral("OK"));
  auto* annulla = CreaControllo<QPushButton>(&finestra, "BitBtn2", QStringLiteral("Annulla"));
  auto* modulo = LayoutModulo({{a, b}});
  auto* pulsanti = RigaPulsanti({ok, annulla});
  auto* colonna = LayoutFinestra(&finestra, {modulo, Spazio{6}, pulsanti});
  EXPECT_EQ(finestra.layout(), colonna);
  EXPECT_EQ(modulo->itemAtPosition(0, 0)->widget(), a);
  EXPECT_EQ(modulo->itemAtPosition(0, 1)->widget(), b);
  // Two buttons give three items because a spacer comes first; a wrong count stops here, before
  // itemAt could return null.
  ASSERT_EQ(pulsanti->count(), 3);
  EXPECT_NE(pulsanti->itemAt(0)->spacerItem(), nullptr);
  EXPECT_EQ(pulsanti->itemAt(1)->widget(), ok);
  EXPECT_EQ(pulsanti->itemAt(2)->widget(), annulla);
  // The gap counts as an item: form, space, buttons.
  EXPECT_EQ(colonna->count(), 3);
}

}  // namespace
}  // namespace qo::platform
