/*
 * Each command is one forwarding call that fills in the arguments its caller does not choose, such
 * as the working year AnnoAttivo for the batch output and the zeros for a transfer.
 */
#include "document_output/document_commands.h"

#include "document_output/document_output.h"
#include "document_output/transfer/transfer_window.h"
#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "platform/placeholder.h"
#include "warehouse/journal_rewrite_window.h"

namespace qo {

void ApriStampaTipoDocumento(int tipoDocumento, int operazione) {
  ApriStampaDocumentiAnno(tipoDocumento, AnnoAttivo, 0, operazione, nullptr, 1);
}

void ApriTrasferimento(int tipo) {
  TrasferisciDocumenti(tipo, 0, 0, 0, 0, 0);
}

void ApriRiscritturaPnotaMag(bool riscrivi, bool quantitaAttuale) {
  ApriFinestraRiscritturaPnotaMag(riscrivi, quantitaAttuale);
}

}  // namespace qo
