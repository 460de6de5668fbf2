#pragma once

// A fiscal register on the far end of a serial line, for tests: socat joins two
// pseudo-terminals; the program writes to one (DispositivoProgramma) as to a serial port, and
// a thread of the simulator reads the other, recording every byte. The simulator can hold
// XOFF, stop reading, send bytes back and drop the line.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <termios.h>

namespace qo::test {

class SimulatoreRegistratore {
 public:
  SimulatoreRegistratore() = default;
  ~SimulatoreRegistratore();
  SimulatoreRegistratore(const SimulatoreRegistratore&) = delete;
  SimulatoreRegistratore& operator=(const SimulatoreRegistratore&) = delete;

  // Starts socat and the reading thread; false with the reason when it cannot.
  bool Avvia(QString* motivo);
  // socat is on the path.
  static bool SocatPresente();

  // The pseudo-terminal the program writes to.
  QString DispositivoProgramma() const { return dispositivoProgramma_; }
  // A descriptor of that pseudo-terminal held by the simulator, so that the line stays up
  // between the program's uses; its settings are the program's port settings.
  int DescrittoreProgramma() const { return fdProgramma_; }

  // Back to the start of a test: output of the program's side restarted, its settings as
  // socat left them, reading on, queues drained, nothing recorded.
  void Azzera();
  // The bytes received so far.
  QByteArray Ricevuti();
  // Waits until n bytes were received (false after ms milliseconds).
  bool AttendiByte(qsizetype n, int ms);

  // The register sends bytes (XOFF, XON, anything).
  void Invia(const QByteArray& byte);
  void TrattieniXoff() { Invia(QByteArray(1, '\x13')); }
  void RilasciaXon() { Invia(QByteArray(1, '\x11')); }
  // The register stops or resumes reading.
  void SmettiDiLeggere() { leggi_ = false; }
  void RiprendiLettura() { leggi_ = true; }
  // The line drops (socat ends) once n bytes have been received.
  void CadeDopo(qsizetype n) { cadeDopo_ = n; }
  bool Caduta() const { return caduta_; }

 private:
  void Lettura();
  void Ferma();

  std::unique_ptr<QProcess> socat_;
  QString dispositivoProgramma_;
  QString dispositivoRegistratore_;
  int fdProgramma_ = -1;
  int fdRegistratore_ = -1;
  termios impostazioniIniziali_{};
  std::thread lettore_;
  std::atomic<bool> fine_{false};
  std::atomic<bool> leggi_{true};
  std::atomic<qsizetype> cadeDopo_{-1};
  std::atomic<bool> caduta_{false};
  // A descriptor of socat's own process: a signal through it reaches that process or none, never
  // another process given the same number after socat ended (a plain kill(pid) from the reader
  // thread could, while other test programs run beside this one).
  int pidfdSocat_ = -1;
  pid_t pidSocat_ = 0;  // used only where the kernel has no process descriptors
  std::mutex mutex_;
  QByteArray ricevuti_;
};

}  // namespace qo::test
