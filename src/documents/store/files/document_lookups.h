#pragma once

// Small operations on the document store around a document: whether its header holds a live
// document, the key of a new document, the previous document of the same
// counterpart, the e-mail address of a document's counterpart and the exchange of the files
// of two numbering series (books) of a year.

#include <QString>

namespace qo {

struct Documento;
struct RecArchivio;

// The document's header is a live document (its state is not "A").
bool DocEsistente(const Documento& doc);
// The key of a document not written yet: no header or rows stored, number, printed number,
// flags, date key and counterpart from the header; the header's inserting user the current
// one.
void PreparaChiaveNuovoDoc(Documento& doc);
// The nearest earlier live document of the counterpart in the document's store before
// numero; 0 when none or when the store cannot be read.
int CercaDocPrecedente(const Documento& doc, int codiceControparte, int numero);
// The rows of the counterpart's previous document become the document's rows; its header and
// key stay. True when its rows are not empty. A previous document that cannot be read whole
// leaves the rows as they were.
bool CaricaDocPrecedenteCliente(Documento& doc);
// The e-mail of the counterpart of a document already read: its registry's e-mail field, else
// a delivery name holding "@"; empty when the user may not open it (archivio then null).
// Nothing is read from the store and the document is not changed.
QString EmailIntestatarioDoc(Documento& doc, RecArchivio*& archivio);
// Exchanges every store file of series a of the type with the same file of series b for the
// year, one checked rename at a time; a failure puts back the renames already done and is
// told. No store lock is taken: the caller keeps others off both books.
bool ScambiaBollettari(int tipo, int a, int b, int anno);

}  // namespace qo
