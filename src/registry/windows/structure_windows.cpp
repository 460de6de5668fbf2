/*
 * Each entry point hands its own name and its arguments to the placeholder macro and does nothing
 * more. The four functions share no state and do not call one another.
 */
#include "registry/windows/structure_windows.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void ModificaStrutturaArchivio(RecArchivio* archivio, int operazione) {
  QO_NON_ANCORA_COSTRUITO("ModificaStrutturaArchivio", archivio, operazione);
}

void ApriTabellaCampoArchivio(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("ApriTabellaCampoArchivio", archivio);
}

void ModificaDatiCampi(RecArchivio* archivio, bool completo) {
  QO_NON_ANCORA_COSTRUITO("ModificaDatiCampi", archivio, completo);
}

void ApriCorrispondenzeCampi(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("ApriCorrispondenzeCampi", archivio);
}

}  // namespace qo
