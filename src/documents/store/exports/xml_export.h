#pragma once

// Documents written into the XML import file of another invoicing program (root element
// "EasyfattDocuments"): a file of one or more documents built by successive calls.

#include "documents/store/exports/xml_export_values.h"

#include <QString>

namespace qo {

struct Documento;
struct RecArchivio;

// Modes of EsportaDocumentoXml.
constexpr int XmlDocumentoCompleto = 0;  // one complete document, new file
constexpr int XmlPrimoDocumento = 1;     // new file with the company block and a document
constexpr int XmlDocumentoSeguente = 2;  // a document appended
constexpr int XmlFineFile = 3;           // the closing tags appended, no document

// The schema address of the importing program, written on the root element.
inline const QString SchemaDocumentiXml =
    QStringLiteral("https://www.danea.it/public/easyfatt-xml.xsd");

// The text that a mode writes (CR LF lines, plain ASCII): mode 0 the whole file, 1 the
// start of the file (declaration, root, company, the documents' start tag) and the document,
// 2 the document alone, 3 the closing tags. The company comes from the e-invoice sender data.
QString TestoDocumentoXml(const Documento& doc, const RecArchivio* anagrafica, int modo);

// Writes doc (modes 0-2) into the file in the given mode; anagrafica is the counterpart's
// registry (customers for sales types, suppliers otherwise). Modes 0 and 1 replace the file
// as a whole; 2 and 3 append to an existing file. A file that cannot be written, or a
// missing file to append to, is reported to the person naming the file and gives false,
// with the file as it was. Adds the number to the processed-numbers list after modes 0-2
// once the document is written.
bool EsportaDocumentoXml(const Documento& doc, const RecArchivio* anagrafica,
                         const QString& file, int modo);

}  // namespace qo
