#include "warehouse/production/production_window.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

bool ProduzioneTerminata = false;

void ApriProduzione(RecArchivio* archivio, bool carica, bool lanciaSubito, int marcatore,
                    const QString& datiDocumento, const QString& descrizione) {
  ProduzioneTerminata = false;
  QO_NON_ANCORA_COSTRUITO("ApriProduzione", archivio, carica, lanciaSubito, marcatore,
                          datiDocumento, descrizione);
}

void AzzeraStatoProduzione() {
  ProduzioneTerminata = false;
}

}  // namespace qo
