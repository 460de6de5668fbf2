/*
 * Runs socat as a child process and plays the device on one of its two pseudo-terminals. Avvia
 * learns the terminal names from socat's log, opens both ends and only then starts the thread
 * running Lettura. That thread appends what arrives to ricevuti_ under mutex_, while the test's
 * thread polls copies through Ricevuti and steers the reader with atomic flags. The destructor
 * ends everything through Ferma.
 */
#include "retail/register_simulator.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qo::test {

SimulatoreRegistratore::~SimulatoreRegistratore() {
  Ferma();
}

bool SimulatoreRegistratore::SocatPresente() {
  return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

bool SimulatoreRegistratore::Avvia(QString* motivo) {
  socat_ = std::make_unique<QProcess>();
  socat_->setProgram(QStandardPaths::findExecutable(QStringLiteral("socat")));
  // The doubled -d makes socat log its notices on standard error, which is where the terminal
  // names are read from.
  socat_->setArguments({QStringLiteral("-d"), QStringLiteral("-d"),
                        QStringLiteral("pty,raw,echo=0"), QStringLiteral("pty,raw,echo=0")});
  socat_->start();
  if (!socat_->waitForStarted(5000)) {
    *motivo = QStringLiteral("socat non parte: ") + socat_->errorString();
    return false;
  }
  pidSocat_ = static_cast<pid_t>(socat_->processId());
  // Gives -1 on a kernel without this call; Lettura then signals by pid.
  pidfdSocat_ = static_cast<int>(::syscall(SYS_pidfd_open, pidSocat_, 0));
  // "... N PTY is /dev/pts/3" once for each end, then the transfer loop starts.
  static const QRegularExpression riga(QStringLiteral("PTY is (\\S+)"));
  QString errore;
  QStringList dispositivi;
  QElapsedTimer attesa;
  attesa.start();
  while (attesa.elapsed() < 5000 && !errore.contains(QStringLiteral("starting data transfer"))) {
    socat_->waitForReadyRead(100);
    errore += QString::fromLocal8Bit(socat_->readAllStandardError());
  }
  // Matched only on the accumulated text, since one read may end in the middle of a name.
  for (auto it = riga.globalMatch(errore); it.hasNext();) dispositivi << it.next().captured(1);
  if (dispositivi.size() < 2) {
    *motivo = QStringLiteral("socat non ha dato due pseudo-terminali: ") + errore;
    return false;
  }
  dispositivoProgramma_ = dispositivi[0];
  dispositivoRegistratore_ = dispositivi[1];
  fdProgramma_ = ::open(dispositivoProgramma_.toLocal8Bit().constData(),
                        O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  fdRegistratore_ = ::open(dispositivoRegistratore_.toLocal8Bit().constData(),
                           O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fdProgramma_ < 0 || fdRegistratore_ < 0) {
    *motivo = QStringLiteral("pseudo-terminali non apribili");
    return false;
  }
  ::tcgetattr(fdProgramma_, &impostazioniIniziali_);
  // The register's end is raw: every byte the program writes is recorded as it is.
  termios tio{};
  ::tcgetattr(fdRegistratore_, &tio);
  ::cfmakeraw(&tio);
  // cfmakeraw clears IXON only; with all three off, XON and XOFF bytes from the program are
  // recorded as data.
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  ::tcsetattr(fdRegistratore_, TCSANOW, &tio);
  lettore_ = std::thread([this] { Lettura(); });
  return true;
}

void SimulatoreRegistratore::Lettura() {
  char buffer[4096];
  while (!fine_) {
    pollfd p{fdRegistratore_, POLLIN, 0};
    // While reading is off, bytes stay queued in the terminal, so the program's writes can back
    // up.
    if (!leggi_ || caduta_) {
      ::usleep(5000);
      continue;
    }
    // The short timeout lets the loop notice fine_ and the other flags on a silent line.
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::read(fdRegistratore_, buffer, sizeof buffer);
    if (n <= 0) {
      ::usleep(5000);
      continue;
    }
    qsizetype totale = 0;
    {
      std::lock_guard<std::mutex> blocco(mutex_);
      ricevuti_.append(buffer, n);
      totale = ricevuti_.size();
    }
    const qsizetype soglia = cadeDopo_;
    // Tested after a whole chunk: with a threshold of 10 and two reads of 8 bytes, the line drops
    // at 16. A negative threshold disables the drop.
    if (soglia >= 0 && totale >= soglia && !caduta_) {
      caduta_ = true;
      if (pidfdSocat_ >= 0)
        ::syscall(SYS_pidfd_send_signal, pidfdSocat_, SIGKILL, nullptr, 0);
      else if (pidSocat_ > 0)
        ::kill(pidSocat_, SIGKILL);
    }
  }
}

void SimulatoreRegistratore::Azzera() {
  leggi_ = true;
  if (fdProgramma_ >= 0) {
    ::tcsetattr(fdProgramma_, TCSANOW, &impostazioniIniziali_);
    ::tcflow(fdProgramma_, TCOON);
    ::tcflush(fdProgramma_, TCIOFLUSH);
  }
  // Whatever is still on its way arrives and is dropped.
  qsizetype prima = -1;
  // Ends when two samples 20 ms apart agree: sizes 40, 64, 64 stop at the third. A steady stream
  // is cut off after about 2 seconds.
  for (int i = 0; i < 100; ++i) {
    ::usleep(20000);
    const qsizetype ora = Ricevuti().size();
    if (ora == prima) break;
    prima = ora;
  }
  std::lock_guard<std::mutex> blocco(mutex_);
  ricevuti_.clear();
}

QByteArray SimulatoreRegistratore::Ricevuti() {
  std::lock_guard<std::mutex> blocco(mutex_);
  return ricevuti_;
}

bool SimulatoreRegistratore::AttendiByte(qsizetype n, int ms) {
  QElapsedTimer attesa;
  attesa.start();
  // Counts everything since the last Azzera, not just bytes arriving after the call.
  while (Ricevuti().size() < n) {
    if (attesa.elapsed() > ms) return false;
    ::usleep(5000);
  }
  return true;
}

void SimulatoreRegistratore::Invia(const QByteArray& byte) {
  if (fdRegistratore_ >= 0)
    (void)!::write(fdRegistratore_, byte.constData(), static_cast<size_t>(byte.size()));
}

void SimulatoreRegistratore::Ferma() {
  fine_ = true;
  // Joined before any descriptor is closed, because Lettura uses them without a lock.
  if (lettore_.joinable()) lettore_.join();
  if (socat_) {
    socat_->kill();
    socat_->waitForFinished(5000);
  }
  if (pidfdSocat_ >= 0) ::close(pidfdSocat_);
  pidfdSocat_ = -1;
  if (fdProgramma_ >= 0) ::close(fdProgramma_);
  if (fdRegistratore_ >= 0) ::close(fdRegistratore_);
  fdProgramma_ = fdRegistratore_ = -1;
}

}  // namespace qo::test
