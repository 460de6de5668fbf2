#include "registry/state_reset.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/services/menu_names.h"
#include "registry/values/field_queries.h"
#include "registry/values/municipalities.h"
#include "registry/windows/shared_windows.h"

namespace qo {

void AzzeraStatoArchiviAzienda() {
  ChiudiFileArchiviAperti();
}

void AzzeraStatoArchivi() {
  AzzeraStatoArchiviAzienda();
  AzzeraStatoFileArchivi();
  AzzeraStatoContestoArchivi();
  AzzeraStatoOpzioniArchivi();
  AzzeraStatoInterrogazioniCampi();
  AzzeraStatoComuni();
  AzzeraStatoFinestreComuni();
}

}  // namespace qo
