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

// The warehouse's globals back to their start values: the window is freed and its global is null
// again. The tests call it before each test. The subsystem's globals are all in this file so far: a
// new one gets its start value here, and a file of the folder that gets globals of its own gets a
// reset called from here.
void AzzeraStatoMagazzino();

}  // namespace qo
