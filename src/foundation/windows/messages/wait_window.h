#pragma once

// The wait window: shown during a long job inside an event handler, with a line saying
// what is being done, an optional progress bar and a title counting the elapsed time.
// Every update lets pending window messages run; a click on the window closes it.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QTimer;

namespace qo {

// While set, the wait window does not open (set around the sorting of archives,
// cleared when the main window is activated).
extern bool MessaggiSospesiOk;
// When the window was last opened.
extern QDateTime InizioAttesa;
// Scale of the progress position.
constexpr int MassimoBarraAttesa = 1000;

class TFormMessaggio : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMessaggio(QWidget* genitore = nullptr);

  QLabel* LabelTitolo;
  QLabel* LabelMessaggio;
  QProgressBar* ProgressBar1;
  QTimer* Timer_Crono;

  void TraduciMessaggio();

 public slots:
  void Timer_CronoTimer();
  void FormClick();

 protected:
  void FormCreate();
  void FormShow();
  void FormClose();
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// --- Opening: each leaves the window shown and the hourglass on (nothing while
// MessaggiSospesiOk is set).
void ApriMessaggio(const QString& testo, bool progresso);
void ApriMessaggioTradotto(const QString& testo, bool progresso);
void ApriMessaggioAttesa(const QString& testo);
void ApriMessaggioTradottoCon(const QString& testo, const QString& suffisso);
void ApriMessaggioProgressoCon(const QString& testo, const QString& suffisso);

// --- Updating: a of b done. A hidden window is opened instead (with the bar when b > 0).
void AggiornaMessaggio(const QString& testo, double a, double b);
// Moves the bar forward only (never back).
void AggiornaProgresso(double a, double b);
void AggiornaMessaggioTesto(const QString& testo);
void AggiornaMessaggioTradotto(const QString& testo);
void AggiornaMessaggioTradottoCon(const QString& testo, const QString& suffisso);

// --- Closing.
void ChiudiMessaggio();
void LiberaMessaggio();

// Puts the state of the wait window back to its start values and frees the window
// (AzzeraStatoFondamenta calls it); a global added to this file gets its start value there
// too.
void AzzeraStatoAttesa();

// The title "Attendere ... " + time of day + " - " + time elapsed since InizioAttesa;
// run every second by the window's timer.
void AggiornaTitoloAttesa();

// The window while it exists (nullptr before the first opening and after
// LiberaMessaggio), and whether it is shown.
TFormMessaggio* FinestraMessaggio();
bool MessaggioMostrato();

}  // namespace qo
