/*
 * Returns the rows editor to its starting state by calling the reset routine of each module that
 * keeps variables of its own. There are two depths: a shorter reset covering the active article,
 * the price tables, the company header and the output, and a full one that also destroys the
 * editor window and includes the shorter reset. A module that gains state kept between documents
 * needs its reset called from one of the two, or old values reach the next use.
 */
#include "documents/lines/editor/under_stock_window.h"
#include "documents/lines/editor/line_editor_windows.h"

#include "documents/header/state_reset.h"
#include "documents/lines/containers/container_lists.h"
#include "documents/lines/containers/containers_table_window.h"
#include "documents/lines/entry/article_lookups.h"
#include "documents/lines/grid/column_positions.h"
#include "documents/lines/grid/rows_display.h"
#include "documents/lines/saving/editing_loop.h"
#include "documents/lines/totals/editor_totals.h"
#include "documents/lines/grid/grid_row_versions.h"
#include "documents/lines/grid/grid_to_rows.h"
#include "documents/lines/entry/line_entry.h"
#include "documents/lines/notes/document_notes.h"
#include "documents/lines/entry/price_table.h"
#include "documents/lines/entry/row_formulas.h"
#include "documents/lines/editor/active_warehouse_window.h"
#include "documents/lines/editor/batch_window.h"
#include "documents/lines/editor/quantity_summary_window.h"
#include "documents/lines/editor/rows_editor_preparation.h"
#include "documents/lines/editor/rows_editor_services.h"
#include "documents/lines/editor/rows_registry.h"
#include "documents/parameters/type_parameter_rules.h"
#include "documents/lines/prices/price_list_window.h"
#include "documents/lines/grid/rows_grid_columns.h"
#include "documents/lines/instalments/instalments.h"
#include "documents/lines/grid/rows_grid_painting.h"
#include "documents/lines/totals/totals_panel.h"
#include "documents/output/document_output.h"

namespace qo {

// The part of the reset that can run by itself. It leaves the editor window and the grid modules
// as they are, and the full reset below calls it too.
void AzzeraStatoRigheDocumentoAzienda() {
  AzzeraStatoArticoloAttivo();
  AzzeraStatoTabellePrezzi();
  AzzeraStatoTestataDocumentoAzienda();
  AzzeraStatoUscitaDocumento();
}

void AzzeraStatoRigheDocumento() {
  // The window is destroyed first, while the module variables its destruction may touch still hold
  // their values. The pointer is then set to null because other routines test FormMfat3 to learn
  // whether the editor exists; deleting a null pointer does nothing, so a second reset is
  // harmless.
  delete FormMfat3;
  FormMfat3 = nullptr;
  AzzeraStatoRigheDocumentoAzienda();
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
