#pragma once

// The entry of the document editing: the menus' "Nuovo" and "Modifica" of every document
// type, the retail sale and the appointments window.

namespace qo {

// tipoDoc 1 to 7; passo the first step of the editing; opzioneNumero the number chooser's
// option; modifica chooses an existing document, inserimento starts on a new one (and lets
// the editing start again on another); riapri skips the number chooser; numeroImpostato and
// serieImpostata keep the number and series set by the caller; apriAnagrafiche lets the rows
// editor open registry records; daAppunti loads the rows from the clipboard.
void ApriGestioneDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                           bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                           bool serieImpostata, bool daAppunti);

}  // namespace qo
