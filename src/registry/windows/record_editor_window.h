#pragma once

// The record editor's entries: a new record, and the elements chosen in the search window
// modified, viewed, deleted or duplicated one after the other.

#include "registry/archive/archive_context.h"

namespace qo {

// Cleared when an entry starts, set when the editor saved a record (the main window logs
// its registry commands by it).
extern bool AnagraficaVariata;
// The globals of this file back to their start values; AzzeraStatoArchivi calls it.
void AzzeraStatoEditorAnagrafiche();

// Inserts one new record: applicaPreimpostati applies the queued preset values,
// consentiSuccessione shows "Inserisci in successione", elementoOrigine (may be null) gives
// its photo to the new element when saving without the window, senzaFinestra saves at once,
// usaRecordPreimpostato starts from the preset record text.
void InserisciAnagrafica(RecArchivio* archivio, bool applicaPreimpostati, bool consentiSuccessione,
                         ELEM* elementoOrigine, bool senzaFinestra, bool usaRecordPreimpostato);
// modo 0 modify, 1 view, 2 delete, 3 new production lot (articles), 4 duplicate.
void GestioneDati(RecArchivio* archivio, int modo);

}  // namespace qo
