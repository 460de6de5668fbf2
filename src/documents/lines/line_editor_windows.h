#pragma once

// The long-lived windows of the document line editor: the rows editor (rows_editor_window.h)
// and the sizes-and-colours entry of a line, an empty window with its caption, created once
// at start and kept until the end.

#include "documents/lines/rows_editor_window.h"

#include <QDialog>

namespace qo {

class TFormInsMis : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInsMis(QWidget* parent = nullptr);
};

extern TFormInsMis* FormInsMis;

// The document lines' globals back to their start values: the two windows are freed and their
// globals are null again, and each file of the folder with globals of its own is reset.
void AzzeraStatoRigheDocumento();

}  // namespace qo
