#include "registry/state_reset.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/services/menu_names.h"
#include "registry/structure/structure_change.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/table_chooser.h"
#include "registry/values/field_queries.h"
#include "registry/windows/article_variants_window.h"
#include "registry/windows/search_window.h"
#include "registry/values/preset_values.h"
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
  AzzeraStatoValoriPreimpostati();
  AzzeraStatoFinestreComuni();
  AzzeraStatoFinestraRicerca();
  AzzeraStatoComuni();
  AzzeraStatoFinestraComuni();
  AzzeraStatoStruttura();
  AzzeraStatoModificaColonna();
  AzzeraStatoSceltaTabella();
  AzzeraStatoAiutiFile();
  AzzeraStatoInsMis();
}

}  // namespace qo
