#pragma once

// The memo message window: a non-modal window listing the progress lines of a long job
// (the backup). Created at its first opening, kept hidden between uses, freed when the
// program ends (see ApriMessaggioMemo and the others in messages.h).

#include <QDialog>

class QTextEdit;

namespace qo {

class TFormMesInMemo : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMesInMemo(QWidget* genitore = nullptr);

  // Lines held by the memo: 0 when it is empty.
  int NumeroRighe() const;
  void SvuotaMemo();
  // Adds one plain-text line at the end and scrolls to it.
  void AggiungiRiga(const QString& testo);
  void TraduciMesInMemo();

  QTextEdit* Memo1;

 public slots:
  void FormClick();

 protected:
  void showEvent(QShowEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
};

// The window while it exists (nullptr before the first opening and after
// LiberaMessaggioMemo), and whether it is shown.
TFormMesInMemo* FinestraMessaggioMemo();
bool MessaggioMemoMostrato();
// Frees the window and forgets the wait cursor it set (AzzeraStatoMessaggi calls it).
void AzzeraStatoMessaggioMemo();

}  // namespace qo
