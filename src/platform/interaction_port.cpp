#include "platform/interaction_port.h"

#include "platform/file_dialog_options.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qo::platform {

namespace {

std::unique_ptr<PortaInterazione>& PortaInstallata() {
  static std::unique_ptr<PortaInterazione> porta;
  return porta;
}

std::vector<QPointer<QWidget>>& FinestreConInput() {
  static std::vector<QPointer<QWidget>> finestre;
  return finestre;
}

int profonditaLavoro = 0;

bool InFinestraConInput(const QWidget* widget) {
  for (const auto& consentita : FinestreConInput()) {
    if (consentita && (consentita == widget || consentita->isAncestorOf(widget))) return true;
  }
  return false;
}

bool EventoDellaPersona(QEvent::Type tipo) {
  switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// While a job lets messages run, the person's commands reach only the windows that
// asked for them: a second command in the middle of a save would work on half-written
// state.
class FiltroInputLavoro : public QObject {
 public:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (!EventoDellaPersona(evento->type())) return false;
    // A key that a menu item or tool button holds as its shortcut reaches the action itself,
    // not a widget: it passes only for an action of a window that takes input.
    if (auto* azione = qobject_cast<QAction*>(oggetto)) {
      for (QObject* associato : azione->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(associato);
        if (widget && InFinestraConInput(widget)) return false;
      }
      return true;
    }
    auto* widget = qobject_cast<QWidget*>(oggetto);
    if (!widget || InFinestraConInput(widget)) return false;
    // A close event is born accepted: stopped here without a refusal, the widget would still
    // be hidden (without its own close handler running), and a main window would vanish
    // while the program goes on. The close is refused instead; the window stays as it was.
    if (evento->type() == QEvent::Close) evento->ignore();
    return true;
  }
};

}  // namespace

PortaInterazione& Porta() {
  auto& porta = PortaInstallata();
  if (!porta) {
    std::fprintf(stderr, "qo: nessuna porta di interazione installata\n");
    std::abort();
  }
  return *porta;
}

std::unique_ptr<PortaInterazione> InstallaPorta(std::unique_ptr<PortaInterazione> porta) {
  auto precedente = std::move(PortaInstallata());
  PortaInstallata() = std::move(porta);
  return precedente;
}

void ElaboraMessaggi() {
  ++profonditaLavoro;
  Porta().ElaboraMessaggi();
  --profonditaLavoro;
}

bool LavoroInCorso() {
  return profonditaLavoro > 0;
}

void ConsentiInputDuranteLavoro(QWidget* finestra) {
  auto& elenco = FinestreConInput();
  for (const auto& f : elenco)
    if (f == finestra) return;
  elenco.emplace_back(finestra);
}

bool ConfermaSostituzioneFile = true;

void AzzeraStatoInterazione() {
  PortaInstallata().reset();
  ConfermaSostituzioneFile = true;
  FinestreConInput().clear();
}

int PortaQt::MostraModale(QDialog& finestra) {
  // A window opened while a job lets the messages run (a question of the job, or a window that
  // an event delivered inside the job opens, such as the main window's first activation)
  // waits for the person: it takes input, or no key or click could ever answer it and the
  // program would hang.
  if (LavoroInCorso()) ConsentiInputDuranteLavoro(&finestra);
  return finestra.exec();
}

QString PortaQt::ScegliFileDaAprire(const QString& titolo, const QString& cartella,
                                    const QString& filtro) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), titolo, cartella, filtro);
}

QString PortaQt::ScegliFileDaSalvare(const QString& titolo, const QString& percorso,
                                     const QString& filtro) {
  const QFileDialog::Options opzioni =
      ConfermaSostituzioneFile ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), titolo, percorso, filtro,
                                      nullptr, opzioni);
}

QString PortaQt::ScegliCartella(const QString& titolo, const QString& cartella) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titolo, cartella);
}

void PortaQt::Bip() {
  QApplication::beep();
}

void PortaQt::CursoreAttesa(bool attivo) {
  if (attivo)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QGuiApplication::overrideCursor())
    QGuiApplication::restoreOverrideCursor();
}

void PortaQt::ElaboraMessaggi() {
  static FiltroInputLavoro filtro;
  static int profondita = 0;
  if (profondita > 0) return;  // no nested message loops
  ++profondita;
  qApp->installEventFilter(&filtro);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  qApp->removeEventFilter(&filtro);
  --profondita;
}

void PortaQt::AttendiSuSchermo(QWidget& finestra) {
  // A window system maps a new window some moments after show(); a repaint before that paints
  // nothing, and a job that does not let messages run would leave an empty box on screen for
  // its whole length. Only the window system's own events run meanwhile, never the person's.
  // Timers and queued calls run too: the wait counts as a job, so that the work they start
  // waits for its end as for any job's (a close queued meanwhile, run here, would free the
  // window being waited for, and the routine that opened it would use it freed).
  constexpr int AttesaMassimaMs = 300;
  QElapsedTimer attesa;
  attesa.start();
  ++profonditaLavoro;
  while (finestra.isVisible() && finestra.windowHandle() && !finestra.windowHandle()->isExposed() &&
         attesa.elapsed() < AttesaMassimaMs)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  --profonditaLavoro;
}

}  // namespace qo::platform
