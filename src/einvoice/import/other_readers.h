#pragma once

// The readers of the other import sources of the import window: the program's own document
// export lists (export_lists.h), EDI INVOIC files (edi_invoice_reader.h) and CSV documents
// described by parameter files. Each reads one file into a document and tells whether the
// counterpart is new.

#include "einvoice/edi_invoice_reader.h"
#include "einvoice/export_lists.h"

#include <QString>

namespace qo {

struct Documento;
struct RecArchivio;

bool LeggiDocumentoCsv(RecArchivio* registro, bool& nuovaControparte, const QString& file);
// Writes the document as a csv file (header part, then rows): the separator is " | " while
// istruzioni is set (and the csv-coding instructions are written), else a tab. Adds the number
// to the processed-numbers list and clears istruzioni; false, with nothing of this done, when
// the file cannot be written.
bool EsportaDocumentoCsv(const Documento& doc, const QString& file, bool& istruzioni);
// The CSV import parameter window.
void ParametriImportazioneCsv(int tipo);

}  // namespace qo
