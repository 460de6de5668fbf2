// The version window: Enter closes it through its "Chiudi" button.

#include "foundation/windows/help/about_window.h"

#include "support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

namespace qo {
namespace {

class FinestraVersioneTest : public test::AmbienteTest {};

TEST_F(FinestraVersioneTest, EnterClosesTheWindowThroughChiudi) {
  TAboutBox finestra;
  finestra.show();
  EXPECT_TRUE(finestra.BitBtn1->isDefault());
  // The focus on the check box: Enter still reaches the default button.
  finestra.CheckBox1->setFocus();
  bool chiuso = false;
  QObject::connect(finestra.BitBtn1, &QPushButton::clicked, [&chiuso] { chiuso = true; });
  QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&finestra, &invio);
  EXPECT_TRUE(chiuso);
  EXPECT_FALSE(finestra.isVisible());
}

}  // namespace
}  // namespace qo
