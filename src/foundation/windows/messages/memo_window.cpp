/*
 * Keeps one memo window for the progress lines of a long job and shows, fills and hides it through
 * free functions. ApriMessaggioMemo creates the window when needed, turns the wait cursor on and
 * empties the text; AggiungiRigaMemo opens it by itself if it is not visible, and
 * ChiudiMessaggioMemo hides it and turns the cursor off. The window pointer and the cursor flag
 * are shared by these functions, and the flag keeps the cursor calls in pairs.
 */
#include "foundation/windows/messages/memo_window.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"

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
  // An empty QTextDocument still has one block, so blockCount alone would report 1.
  return documento->isEmpty() ? 0 : documento->blockCount();
}

void TFormMesInMemo::SvuotaMemo() {
  Memo1->clear();
}

void TFormMesInMemo::AggiungiRiga(const QString& testo) {
  // Inserted as plain text: a line such as "<file>" must not be read as markup.
  QTextCursor cursore(Memo1->document());
  cursore.movePosition(QTextCursor::End);
  // The first line uses the block that an empty document already has; a new block there would
  // leave a blank line on top.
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
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored; colours and title were already set when the program showed it.
  if (evento->spontaneous()) return;
  ApplicaColoriFinestra(*this, nullptr);
  TraduciMesInMemo();
}

void TFormMesInMemo::mousePressEvent(QMouseEvent* evento) {
  QDialog::mousePressEvent(evento);
  FormClick();
}

// --- The window's life: created at its first opening, kept hidden between uses.

namespace {

TFormMesInMemo* finestraMemo = nullptr;
bool cursoreMemoAttivo = false;

}  // namespace

TFormMesInMemo* FinestraMessaggioMemo() {
  return finestraMemo;
}

bool MessaggioMemoMostrato() {
  return finestraMemo && finestraMemo->isVisible();
}

void ApriMessaggioMemo(const QString& titolo) {
  if (!finestraMemo) {
    finestraMemo = new TFormMesInMemo;
    // A click on the window closes it, also in the middle of the job.
    platform::ConsentiInputDuranteLavoro(finestraMemo);
  }
  // Repeated openings during one job must not turn the cursor on twice, since closing turns it off
  // once.
  if (!cursoreMemoAttivo) {
    platform::Porta().CursoreAttesa(true);
    cursoreMemoAttivo = true;
  }
  // An empty title keeps the one from the previous use.
  if (!titolo.isEmpty()) finestraMemo->setWindowTitle(PrefissoFinestre + titolo);
  finestraMemo->SvuotaMemo();
  if (!finestraMemo->isVisible()) finestraMemo->show();
  finestraMemo->repaint();
}

void AggiungiRigaMemo(const QString& testo) {
  if (!MessaggioMemoMostrato()) ApriMessaggioMemo();
  constexpr int MassimoRigheMemo = 300;
  // The text grows to 301 lines; the next call finds 301 > 300, empties it and writes its line as
  // the first.
  if (finestraMemo->NumeroRighe() > MassimoRigheMemo) finestraMemo->SvuotaMemo();
  finestraMemo->Memo1->setFocus();
  finestraMemo->AggiungiRiga(testo);
  finestraMemo->repaint();
  // Lets a click be handled between two lines. It may hide the window, and the next line then
  // opens it again with an empty text.
  platform::ElaboraMessaggi();
}

void ChiudiMessaggioMemo() {
  if (MessaggioMemoMostrato()) finestraMemo->hide();
  // Tested apart from the visibility, so the cursor is restored even if the window is already
  // hidden.
  if (cursoreMemoAttivo) {
    platform::Porta().CursoreAttesa(false);
    cursoreMemoAttivo = false;
  }
  platform::ElaboraMessaggi();
}

void LiberaMessaggioMemo() {
  delete finestraMemo;
  // Without this the next opening would use a deleted window instead of creating one.
  finestraMemo = nullptr;
}

void AzzeraStatoMessaggioMemo() {
  LiberaMessaggioMemo();
  cursoreMemoAttivo = false;
}

}  // namespace qo
