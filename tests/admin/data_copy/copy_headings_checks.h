#pragma once

// The headings over the groups of boxes of the two copy windows: flat, underlined buttons
// (the pointing hand where the window has it) that tick the whole group, then untick it.

#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo::test {

inline void ControllaTitoloGruppo(QWidget& f, const QString& titolo, bool manina,
                                  const QStringList& caselle) {
  SCOPED_TRACE(titolo.toStdString());
  auto* b = Controllo<QPushButton>(f, titolo);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isFlat());
  EXPECT_TRUE(b->font().underline());
  EXPECT_EQ(b->cursor().shape(), manina ? Qt::PointingHandCursor : Qt::ArrowCursor);
  for (const QString& c : caselle) Controllo<QCheckBox>(f, c)->setChecked(false);
  b->click();
  for (const QString& c : caselle)
    EXPECT_TRUE(Controllo<QCheckBox>(f, c)->isChecked()) << c.toStdString();
  b->click();
  for (const QString& c : caselle)
    EXPECT_FALSE(Controllo<QCheckBox>(f, c)->isChecked()) << c.toStdString();
}

}  // namespace qo::test
