#pragma once

// The header editor's globals back to their start values. Each file of the folder that holds
// globals has its own AzzeraStato… beside them; the two routines below call them all, and the
// document editor's resets (AzzeraStatoRigheDocumentoAzienda, AzzeraStatoRigheDocumento) call
// these.

namespace qo {

// What belongs to the data of the company in use: the party of the current document and the
// succession of new documents (elements of the company's registries), the header's party
// registry and the notices of the document left.
void AzzeraStatoTestataDocumentoAzienda();
// Everything: the company part, the header editor window (freed) with its state, the last
// choice of series and the e-invoice record of the editor's document.
void AzzeraStatoTestataDocumento();

}  // namespace qo
