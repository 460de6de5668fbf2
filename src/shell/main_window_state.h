#pragma once

// State of the main window that other windows read. The main window is not built yet:
// nothing sets these so far.

namespace qo {

// The main window is open (set once it has been shown, cleared when it starts closing).
extern bool FinestraPrincipaleAperta;
// Puts FinestraPrincipaleAperta back to its start value (AzzeraStatoShell calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoFinestraPrincipaleAperta();

}  // namespace qo
