#include "platform/interaction_port.h"
#include "shell/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  qo::platform::InstallaPorta(std::make_unique<qo::platform::PortaQt>());
  qo::TForm1 finestra;
  finestra.show();
  return app.exec();
}
