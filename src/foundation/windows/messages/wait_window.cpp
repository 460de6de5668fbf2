/*
 * Keeps one non-modal wait window with a text, an optional progress bar and a title that shows the
 * time and how long the job has lasted. The Apri routines create it at first use and show it, the
 * Aggiorna routines change it while the job runs, and ChiudiMessaggio hides it for the next use.
 * LiberaMessaggio deletes it. The job runs on the same thread, so the window is repainted and
 * messages are processed explicitly from inside these calls. The wait cursor follows its own flag,
 * apart from the window's visibility.
 */
#include "foundation/windows/messages/wait_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"

#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QShowEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qo {

bool MessaggiSospesiOk = false;
// Set again by every ApriMessaggio that is not suspended, so the elapsed time counts from the
// latest opening.
QDateTime InizioAttesa;

namespace {

// Created without a parent, so no other widget deletes it; LiberaMessaggio does, and sets it back
// to null.
TFormMessaggio* finestraAttesa = nullptr;
// Pairs each CursoreAttesa(true) with one CursoreAttesa(false), however often ApriMessaggio is
// called in between.
bool cursoreAttesaAttivo = false;

// Hours, minutes and seconds of a duration; the hours are not cut at 24.
QString DurataTesto(qint64 secondi) {
  // A clock set back gives a negative duration, shown as 00:00:00. For example 90061 seconds
  // become 25:01:01: 90061 / 3600 is 25, 1501 minutes leave 1 and the remaining second is 1.
  if (secondi < 0) secondi = 0;
  return QStringLiteral("%1:%2:%3")
      .arg(secondi / 3600, 2, 10, QLatin1Char('0'))
      .arg((secondi / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

// The bar position for a of b done, limited to the bar's scale.
int PosizioneBarra(double a, double b) {
  // Both callers return earlier when b is zero or negative, so the divisor is positive here.
  const double posizione = std::nearbyint(DividiReale(a * MassimoBarraAttesa, b));
  // When a exceeds b, as with 12 of 10, the bar stays at its maximum; a negative a gives 0.
  // Clamping before the cast also keeps a huge value from overflowing int.
  return static_cast<int>(std::clamp(posizione, 0.0, static_cast<double>(MassimoBarraAttesa)));
}

}  // namespace

TFormMessaggio::TFormMessaggio(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormMessaggio"));
  setWindowTitle(QStringLiteral("Messaggio"));
  setModal(false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  LabelTitolo = new QLabel(QStringLiteral("Attendere ..."), this);
  LabelTitolo->setObjectName(QStringLiteral("LabelTitolo"));
  LabelTitolo->setAlignment(Qt::AlignCenter);
  LabelMessaggio = new QLabel(this);
  LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
  LabelMessaggio->setTextFormat(Qt::PlainText);
  LabelMessaggio->setAlignment(Qt::AlignCenter);
  LabelMessaggio->setWordWrap(true);
  LabelMessaggio->setMinimumWidth(360);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, MassimoBarraAttesa);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setVisible(false);
  Timer_Crono = new QTimer(this);
  Timer_Crono->setObjectName(QStringLiteral("Timer_Crono"));
  // Only the interval is set here; FormShow starts the timer and FormClose stops it, so a hidden
  // window costs no ticks.
  Timer_Crono->setInterval(1000);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelTitolo);
  layout->addWidget(LabelMessaggio, 1);
  layout->addWidget(ProgressBar1);

  connect(Timer_Crono, &QTimer::timeout, this, &TFormMessaggio::Timer_CronoTimer);
  // A click on the labels or the bar closes the window as a click on the window does.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelTitolo, LabelMessaggio, ProgressBar1})
    w->installEventFilter(this);
  FormCreate();
}

void TFormMessaggio::FormCreate() {
  ScalaFinestraZoom(*this);
}

void TFormMessaggio::FormShow() {
  ApplicaColoriFinestra(*this, nullptr);
  Timer_Crono->start();
  const QColor fine = ColoreDaNumero(ColoreBarraProgresso);
  // An invalid colour leaves the bar with the style it already has. Otherwise the filled part runs
  // from a lighter shade on the left to the colour itself on the right.
  if (fine.isValid()) {
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, "
                       "y2:0, stop:0 %1, stop:1 %2); }")
            .arg(fine.lighter(170).name(), fine.name()));
  }
  TraduciMessaggio();
  setWindowTitle(PrefissoFinestre + QStringLiteral("Messaggio"));
}

