#pragma once

#include <QMainWindow>

namespace qo {

// The program's main window. For now it only carries the product's title; the menus,
// work areas and start-up jobs are not built yet.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
};

}  // namespace qo
