#pragma once

// The register on a serial line (dialect 10, XON-XOFF): the receipt's and the closing's
// command lines, the port set-up, the write with its retries and the daily closing.
//
// The port is PortaCom on its device (platform/serial_port.h says how a number becomes a
// device). Its line is set to 9600 baud, 8 data bits, no parity, 1 stop bit, XON/XOFF by the
// platform, directly (no script is run and no file written), as InizializzaCom asks: 0 before
// the first receipt of the run (again at the next one while it could not be done), 1 before
// every receipt, 2 never (the line keeps the settings the system gave it).

#include <QString>
#include <QStringList>

namespace qo {

struct ValoriScontrino;

// The dialect-10 form of a text: PulisciDescrizioneScontrino enclosed in double quotes; an
// empty result stays empty.
QString TestoXonXoff(const QString& testo);
// The receipt's command lines (chiusura false) or the closing's (the fields of ComandoChiusura
// split at "|", "1F" when it is blank; blank fields give no line).
QStringList ComponiScontrinoXonXoff(const ValoriScontrino& valori, bool chiusura);
// Writes the lines (CR LF each, Windows-1252) to the register's port, asking again when nothing
// ("Registratore fiscale non collegato. Riprovo?", a retry opens the port again) or only part
// was written ("Scontrino troppo lungo (...). Continuo?", the rest sent after a pause); true
// only when every byte was written. datiTrasferiti receives "Dati trasferiti: " + written +
// "\" + asked (the last attempt). The line is not set up here (ScontrinoXonXoff does that).
bool InviaTestoRegistratore(const QStringList& righe, QString* datiTrasferiti = nullptr);
// Sets the port up when due, composes into valori.Istruzioni, sends, and appends the lines to
// the register log when they reached the register; then adds the "Dati trasferiti" line to
// valori.Istruzioni (the memo the window shows with "Visualizza Istruzioni"). True only when
// the whole text reached the register.
bool ScontrinoXonXoff(ValoriScontrino& valori, bool chiusura);
// The port-initialised mark of this run back to cleared.
void AzzeraStatoPortaRegistratore();
// The daily closing of the serial register: asks "Effettuo la chiusura giornaliera di Cassa",
// sends the closing through the receipt (chiamata 2), then shows "Chiusura (" + ComandoChiusura
// + ")" when it was sent.
void ChiusuraGiornalieraCassa();

}  // namespace qo
