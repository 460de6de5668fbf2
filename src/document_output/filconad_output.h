#pragma once

// The Filconad file of the documents of an output selection (the output window's Filconad
// page and its creation button).

namespace qo {

struct DatiUscitaDoc;

// Writes the Filconad file of the selected documents; returns how many documents went into
// a file (0 when none was written).
int CreaFilconadDocumenti(const DatiUscitaDoc& d);

}  // namespace qo
