#pragma once

// State of the main window that it and other windows read.

namespace qo {

// The main window is open: set after its first showing unless the program is already
// closing, cleared when the window closes. The main window's page-change and resize
// handlers do nothing without it; the long-description window keeps its minimum width
// only while it is set.
extern bool FinestraPrincipaleAperta;

}  // namespace qo
