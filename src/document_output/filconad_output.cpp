#include "document_output/filconad_output.h"

#include "document_output/batch_output.h"
#include "platform/placeholder.h"

namespace qo {

int CreaFilconadDocumenti(const DatiUscitaDoc& d) {
  QO_NON_ANCORA_COSTRUITO("CreaFilconadDocumenti", d.Numero);
  return 0;
}

}  // namespace qo
