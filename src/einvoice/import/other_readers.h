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

// Reads a text or csv file into doc by the csv parameter file of doc's type and series (doc's
// header and rows emptied first). The counterpart is looked for in registro (by VAT number and
// tax code, then name); nuovaControparte is set when none matched. False when the person may not
// change the customers registry or the file cannot be read (the person is told).
bool LeggiDocumentoCsv(Documento& doc, RecArchivio* registro, bool& nuovaControparte,
                       const QString& file);
// Splits a file holding several documents into one file per document (NomeFileDocCsv(k), k from
// 1), by the parameter file of the type and series; returns how many, 0 when the file is to be
// imported whole, -1 when a part could not be written (nothing is left of the parts).
int DividiFileCsv(int tipo, int serie, const QString& file);
// Writes the document as a csv file (header part, then rows): the separator is " | " while
// istruzioni is set (and the csv-coding instructions are written), else a tab. Adds the number
// to the processed-numbers list and clears istruzioni; false, with nothing of this done, when
// the file cannot be written.
bool EsportaDocumentoCsv(const Documento& doc, const QString& file, bool& istruzioni);
// The CSV import parameter window, for the type's current series.
void ParametriImportazioneCsv(int tipo);

}  // namespace qo
