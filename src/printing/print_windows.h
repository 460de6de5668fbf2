#pragma once

// The long-lived windows of printing: the print-layout designer and print engine, and
// the text print preview. Each is an empty window with its caption, created once at start
// and kept until the end.

#include <QDialog>

namespace qo {

class TFormModPdP : public QDialog {
  Q_OBJECT

 public:
  explicit TFormModPdP(QWidget* parent = nullptr);
};

extern TFormModPdP* FormModPdP;

class TFormAnteprimaSt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAnteprimaSt(QWidget* parent = nullptr);
};

extern TFormAnteprimaSt* FormAnteprimaSt;

}  // namespace qo
