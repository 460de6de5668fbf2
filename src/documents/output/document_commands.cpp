/*
 * Turns document commands into calls of the print and transfer routines, filling in the arguments
 * the command does not supply. The deletion and rewriting commands pass their arguments to the
 * placeholder macro and end there.
 */
#include "documents/output/document_commands.h"

#include "documents/output/document_output.h"
#include "documents/output/transfer/transfer_window.h"
#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "platform/placeholder.h"

namespace qo {

void ApriStampaTipoDocumento(int tipoDocumento, int operazione) {
  // Set before the print opens, so that a year left by the last document worked on does not carry
  // over.
  AnnoDocAttivo = AnnoAttivo;
  ApriStampaDocumenti(tipoDocumento, 0, operazione, nullptr, 1);
}

void ApriTrasferimento(int tipo) {
  // The command knows just the kind of transfer, so the remaining arguments go out as zeros.
  TrasferisciDocumenti(tipo, 0, 0, 0, 0, 0);
}

void ApriCancellaDocumenti(int tipoDocumento, int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriCancellaDocumenti", tipoDocumento, modo);
}

void CancellaFattura(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero,
                     int anno, int serie) {
  QO_NON_ANCORA_COSTRUITO("CancellaFattura", tipoDocumento, soloAggiornamenti, preimpostato, numero,
                          anno, serie);
}

void CancellaDdt(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                 int serie) {
  QO_NON_ANCORA_COSTRUITO("CancellaDdt", tipoDocumento, soloAggiornamenti, preimpostato, numero,
                          anno, serie);
}

void ApriRiscritturaPnotaMag(bool riscrivi, bool quantitaAttuale) {
  QO_NON_ANCORA_COSTRUITO("ApriRiscritturaPnotaMag", riscrivi, quantitaAttuale);
}

}  // namespace qo
