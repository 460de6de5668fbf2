#pragma once

// The long-lived window of the document line editor, an empty window with its caption, created
// once at start and kept until the end. (The sizes-and-colours window is the registry's:
// registry/windows/article_variants_window.h.)

#include <QDialog>

namespace qo {

class TFormMfat3 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMfat3(QWidget* parent = nullptr);
};

extern TFormMfat3* FormMfat3;

// The document lines' globals back to their start values: the window is freed and its
// global is null again. The tests call it before each test. The subsystem's globals are all in
// this file so far: a new one gets its start value here, and a file of the folder that gets globals
// of its own gets a reset called from here.
void AzzeraStatoRigheDocumento();

}  // namespace qo
