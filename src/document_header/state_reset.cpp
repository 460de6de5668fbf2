/*
 * Gathers the start-value resets of the document header's modules into two levels, the wider one
 * running the narrower one first.
 */
#include "document_header/state_reset.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/einvoice_editor_record.h"
#include "document_header/header_editor_window.h"
#include "document_header/installed_services.h"
#include "document_header/number_chooser.h"
#include "document_header/party_binding.h"
#include "document_header/series_choice.h"

namespace qo {

// SuccessioneBollettarioOk is not reset at this level; a global that must be cleared here too
// belongs in one of these four functions.
void AzzeraStatoTestataDocumentoAzienda() {
  AzzeraStatoDocumentoAttivo();
  AzzeraStatoIntestatario();
  AzzeraStatoSceltaNumero();
  AzzeraStatoTestataAzienda();
}

void AzzeraStatoTestataDocumento() {
  AzzeraStatoTestataDocumentoAzienda();
  AzzeraServiziDettaglioTestata();
  AzzeraStatoFinestraTestata();
  AzzeraStatoSceltaBollettario();
  AzzeraStatoDatiFEEditor();
}

}  // namespace qo