void TFormMessaggio::FormClose() {
  Timer_Crono->stop();
}

void TFormMessaggio::TraduciMessaggio() {
  if (!TraduzioneAttiva()) return;
  setWindowTitle(TraduciTesto(windowTitle()));
  LabelTitolo->setText(TraduciTesto(LabelTitolo->text()));
}

void TFormMessaggio::Timer_CronoTimer() {
  if (isVisible()) AggiornaTitoloAttesa();
}

void TFormMessaggio::FormClick() {
  // ChiudiMessaggio hides the window and does not delete it, which matters because this runs
  // inside the window's own mouse handling. The job is not stopped: its next AggiornaMessaggio
  // opens the window again and the elapsed time restarts from zero.
  ChiudiMessaggio();
}

void TFormMessaggio::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) FormShow();
}

void TFormMessaggio::hideEvent(QHideEvent* evento) {
  QDialog::hideEvent(evento);
  // Minimising sends a spontaneous hide event, which must not stop the timer.
  if (!evento->spontaneous()) FormClose();
}

void TFormMessaggio::mousePressEvent(QMouseEvent* evento) {
  QDialog::mousePressEvent(evento);
  FormClick();
}

bool TFormMessaggio::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonPress) {
    FormClick();
    // The press is consumed here; passed on, it could reach mousePressEvent of the window and
    // close it a second time.
    return true;
  }
  return QDialog::eventFilter(oggetto, evento);
}

TFormMessaggio* FinestraMessaggio() {
  return finestraAttesa;
}

bool MessaggioMostrato() {
  return finestraAttesa && finestraAttesa->isVisible();
}

void ApriMessaggio(const QString& testo, bool progresso) {
  // While messages are suspended nothing changes: no window, no cursor and no new start time.
  if (MessaggiSospesiOk) return;
  if (!finestraAttesa) {
    finestraAttesa = new TFormMessaggio;
    // A click on the wait window closes it, also while the job runs.
    platform::ConsentiInputDuranteLavoro(finestraAttesa);
  }
  if (!cursoreAttesaAttivo) {
    platform::Porta().CursoreAttesa(true);
    cursoreAttesaAttivo = true;
  }
  // From here on a window already on screen is reused: its text, start time and bar are reset, and
  // only the show step is skipped.
  InizioAttesa = AdessoMessaggi();
  finestraAttesa->LabelMessaggio->setText(testo);
  finestraAttesa->ProgressBar1->setVisible(progresso);
  finestraAttesa->ProgressBar1->setValue(0);
  if (!finestraAttesa->isVisible()) {
    finestraAttesa->show();
    // Its first paint carries the text: an empty box would otherwise stay on screen while a
    // job that lets no messages run (the start) keeps going.
    platform::Porta().AttendiSuSchermo(*finestraAttesa);
  }
  finestraAttesa->repaint();
}

void ApriMessaggioTradotto(const QString& testo, bool progresso) {
  ApriMessaggio(TraduciFrase(testo), progresso);
}

void ApriMessaggioAttesa(const QString& testo) {
  ApriMessaggio(TraduciFrase(testo), false);
}

void ApriMessaggioTradottoCon(const QString& testo, const QString& suffisso) {
  ApriMessaggio(TraduciFrase(testo) + suffisso, false);
}

void ApriMessaggioProgressoCon(const QString& testo, const QString& suffisso) {
  ApriMessaggio(TraduciFrase(testo) + suffisso, true);
}

