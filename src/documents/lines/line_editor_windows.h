#pragma once

// The long-lived windows of the document line editor: the editor itself and the
// sizes-and-colours entry of a line. Each is an empty window with its caption, created
// once at start and kept until the end.

#include <QDialog>

namespace qo {

class TFormMfat3 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMfat3(QWidget* parent = nullptr);
};

extern TFormMfat3* FormMfat3;

class TFormInsMis : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInsMis(QWidget* parent = nullptr);
};

extern TFormInsMis* FormInsMis;

// The document lines' globals back to their start values: the editing loop's and the column
// positions' through their files' resets, and the two windows freed, their globals null again.
// The tests call it before each test. A new global of this file gets its start value here, and a
// file of the folder that gets globals of its own gets a reset called from here.
void AzzeraStatoRigheDocumento();

}  // namespace qo
