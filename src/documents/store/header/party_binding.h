#pragma once

// The binding of the current document to its party (customer or supplier) and the new header
// built from the type's defaults, the party's record and the working date.

namespace qo {

struct RecArchivio;
struct ELEM;

// The party kept for a succession of documents with the same party; none at the start of
// each document session.
extern ELEM* ElementoStessoCliente;
// The party was found through the search by field and its previous document is to be
// repeated in the new one.
extern bool RipetiDocPrecedenteOk;
// Both back to their start values. The kept party is an element of a registry of the company
// in use: the company change calls it (through AzzeraStatoDocumentiAzienda), and so do the tests.
void AzzeraStatoIntestatarioDoc();

// True when the document is bound to a party; nuovo is set when a party was chosen now (a
// new document). With esistente a document without party is told as missing; nuovaTestata
// false keeps the header's other values (a change of party).
bool CaricaDatiIntestatario(RecArchivio* archivio, bool& nuovo, bool esistente, bool nuovaTestata);
// The header of a new document: its number, with date the working date on every date of the
// header, the printed number, no output, posting or collection state.
void InizializzaTestataNuova(bool date);

}  // namespace qo