void AggiornaMessaggio(const QString& testo, double a, double b) {
  // Also covers a null finestraAttesa, so the lines below can use the pointer freely. The bar
  // opens at 0; the position for a is first drawn by a later call.
  if (!MessaggioMostrato()) {
    ApriMessaggio(testo, b > 0);
    return;
  }
  // Without a total there is no position to compute, so only the text changes and the bar stays as
  // it is.
  if (b <= 0) {
    finestraAttesa->LabelMessaggio->setText(testo);
    finestraAttesa->repaint();
    platform::ElaboraMessaggi();
    return;
  }
  // Only a change of the bar costs a repaint and a round of messages, so that a loop can
  // call this on every record.
  const int posizione = PosizioneBarra(a, b);
  // A new text is shown only together with a new bar position. The bar may also move back here, as
  // when a job starts a second pass.
  if (posizione != finestraAttesa->ProgressBar1->value()) {
    finestraAttesa->LabelMessaggio->setText(testo);
    finestraAttesa->ProgressBar1->setValue(posizione);
    // Kept as the last step, since the messages processed may include the click that closes the
    // window.
    platform::ElaboraMessaggi();
  }
}

void AggiornaProgresso(double a, double b) {
  if (!MessaggioMostrato()) {
    ApriMessaggio(QString(), b > 0);
    return;
  }
  if (b <= 0) return;
  const int posizione = PosizioneBarra(a, b);
  // Unlike AggiornaMessaggio, this moves the bar only forward: after 50 of 100, a call with 40 of
  // 100 draws nothing.
  if (posizione > finestraAttesa->ProgressBar1->value()) {
    finestraAttesa->ProgressBar1->setValue(posizione);
    finestraAttesa->repaint();
    platform::ElaboraMessaggi();
  }
}

void AggiornaMessaggioTesto(const QString& testo) {
  // A total of 0 selects the text-only path of AggiornaMessaggio.
  AggiornaMessaggio(testo, 0, 0);
}

void AggiornaMessaggioTradotto(const QString& testo) {
  AggiornaMessaggio(TraduciFrase(testo), 0, 0);
}

void AggiornaMessaggioTradottoCon(const QString& testo, const QString& suffisso) {
  AggiornaMessaggio(TraduciFrase(testo) + suffisso, 0, 0);
}

void ChiudiMessaggio() {
  if (MessaggioMostrato()) finestraAttesa->hide();
  // Tested apart from the window, so the cursor is restored even when the window is already
  // hidden.
  if (cursoreAttesaAttivo) {
    platform::Porta().CursoreAttesa(false);
    cursoreAttesaAttivo = false;
  }
  // Lets the screen be redrawn where the window was before the caller goes on with its work.
  platform::ElaboraMessaggi();
}

void LiberaMessaggio() {
  delete finestraAttesa;
  // Back to null, so MessaggioMostrato gives false and the next ApriMessaggio creates a new
  // window.
  finestraAttesa = nullptr;
}

void AzzeraStatoAttesa() {
  MessaggiSospesiOk = false;
  InizioAttesa = {};
  LiberaMessaggio();
  cursoreAttesaAttivo = false;
}

void AggiornaTitoloAttesa() {
  if (!finestraAttesa) return;
  const QDateTime adesso = AdessoMessaggi();
  // An invalid start time counts as zero seconds. Opened at 10:14:25 and refreshed at 10:15:30,
  // the title reads "Attendere ... 10:15:30 - 00:01:05".
  const qint64 trascorsi = InizioAttesa.isValid() ? InizioAttesa.secsTo(adesso) : 0;
  finestraAttesa->LabelTitolo->setText(QStringLiteral("Attendere ... ") +
                                       adesso.time().toString(QStringLiteral("hh:mm:ss")) +
                                       QStringLiteral(" - ") + DurataTesto(trascorsi));
  finestraAttesa->repaint();
  platform::ElaboraMessaggi();
}

}  // namespace qo
