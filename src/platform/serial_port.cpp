#include "platform/serial_port.h"

#include "platform/file_io.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <map>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qo::platform {

namespace {

std::map<int, QString> dispositiviPorte;
TempiPortaSeriale tempiPorta;

// Port numbers of 1 or below are port 1.
int NumeroPorta(int porta) {
  return std::max(porta, 1);
}

// A file descriptor of the device for reading or changing its settings, closed with the object.
class DescrittoreLinea {
 public:
  explicit DescrittoreLinea(const QString& dispositivo)
      : fd_(::open(dispositivo.toLocal8Bit().constData(),
                   O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
  ~DescrittoreLinea() {
    if (fd_ >= 0) ::close(fd_);
  }
  DescrittoreLinea(const DescrittoreLinea&) = delete;
  DescrittoreLinea& operator=(const DescrittoreLinea&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

struct VelocitaLinea {
  speed_t costante;
  qint32 baud;
};
constexpr VelocitaLinea VelocitaNote[] = {
    {B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
    {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200},
};

// The device's current line settings given to the port, so that opening it changes none.
void CopiaImpostazioniLinea(const termios& tio, QSerialPort& porta) {
  const speed_t velocita = cfgetospeed(&tio);
  for (const VelocitaLinea& v : VelocitaNote)
    if (v.costante == velocita) porta.setBaudRate(v.baud);
  switch (tio.c_cflag & CSIZE) {
    case CS5:
      porta.setDataBits(QSerialPort::Data5);
      break;
    case CS6:
      porta.setDataBits(QSerialPort::Data6);
      break;
    case CS7:
      porta.setDataBits(QSerialPort::Data7);
      break;
    default:
      porta.setDataBits(QSerialPort::Data8);
      break;
  }
  if (!(tio.c_cflag & PARENB))
    porta.setParity(QSerialPort::NoParity);
  else
    porta.setParity((tio.c_cflag & PARODD) ? QSerialPort::OddParity : QSerialPort::EvenParity);
  porta.setStopBits((tio.c_cflag & CSTOPB) ? QSerialPort::TwoStop : QSerialPort::OneStop);
  if (tio.c_cflag & CRTSCTS)
    porta.setFlowControl(QSerialPort::HardwareControl);
  else if (tio.c_iflag & (IXON | IXOFF))
    porta.setFlowControl(QSerialPort::SoftwareControl);
  else
    porta.setFlowControl(QSerialPort::NoFlowControl);
}

// Bytes the kernel still holds for the line (the driver's queue below the port's buffer).
int CodaUscitaKernel(int fd) {
  int n = 0;
  if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &n) != 0) return 0;
  return std::max(n, 0);
}

}  // namespace

QString DispositivoPorta(int porta) {
  const int n = NumeroPorta(porta);
  const auto trovato = dispositiviPorte.find(n);
  if (trovato != dispositiviPorte.end()) return trovato->second;
  return QStringLiteral("/dev/ttyS") + QString::number(n - 1);
}

void ImpostaDispositivoPorta(int porta, const QString& dispositivo) {
  const int n = NumeroPorta(porta);
  if (dispositivo.isEmpty())
    dispositiviPorte.erase(n);
  else
    dispositiviPorte[n] = dispositivo;
}

const TempiPortaSeriale& TempiPorta() {
  return tempiPorta;
}

void ImpostaTempiPorta(const TempiPortaSeriale& tempi) {
  tempiPorta = tempi;
}

bool ImpostaLineaPorta(int porta, QString* errore) {
  const QString dispositivo = DispositivoPorta(porta);
  DescrittoreLinea linea(dispositivo);
  termios tio{};
  if (linea.fd() < 0 || ::tcgetattr(linea.fd(), &tio) != 0) {
    if (errore) *errore = dispositivo + QStringLiteral(": ") + TestoErrno(errno);
    return false;
  }
  cfsetispeed(&tio, B9600);
  cfsetospeed(&tio, B9600);
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~IXANY;
  tio.c_iflag |= IXON | IXOFF;
  tio.c_cc[VSTART] = 0x11;
  tio.c_cc[VSTOP] = 0x13;
  if (::tcsetattr(linea.fd(), TCSANOW, &tio) != 0) {
    if (errore) *errore = dispositivo + QStringLiteral(": ") + TestoErrno(errno);
    return false;
  }
  return true;
}

PortaSeriale::PortaSeriale() = default;

PortaSeriale::~PortaSeriale() {
  Chiudi();
}

bool PortaSeriale::Apri(int porta) {
  Chiudi();
  guasta_ = false;
  errore_.clear();
  const QString dispositivo = DispositivoPorta(porta);
  termios tio{};
  {
    DescrittoreLinea linea(dispositivo);
    if (linea.fd() < 0 || ::tcgetattr(linea.fd(), &tio) != 0) {
      errore_ = dispositivo + QStringLiteral(": ") + TestoErrno(errno);
      return false;
    }
  }
  porta_ = std::make_unique<QSerialPort>();
  porta_->setPortName(dispositivo);
  CopiaImpostazioniLinea(tio, *porta_);
  // Read and write: what the register sends back is read and dropped, so that its flow
  // control characters are never stuck behind a full input queue.
  if (!porta_->open(QIODevice::ReadWrite)) {
    errore_ = dispositivo + QStringLiteral(": ") + porta_->errorString();
    porta_.reset();
    return false;
  }
  // Only what came in before: output of an earlier write may still be on its way.
  porta_->clear(QSerialPort::Input);
  return true;
}

bool PortaSeriale::Aperta() const {
  return porta_ && porta_->isOpen();
}

qint64 PortaSeriale::Scrivi(const QByteArray& dati) {
  guasta_ = false;
  errore_.clear();
  if (!Aperta()) {
    guasta_ = true;
    return 0;
  }
  QSerialPort& porta = *porta_;
  porta.clearError();
  porta.readAll();
  if (porta.write(dati) < 0) {
    guasta_ = true;
    errore_ = porta.errorString();
    return 0;
  }
  const int limite = std::max(tempiPorta.Inattivita, 1);
  while (porta.bytesToWrite() > 0) {
    if (!porta.waitForBytesWritten(limite)) break;
    porta.readAll();
  }
  // What the port's buffer handed over may still wait in the kernel's queue (a register
  // holding XOFF on a real serial line): wait while it shrinks.
  const int fd = static_cast<int>(porta.handle());
  int coda = CodaUscitaKernel(fd);
  int codaPrima = coda;
  QElapsedTimer fermo;
  fermo.start();
  while (coda > 0 && porta.bytesToWrite() == 0) {
    if (coda != codaPrima) {
      codaPrima = coda;
      fermo.restart();
    } else if (fermo.elapsed() >= limite) {
      break;
    }
    QThread::msleep(10);
    coda = CodaUscitaKernel(fd);
  }
  const QSerialPort::SerialPortError errore = porta.error();
  if (errore != QSerialPort::NoError && errore != QSerialPort::TimeoutError) {
    guasta_ = true;
    errore_ = porta.errorString();
  }
  const qint64 nonPresi = std::min<qint64>(porta.bytesToWrite() + coda, dati.size());
  if (nonPresi > 0) {
    // Bytes the line did not take are dropped, so a second write sends each only once: the
    // kernel's queue is flushed only when it holds some (flushing an empty one of a
    // pseudo-terminal would drop bytes already on their way), the port's buffer goes with the
    // port, which the next write opens again.
    if (coda > 0) ::tcflush(fd, TCOFLUSH);
    Chiudi();
  } else {
    porta.readAll();
  }
  return dati.size() - nonPresi;
}

void PortaSeriale::Chiudi() {
  if (!porta_) return;
  // A write leaves nothing queued in the kernel (what the line did not take was flushed), so
  // closing never waits for a register that holds XOFF.
  if (porta_->isOpen()) porta_->close();
  porta_.reset();
}

void AzzeraStatoPortaSeriale() {
  dispositiviPorte.clear();
  tempiPorta = TempiPortaSeriale{};
}

}  // namespace qo::platform
