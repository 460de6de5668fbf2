#pragma once

// Small operations on the document store around the current document: whether the header
// holds a live document, the key of a new document, the previous document of the same
// counterpart, the e-mail address of a document's counterpart and the exchange of the files
// of two numbering series (books) of a year.

#include <QString>

namespace qo {

struct Documento;

struct RecArchivio;

// The current header is a live document (its state is not "A").
bool DocEsistente();
// ChiaveDocAttiva for a document not written yet: no header or rows stored, number, printed
// number, flags, date key and counterpart from the header; the header's inserting user the
// current one.
void PreparaChiaveNuovoDoc();
// The nearest earlier live document of the counterpart in the current book before numero; 0
// when none or when the store cannot be read.
int CercaDocPrecedente(int codiceControparte, int numero);
// The rows of the counterpart's previous document become the current rows; the header, key
// and context stay. True when the current rows are not empty. A previous document that
// cannot be read whole leaves the current rows as they were.
bool CaricaDocPrecedenteCliente();
// The e-mail of the counterpart of document numero of that year and series (its registry's
// e-mail field, else a delivery name holding "@"); empty when the user may not open it.
// The current-document globals keep the values set here.
QString EmailIntestatarioDoc(RecArchivio*& archivio, int numero, int anno, int serie);
// The same of the document given (read already); with perNome false the search changes
// nothing of it.
QString EmailIntestatarioDoc(Documento& doc, RecArchivio*& archivio);
// Exchanges every store file of series a with the same file of series b for the year, one
// checked rename at a time; a failure puts back the renames already done and is told. Series
// b is current afterwards. No store lock is taken: the caller keeps others off both books.
bool ScambiaBollettari(int a, int b, int anno);

}  // namespace qo
