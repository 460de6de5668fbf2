#pragma once

// The note that a document keeps of the cash-journal registrations made from it, and the
// message that tells them at the end of a registration.

#include <QString>

namespace qo {

// " {PN=" + primo + "-" + (NumProgrPNota - 1) + "}"
void NotaRegPrimaNota(int primo, QString& testo);
// " {PN=" + (NumProgrPNota - 1) + "}"
void NotaRegPrimaNotaUltima(QString& testo);
// With ProgressivoFineRegistrazioneOk, tells the cash-journal registrations made from
// primo on; true when it showed something.
bool AvvisoRegPrimaNota(int primo);

}  // namespace qo
