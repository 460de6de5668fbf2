#pragma once

// The users' access to documents: the access module of a document type, and whether the
// logged-in user may open a document when his partial accesses hold "DOC" (he then sees
// only the documents he inserted).

namespace qo {
struct Documento;
struct Rec_TestFatt2v;

// "DOC": a document (with this header) opens only for the user who inserted it.
bool AccessoDocumento(const Rec_TestFatt2v& testata);
// The same, showing "Accesso al documento non autorizzato" when it refuses.
bool AccessoDocumentoAvvisa(const Documento& doc);
// Invoices 6, delivery notes 5, customer orders 19, quotes 4, purchase invoices 9,
// purchase delivery notes 21, supplier orders 20; another type is reported and gives 4.
int ModuloAccessoDocumento(int tipoDocumento);

}  // namespace qo
