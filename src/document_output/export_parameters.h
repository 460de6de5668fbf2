#pragma once

// The export parameters of the accounting exports of a document type: the company code, VAT
// codes, register sections and accounts of the TRAF2000 export and the field map of the
// tab-separated export, kept in "ExpTmSy_" + the type code + ".dat" and handed to the
// exporters as the lists of documents/store/exports/export_codes.h.

namespace qo {

// Loads the type's export parameters from their file and prepares the lists the exporters
// read; false when the file could not be read (the lists are then those of empty tables).
bool CaricaListeExport(int tipo);

}  // namespace qo
