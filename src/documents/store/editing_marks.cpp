#include "documents/store/editing_marks.h"

#include "foundation/dates/dates.h"

#include <QDateTime>

namespace qo {

// Their resets are the editor's: AzzeraStatoTestataAzienda and AzzeraStatoCicloDocumento.
bool DocModificabileOk = true;
bool DettaglioModificato = false;
double OraUltimaModifica = 0.0;

void SegnaDocumentoModificato(bool modificato) {
  DettaglioModificato = modificato;
  // The date value of the moment: days since 30/12/1899 with the time as a fraction.
  OraUltimaModifica = modificato ? AdessoInDateTime() : 0.0;
}

}  // namespace qo
