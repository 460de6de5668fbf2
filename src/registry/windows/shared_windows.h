#pragma once

// The registry's long-lived windows: the record editor, the search window and the lookup-table
// window. Each is an empty window with its caption, created once at start and kept until
// the end.

#include <QDialog>

class QTableWidget;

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
  QTableWidget* StringGrid1 = nullptr;
};

extern TFormTabell* FormTabell;

// Frees the three windows (their globals back to their start value, null; AzzeraStatoArchivi
// calls it); a global added to this file gets its start value there too.
void AzzeraStatoFinestreComuni();

}  // namespace qo
