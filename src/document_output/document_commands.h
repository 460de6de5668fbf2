#pragma once

// The document-type windows the main window opens: the batch output of a type, the
// transfers and duplications between types, the maintenance of a type's documents, the
// cancellation of invoices and delivery notes with their updates, and the rewriting of the stock
// journal.

namespace qo {

// operazione 0 export, 1 print, 2 Filconad file, 3 e-invoice XML, 6 PDF, 7 e-mail.
void ApriStampaTipoDocumento(int tipoDocumento, int operazione);
// Transfer kind 0 to 15 (source and target types; equal types duplicate).
void ApriTrasferimento(int tipo);
// modo 0 cancellation, 1 and 2 update of the analysis data, 3 check.
void ApriCancellaDocumenti(int tipoDocumento, int modo);
// The cancellation of an invoice (types 1, 5) or delivery note (type 6): soloAggiornamenti
// undoes only the updates the document made; preimpostato with number, year and series
// opens it on that document, else on the last document of the default series of the year anno
// (the working year for 0).
void CancellaFattura(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero,
                     int anno, int serie);
void CancellaDdt(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                 int serie);
// The stock journal rewritten (riscrivi) or its movements cancelled.
void ApriRiscritturaPnotaMag(bool riscrivi, bool quantitaAttuale);

}  // namespace qo
