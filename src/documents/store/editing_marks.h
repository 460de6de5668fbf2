#pragma once

// The editing marks of the document in hand: whether it may be changed, whether it changed
// since it was read, and when. The document editor sets them (CalcolaDocModificabile, the
// changed mark of its commands and windows) and clears them with each document; the windows
// that work on the editor's document below the editor (the e-invoice window) read them here.

namespace qo {

extern bool DocModificabileOk;    // the document may be changed (CalcolaDocModificabile)
extern bool DettaglioModificato;  // unsaved changes (SegnaDettaglioModificato)
extern double OraUltimaModifica;  // date value of the last change; 0 when none

}  // namespace qo
