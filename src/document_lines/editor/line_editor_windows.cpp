/*
 * Returns the global state of the document lines to its start values by calling the reset function
 * of the units that own it. There are two levels: a company reset for values tied to the open
 * company's data, and a full reset that frees the rows editor, runs the company reset and then
 * clears the rest.
 */
#include "document_lines/editor/under_stock_window.h"
#include "document_lines/editor/line_editor_windows.h"

#include "document_header/state_reset.h"
#include "document_lines/containers/container_lists.h"
#include "document_lines/containers/containers_table_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/grid/column_positions.h"
#include "document_lines/grid/rows_display.h"
#include "document_lines/lists/installed_services.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/grid/grid_row_versions.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/notes/document_notes.h"
#include "document_lines/entry/price_table.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/editor/active_warehouse_window.h"
#include "document_lines/editor/batch_window.h"
#include "document_lines/editor/quantity_summary_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_registry.h"
#include "document_parameters/type_parameter_rules.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/instalments/instalments.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/totals/totals_panel.h"
#include "document_output/document_output.h"

namespace qo {

// Leaves the FormMfat3 window alone, so it can run while the editor exists. State that refers to
// records of the company in use belongs here; the full reset reaches it through this function.
void AzzeraStatoRigheDocumentoAzienda() {
  AzzeraStatoArticoloAttivo();
  AzzeraStatoTabellePrezzi();
  AzzeraStatoTestataDocumentoAzienda();
  AzzeraStatoUscitaDocumento();
}

void AzzeraStatoRigheDocumento() {
  // Deleting a null pointer does nothing, so the reset also works when the editor was never
  // created or when it runs twice. The pointer is cleared straight away, because the resets that
  // follow, and later code testing it, would otherwise meet a freed window.
  delete FormMfat3;
  FormMfat3 = nullptr;
  AzzeraStatoRigheDocumentoAzienda();
  AzzeraServiziVenditaRighe();
  AzzeraStatoTotaliDettaglio();
  AzzeraStatoVersioniRighe();
  AzzeraStatoGrigliaRighe();
  AzzeraStatoImmissioneRighe();
  AzzeraStatoFormuleRighe();
  AzzeraStatoPreparazioneDettaglio();
  AzzeraStatoColonneDettaglio();
  AzzeraStatoColoriDettaglio();
  AzzeraStatoPannelloDettaglio();
  AzzeraStatoCicloDocumento();
  AzzeraStatoParametriTipo();
  AzzeraStatoRiepilogoQuantita();
  AzzeraStatoContabilizzazioneDettaglio();
  AzzeraStatoPosizioniColonne();
  AzzeraStatoNoteDocumento();
  // The header's company part was already reset by the company function above; this call handles
  // the header editor as a whole.
  AzzeraStatoTestataDocumento();
  AzzeraStatoSceltaListino();
  AzzeraStatoMagazzinoAttivo();
  AzzeraStatoRigheAnagrafica();
  AzzeraStatoFinestraLotto();
  AzzeraStatoScadenzeDocumento();
  AzzeraStatoListeVuoti();
  AzzeraStatoTabellaVuoti();
  AzzeraStatoElencoRighe();
  AzzeraStatoQtaSottoscorta();
}

}  // namespace qo
