#pragma once

// The register on a serial line (dialect 10, XON-XOFF): the receipt's and the closing's
// command lines, the port set-up, the write with its retries and the daily closing.

#include <QString>
#include <QStringList>

namespace qo {

struct ValoriScontrino;

// The dialect-10 form of a text: PulisciDescrizioneScontrino enclosed in double quotes; an
// empty result stays empty.
QString TestoXonXoff(const QString& testo);
// The receipt's command lines (chiusura false) or the closing's (ComandoChiusura split at "|").
QStringList ComponiScontrinoXonXoff(const ValoriScontrino& valori, bool chiusura);
// Writes the lines (CR LF each, Windows-1252) to the register's port, asking again when nothing
// or only part was written; true only when every byte was written. datiTrasferiti receives
// "Dati trasferiti: " + written + "\" + asked.
bool InviaTestoRegistratore(const QStringList& righe, QString* datiTrasferiti = nullptr);
// Composes, sets the port up when due, sends and logs the receipt or the closing; true only
// when it reached the register.
bool ScontrinoXonXoff(ValoriScontrino& valori, bool chiusura);
// The port-initialised mark of this run back to cleared.
void AzzeraStatoPortaRegistratore();
// The daily closing of the serial register.
void ChiusuraGiornalieraCassa();

}  // namespace qo
