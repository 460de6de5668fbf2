#include "registry/windows/record_editor_window.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

bool AnagraficaVariata = false;

void AzzeraStatoEditorAnagrafiche() {
  AnagraficaVariata = false;
}

void InserisciAnagrafica(RecArchivio* archivio, bool applicaPreimpostati, bool consentiSuccessione,
                         ELEM* elementoOrigine, bool senzaFinestra, bool usaRecordPreimpostato) {
  AnagraficaVariata = false;
  QO_NON_ANCORA_COSTRUITO("InserisciAnagrafica", archivio, applicaPreimpostati, consentiSuccessione,
                          elementoOrigine, senzaFinestra, usaRecordPreimpostato);
}

void GestioneDati(RecArchivio* archivio, int modo) {
  AnagraficaVariata = false;
  QO_NON_ANCORA_COSTRUITO("GestioneDati", archivio, modo);
}

}  // namespace qo
