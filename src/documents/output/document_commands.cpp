#include "documents/output/document_commands.h"

#include "documents/output/document_output.h"
#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "platform/placeholder.h"
#include "warehouse/journal_rewrite_window.h"

namespace qo {

void ApriStampaTipoDocumento(int tipoDocumento, int operazione) {
  AnnoDocAttivo = AnnoAttivo;
  ApriStampaDocumenti(tipoDocumento, 0, operazione, nullptr, 1);
}

void ApriTrasferimento(int tipo) {
  QO_NON_ANCORA_COSTRUITO("ApriTrasferimento", tipo);
}

void ApriRiscritturaPnotaMag(bool riscrivi, bool quantitaAttuale) {
  ApriFinestraRiscritturaPnotaMag(riscrivi, quantitaAttuale);
}

}  // namespace qo
