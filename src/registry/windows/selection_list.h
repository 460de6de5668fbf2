#pragma once

// The list window of the chosen registry elements ("Elenco ricercato").

namespace qo {

struct RecArchivio;

// Lists the elements with ValidoSel (nothing, and false, without a current element); true
// when the person confirmed in it.
bool SelezioneMultiplaElenco(RecArchivio* archivio, bool conferma);

}  // namespace qo
