/*
 * Returns the header editor's globals to their start values by calling each owner's reset. The
 * company-level reset is a subset, which the full one runs before clearing the window and
 * series-choice state.
 */
#include "documents/header/state_reset.h"

#include "documents/header/editing_state.h"
#include "documents/header/header_editor_window.h"
#include "documents/header/number_chooser.h"
#include "documents/header/party_binding.h"
#include "documents/header/series_choice.h"

namespace qo {

void AzzeraStatoTestataDocumentoAzienda() {
  AzzeraStatoIntestatario();
  AzzeraStatoSceltaNumero();
  AzzeraStatoTestataAzienda();
}

void AzzeraStatoTestataDocumento() {
  AzzeraStatoTestataDocumentoAzienda();
  AzzeraStatoFinestraTestata();
  AzzeraStatoSceltaBollettario();
}

}  // namespace qo
