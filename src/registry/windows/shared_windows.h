#pragma once

// The registry's long-lived windows: the record editor, the search window and the lookup-table
// window, created once at start and kept until the end. The record editor is not built yet: it
// is an empty window with its caption.

#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QDialog>

namespace qo {

class TFormInser : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInser(QWidget* parent = nullptr);
};

extern TFormInser* FormInser;

// Frees the record editor window (its global back to its start value, null;
// AzzeraStatoArchivi calls it); a global added to this file gets its start value there too.
void AzzeraStatoFinestreComuni();

}  // namespace qo
