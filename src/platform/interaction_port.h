#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace qo::platform {

// Everything that puts a window in front of the person, waits for an answer or keeps
// the windows alive during a long job goes through the installed port. The program
// installs PortaQt; the tests install a scripted port, so no test ever blocks on a
// real modal loop.
class PortaInterazione {
 public:
  virtual ~PortaInterazione() = default;

  // Shows the dialog modally and returns its result code (QDialog::result()).
  virtual int MostraModale(QDialog& finestra) = 0;

  // File and folder choices; an empty text means the person cancelled.
  virtual QString ScegliFileDaAprire(const QString& titolo, const QString& cartella,
                                     const QString& filtro) = 0;
  virtual QString ScegliFileDaSalvare(const QString& titolo, const QString& percorso,
                                      const QString& filtro) = 0;
  virtual QString ScegliCartella(const QString& titolo, const QString& cartella) = 0;

  // The platform's default beep.
  virtual void Bip() = 0;
  // Hourglass cursor on or off; calls nest.
  virtual void CursoreAttesa(bool attivo) = 0;
  // Lets pending window messages run inside a long loop: repaints and timers, never the
  // person's commands on other windows (see ConsentiInputDuranteLavoro).
  virtual void ElaboraMessaggi() = 0;
  // A window just shown outside the message loop (the wait window during a job): returns
  // once the window system has put it on screen, so that what is painted now is seen.
  // Nothing to wait for where no window system is (the tests).
  virtual void AttendiSuSchermo(QWidget& finestra) { (void)finestra; }
};

// The installed port; aborts when none was installed, which is a programming error.
PortaInterazione& Porta();
// Installs a port and returns the previous one.
std::unique_ptr<PortaInterazione> InstallaPorta(std::unique_ptr<PortaInterazione> porta);

// Shortcuts used everywhere.
inline int MostraModale(QDialog& finestra) { return Porta().MostraModale(finestra); }
inline void Bip() { Porta().Bip(); }
// Lets pending messages run inside a job (Porta().ElaboraMessaggi), marking the job in progress
// for its length.
void ElaboraMessaggi();
// True while a job lets messages run: whatever those messages start (a timer, a command the
// person gave before the filter saw it) must not start work of its own.
bool LavoroInCorso();

// Hourglass for the lifetime of the object.
class CursoreAttesaGuardia {
 public:
  CursoreAttesaGuardia() { Porta().CursoreAttesa(true); }
  ~CursoreAttesaGuardia() { Porta().CursoreAttesa(false); }
  CursoreAttesaGuardia(const CursoreAttesaGuardia&) = delete;
  CursoreAttesaGuardia& operator=(const CursoreAttesaGuardia&) = delete;
};

// A widget (and its children) that still takes clicks and keys while ElaboraMessaggi
// runs inside a job, such as the wait window that closes on a click.
void ConsentiInputDuranteLavoro(QWidget* finestra);

// No port installed and no window taking input during jobs, as at start (AzzeraStatoPiattaforma
// calls it); a global added to this file gets its start value there too.
void AzzeraStatoInterazione();

// The port of the real program, on Qt Widgets.
class PortaQt : public PortaInterazione {
 public:
  int MostraModale(QDialog& finestra) override;
  QString ScegliFileDaAprire(const QString& titolo, const QString& cartella,
                             const QString& filtro) override;
  QString ScegliFileDaSalvare(const QString& titolo, const QString& percorso,
                              const QString& filtro) override;
  QString ScegliCartella(const QString& titolo, const QString& cartella) override;
  void Bip() override;
  void CursoreAttesa(bool attivo) override;
  void ElaboraMessaggi() override;
  void AttendiSuSchermo(QWidget& finestra) override;
};

}  // namespace qo::platform
