#pragma once

// The column map of the document-rows grid, kept by the registry archives.

namespace qo {

// Rebuilds the 27-entry column map of the document-rows grid from the current document
// parameters. The shell calls it after every load of the system settings; it reports nothing.
void RicostruisciColonneRighe();

}  // namespace qo
