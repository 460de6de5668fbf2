#include "foundation/windows/messages/memo_window.h"

#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"

#include <QMouseEvent>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qo {

TFormMesInMemo::TFormMesInMemo(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormMesInMemo"));
  setWindowTitle(QStringLiteral("Messaggio"));
  setModal(false);
  Memo1 = new QTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setAcceptRichText(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  resize(520, 360);
  ScalaFinestraZoom(*this);
}

int TFormMesInMemo::NumeroRighe() const {
  const QTextDocument* documento = Memo1->document();
  return documento->isEmpty() ? 0 : documento->blockCount();
}

void TFormMesInMemo::SvuotaMemo() {
  Memo1->clear();
}

void TFormMesInMemo::AggiungiRiga(const QString& testo) {
  // Inserted as plain text: a line such as "<file>" must not be read as markup.
  QTextCursor cursore(Memo1->document());
  cursore.movePosition(QTextCursor::End);
  if (!Memo1->document()->isEmpty()) cursore.insertBlock();
  cursore.insertText(testo);
  Memo1->setTextCursor(cursore);
  Memo1->ensureCursorVisible();
}

void TFormMesInMemo::FormClick() {
  ChiudiMessaggioMemo();
}

void TFormMesInMemo::TraduciMesInMemo() {
  if (!TraduzioneAttiva()) return;
  setWindowTitle(TraduciTesto(windowTitle()));
}

void TFormMesInMemo::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (evento->spontaneous()) return;
  ApplicaColoriFinestra(*this, nullptr);
  TraduciMesInMemo();
}

void TFormMesInMemo::mousePressEvent(QMouseEvent* evento) {
  QDialog::mousePressEvent(evento);
  FormClick();
}

}  // namespace qo
