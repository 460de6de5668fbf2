#pragma once

// The document-type windows the main window opens: the batch output of a type, the
// transfers and duplications between types, and the rewriting of the stock journal (the
// maintenance of a type's documents and the cancellation of invoices and delivery notes are
// document_cancel's).

namespace qo {

// operazione 0 export, 1 print, 2 Filconad file, 3 e-invoice XML, 6 PDF, 7 e-mail.
void ApriStampaTipoDocumento(int tipoDocumento, int operazione);
// Transfer kind 0 to 15 (source and target types; equal types duplicate).
void ApriTrasferimento(int tipo);
// The stock journal rewritten (riscrivi) or its movements cancelled.
void ApriRiscritturaPnotaMag(bool riscrivi, bool quantitaAttuale);

}  // namespace qo
