#pragma once

// The serial line of a fiscal register, through Qt SerialPort.
//
// Port numbers. The program's settings name a port by number, as Windows did ("COM1",
// "COM2", ...). Here port n is the kernel's n-th serial port, "/dev/ttyS" + (n - 1) (a number
// of 1 or below is port 1, "/dev/ttyS0"), unless ImpostaDispositivoPorta gave port n another
// device (a USB adapter such as "/dev/ttyUSB0", or the pseudo-terminal a test talks to).
//
// Line settings. ImpostaLineaPorta does what the "mode" command did on Windows: it sets the
// device to 9600 baud, 8 data bits, no parity, 1 stop bit, software flow control (XON/XOFF),
// and the device keeps those settings after the call. PortaSeriale opens the device with the
// settings the device has at that moment and changes none of them (only raw input and output,
// so the bytes go out as given). No script is run and no file is written to set a port up.
//
// Writes wait for the register: while it holds XOFF, or while the line takes nothing, the
// write waits up to the inactivity limit (TempiPorta), then ends with what got through.

#include <QByteArray>
#include <QString>

#include <memory>

class QSerialPort;

namespace qo::platform {

// The device of port n (see above).
QString DispositivoPorta(int porta);
// Port n on another device; an empty text gives it back its default device.
void ImpostaDispositivoPorta(int porta, const QString& dispositivo);

// Time limits of the serial line, in milliseconds; tests shorten them.
struct TempiPortaSeriale {
  // A write during which the line takes no byte for this long ends.
  int Inattivita = 5000;
  // The pause before sending again what the register did not take.
  int Ripresa = 3000;
};
const TempiPortaSeriale& TempiPorta();
void ImpostaTempiPorta(const TempiPortaSeriale& tempi);

// Sets port n to 9600 baud, 8 data bits, no parity, 1 stop bit, XON/XOFF; the device keeps
// them. False, with the system's reason in errore, when the device cannot be opened or set.
bool ImpostaLineaPorta(int porta, QString* errore = nullptr);

// One use of a port: open, write, close (the destructor closes).
class PortaSeriale {
 public:
  PortaSeriale();
  ~PortaSeriale();
  PortaSeriale(const PortaSeriale&) = delete;
  PortaSeriale& operator=(const PortaSeriale&) = delete;

  // Opens port n exclusively, with the device's current line settings. False when the device
  // is missing, busy or refuses (UltimoErrore says why).
  bool Apri(int porta);
  bool Aperta() const;
  // Writes the bytes and waits until the line has taken them, or a line error, or the
  // inactivity limit. Returns how many the line took; the bytes it did not take are dropped
  // from every queue, so that sending them again sends each once, and the port is closed
  // (Aperta is false: open it again to go on). Bytes the register sends back are read and
  // dropped (nothing is read back from a register).
  qint64 Scrivi(const QByteArray& dati);
  // The last write ended on a line error (a device gone, a line hung up), not on the time
  // limit: the port must be opened again before the next write.
  bool Guasta() const { return guasta_; }
  void Chiudi();
  QString UltimoErrore() const { return errore_; }

 private:
  std::unique_ptr<QSerialPort> porta_;
  bool guasta_ = false;
  QString errore_;
};

// Ports on their default devices and the default time limits, as at start
// (AzzeraStatoPiattaforma calls it).
void AzzeraStatoPortaSeriale();

}  // namespace qo::platform
