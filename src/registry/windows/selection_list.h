#pragma once

// The catalogue window of the chosen registry elements ("Elenco ricercato").

namespace qo {

struct RecArchivio;

// Shows the elements with ValidoSel from the archive's current element on as a catalogue
// (nothing, and false, without a current element or when the archive's kind is missing);
// stampa shows the "Stampa" button. True when the person clicked an element: it is then the
// only element selected and shown in grids, and the archive's current element.
bool SelezioneMultiplaElenco(RecArchivio* archivio, bool stampa);

}  // namespace qo
