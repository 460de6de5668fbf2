#include "foundation/windows/control_states.h"

#include <QCheckBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(StatiControlli, SpuntaAttivaSoloSeVisibileESpuntata) {
  QWidget finestra;  // never shown: "visible" is the box's own flag, not the window's
  auto* casella = new QCheckBox(&finestra);
  EXPECT_FALSE(SpuntaAttiva(*casella));
  casella->setChecked(true);
  EXPECT_TRUE(SpuntaAttiva(*casella));
  casella->setHidden(true);  // ticked but hidden: counts as not ticked
  EXPECT_FALSE(SpuntaAttiva(*casella));
  casella->setHidden(false);
  casella->setChecked(false);
  EXPECT_FALSE(SpuntaAttiva(*casella));
}

}  // namespace
}  // namespace qo
