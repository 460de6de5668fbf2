#pragma once

// The record editor as other windows call it.

namespace qo {

struct RecArchivio;
struct ELEM;

// Inserts one new record of the archive (applying the queued preset values, offering "Inserisci
// in successione", copying the origin element's photo, saving at once without the window,
// starting from the preset record text, as the flags ask). Callers read the new element from
// the archive's element list.
void InserisciAnagrafica(RecArchivio* archivio, bool applicaPreimpostati, bool consentiSuccessione,
                         ELEM* elementoOrigine, bool senzaFinestra, bool usaRecordPreimpostato);

}  // namespace qo
