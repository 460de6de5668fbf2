#pragma once

// The journal-rewrite window, a long-lived window: an empty window with its caption,
// created once at start and kept until the end.

#include <QDialog>

namespace qo {

class TFormCanPnM : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCanPnM(QWidget* parent = nullptr);
};

extern TFormCanPnM* FormCanPnM;

}  // namespace qo
