#pragma once

// A document written as a text file in the layout the default csv import parameters read
// (csv_import.h): one header line with record type "01", one line per row with "02", each
// followed by the document number as the progressive, then every field n at position n + 2.

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;

// The lines of the file: with istruzioni the instruction lines and the headings are written
// too and the separator is " | ", else a tab. The separator inside a value, and any control
// character (a line break would cut the record), becomes a blank.
QStringList RigheDocumentoCsv(const Documento& doc, bool istruzioni);

}  // namespace qo
