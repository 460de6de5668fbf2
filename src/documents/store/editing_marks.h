#pragma once

// The editing marks of the document in hand: whether it may be changed, whether it changed
// since it was read, and when. The document editor sets them (CalcolaDocModificabile, the
// changed mark of its commands and windows, SegnaDettaglioModificato, which also refreshes its
// caption) and clears them with each document; the windows that work on the editor's document
// below the editor (the e-invoice window, shown while the rows editor is not) read and mark them
// here.

namespace qo {

extern bool DocModificabileOk;    // the document may be changed (CalcolaDocModificabile)
extern bool DettaglioModificato;  // unsaved changes (SegnaDettaglioModificato)
extern double OraUltimaModifica;  // date value of the last change; 0 when none

// Sets or clears the changed mark, stamping the moment of the change (0 when cleared).
void SegnaDocumentoModificato(bool modificato);

}  // namespace qo
