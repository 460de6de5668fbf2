#include "registry/windows/record_editor.h"

#include "platform/placeholder.h"

namespace qo {

void InserisciAnagrafica(RecArchivio* archivio, bool applicaPreimpostati, bool consentiSuccessione,
                         ELEM* elementoOrigine, bool senzaFinestra, bool usaRecordPreimpostato) {
  // The record editor is not built yet: nothing is inserted.
  QO_NON_ANCORA_COSTRUITO("InserisciAnagrafica");
}

}  // namespace qo
