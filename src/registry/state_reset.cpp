/*
 * Runs the resets of the registry's sources one after another and holds no state of its own. The
 * company part is also the first step of the full reset, so a reset added to
 * AzzeraStatoArchiviAzienda runs in both cases and needs no second call in AzzeraStatoArchivi.
 * Neither routine reports a result.
 */
#include "registry/state_reset.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/element_code_index.h"
#include "registry/archive/structure_swap.h"
#include "registry/notes/record_notes.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/services/mail_reference.h"
#include "registry/structure/structure_change.h"
#include "registry/structure/structure_editor_window.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_chooser.h"
#include "registry/tables/table_services.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/windows/article_variants_window.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/movement_code_services.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_services.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/search_groups.h"
#include "registry/windows/search_groups_window.h"
#include "registry/windows/search_services.h"
#include "registry/windows/search_window.h"
#include "registry/windows/shared_windows.h"

namespace qo {

// The archive context, the options and the e-mail element have no reset call here; those are made
// by AzzeraStatoArchivi alone.
void AzzeraStatoArchiviAzienda() {
  // The open record files are closed before any other state is reset, and so also before the full
  // reset reaches the archive files and the archive context.
  ChiudiFileArchiviAperti();
  AzzeraStatoTabelle();
  AzzeraStatoCategorieAzienda();
  AzzeraStatoRicercaAzienda();
  AzzeraStatoEditorAnagrafica();
  AzzeraStatoValoriPreimpostati();
  AzzeraStatoNoteRecord();
}

// Registries and shared windows are freed along the way, so a pointer to one of them kept from
// before this call must not be used after it.
void AzzeraStatoArchivi() {
  AzzeraStatoArchiviAzienda();
  AzzeraStatoFileArchivi();
  AzzeraStatoContestoArchivi();
  AzzeraStatoIndiceCodici();
  AzzeraStatoOpzioniArchivi();
  AzzeraStatoInterrogazioniCampi();
  AzzeraStatoFinestreComuni();
  AzzeraStatoFinestraRicerca();
  // The e-mail window's element points into the registries.
  AzzeraAnagraficaEmail();
  AzzeraStatoFinestraGruppi();
  AzzeraStatoGruppiRicerca();
  AzzeraStatoOrdinamentoGriglia();
  // Runs in addition to AzzeraStatoCategorieAzienda, which the company part has already called.
  AzzeraStatoCategorie();
  AzzeraStatoFinestraTabelle();
  AzzeraStatoSceltaTabella();
  AzzeraStatoGriglieTabelle();
  AzzeraStatoComuni();
  AzzeraStatoFinestraComuni();
  AzzeraStatoStruttura();
  AzzeraStatoScambioStruttura();
  AzzeraStatoEditorStruttura();
  AzzeraStatoModificaColonna();
  AzzeraStatoAiutiFile();
  AzzeraStatoInsMis();
  AzzeraServiziPannelli();
  AzzeraServiziScheda();
  AzzeraServiziTabelle();
  AzzeraServiziRicerca();
  AzzeraServiziCodiciMovimento();
}

}  // namespace qo
