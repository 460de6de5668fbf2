#pragma once

// The readers of the other import sources of the import window: the program's own document
// export lists, EDI INVOIC files and CSV documents described by parameter files. Each reads
// one file into the current document and tells whether the counterpart is new.

#include <QString>

namespace qo {

struct RecArchivio;

bool LeggiListaDoc(RecArchivio* registro, bool& nuovaControparte, const QString& file);
bool LeggiFileEdi(RecArchivio* registro, bool& nuovaControparte, const QString& file);
bool LeggiDocumentoCsv(RecArchivio* registro, bool& nuovaControparte, const QString& file);
// The CSV import parameter window.
void ParametriImportazioneCsv(int tipo);

}  // namespace qo
