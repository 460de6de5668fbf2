#include "documents/store/editing_marks.h"

namespace qo {

// Their resets are the editor's: AzzeraStatoTestataAzienda and AzzeraStatoCicloDocumento.
bool DocModificabileOk = true;
bool DettaglioModificato = false;
double OraUltimaModifica = 0.0;

}  // namespace qo
