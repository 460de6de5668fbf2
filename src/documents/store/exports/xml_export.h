#pragma once

// Documents written into the XML import file of another invoicing program (root element
// "EasyfattDocuments"): a file of one or more documents built by successive calls.

#include <QString>

namespace qo {

struct Documento;
struct RecArchivio;

// Modes of EsportaDocumentoXml.
constexpr int XmlDocumentoCompleto = 0;  // one complete document, new file
constexpr int XmlPrimoDocumento = 1;     // new file with the company block and a document
constexpr int XmlDocumentoSeguente = 2;  // a document appended
constexpr int XmlFineFile = 3;           // the closing tags appended, no document

// Writes doc (modes 0-2) into the file in the given mode; anagrafica is the counterpart's
// registry (customers for sales types, suppliers otherwise). Adds the number to the
// processed-numbers list after modes 0-2. False when the file could not be written.
bool EsportaDocumentoXml(const Documento& doc, const RecArchivio* anagrafica,
                         const QString& file, int modo);

}  // namespace qo
