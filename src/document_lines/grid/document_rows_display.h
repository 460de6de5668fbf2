#pragma once
#include "document_header/current_document.h"

// The current document shown in the rows editor: its rows into the grid (and, when asked,
// the editor's controls that show header data: dates, total locks, roundings, payment code),
// with the colour code of each row.

namespace qo {

// The rows of RigheDocAttivo into the grid; conTestata also the header's data, conAvvisi the
// rows' notices.
void MostraRigheDettaglio(bool conTestata, bool conAvvisi);
// The colour code of a row into column 28: "1" stock under the minimum, "2" not enough
// stock, "3" a code that is not in the registry, or the article's colour.
void ColoreStatoRiga(int riga);
void SegnaStatoScorteRighe();
// A row's number as the grid shows it: rounded and written with the format code, empty for
// zero when vuotoSeZero.
QString TestoValoreRiga(int codice, double valore, bool vuotoSeZero);

}  // namespace qo
