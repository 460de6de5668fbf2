#pragma once

// The document header editor, a long-lived window: an empty window with its caption,
// created once at start and kept until the end.

#include <QDialog>

namespace qo {

class TFormMfat1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMfat1(QWidget* parent = nullptr);
};

extern TFormMfat1* FormMfat1;

}  // namespace qo
