#pragma once

// The cash journal's registration counters, and the note that a document or a log line keeps of
// the registrations made from it with the message that tells them at the end of a registration.
// The counters sit on this floor so that every folder that posts or logs (the warehouse's goods
// load, the document store's lists, the ledgers, the editor) reads them directly; the cash
// journal loads, draws and saves them (cashjournal/registration_numbers.h) and its reset
// (AzzeraStatoPrimaNota) puts them back to their start values.

#include <QString>

namespace qo {

// The next cash-journal registration number and the next statement-of-account
// registration number; both start at 1000.
extern int NumProgrPNota;
extern int NumProgrPNota2;

// " {PN=" + primo + "-" + (NumProgrPNota - 1) + "}"
void NotaRegPrimaNota(int primo, QString& testo);
// " {PN=" + (NumProgrPNota - 1) + "}"
void NotaRegPrimaNotaUltima(QString& testo);
// With ProgressivoFineRegistrazioneOk, tells the cash-journal registrations made from
// primo on; true when it showed something.
bool AvvisoRegPrimaNota(int primo);

}  // namespace qo
