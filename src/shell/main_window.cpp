#include "shell/main_window.h"

#include "foundation/globals.h"

namespace qo {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(NomeProdotto);
  resize(1024, 700);
}

}  // namespace qo
