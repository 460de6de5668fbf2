#pragma once

// The registry's long-lived windows: the record editor, the search window and the lookup-table
// window. Their contents are not built yet: each is an empty window with its caption, created once
// at start and kept until the end.

#include <QDialog>

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

class TFormInser : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInser(QWidget* parent = nullptr);
};

extern TFormInser* FormInser;

class TFormRicer : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRicer(QWidget* parent = nullptr);
};

extern TFormRicer* FormRicer;

class TFormTabell : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTabell(QWidget* parent = nullptr);
  platform::Griglia* StringGrid1 = nullptr;
};

extern TFormTabell* FormTabell;

}  // namespace qo
