/*
 * Puts the line editor's state back to its start values by calling the resets of the modules that
 * own it. The smaller reset is a subset that can run alone; the full one frees the editor window,
 * runs the smaller reset, then goes through the remaining modules.
 */
#include "documents/lines/line_editor_windows.h"

#include "documents/header/state_reset.h"
#include "documents/lines/article_lookups.h"
#include "documents/lines/column_positions.h"
#include "documents/lines/editing_loop.h"
#include "documents/lines/editor_totals.h"
#include "documents/lines/grid_row_versions.h"
#include "documents/lines/grid_to_rows.h"
#include "documents/lines/line_entry.h"
#include "documents/lines/notes/document_notes.h"
#include "documents/lines/price_table.h"
#include "documents/lines/row_formulas.h"
#include "documents/lines/rows_editor_preparation.h"
#include "documents/lines/rows_grid_columns.h"
#include "documents/lines/rows_grid_painting.h"
#include "documents/lines/totals_panel.h"
#include "documents/output/document_output.h"

namespace qo {

void AzzeraStatoRigheDocumentoAzienda() {
  AzzeraStatoArticoloAttivo();
  AzzeraStatoTabellePrezzi();
  AzzeraStatoTestataDocumentoAzienda();
  AzzeraStatoUscitaDocumento();
}

void AzzeraStatoRigheDocumento() {
  // Deleting a null pointer does nothing, so this may run twice in a row. The null stored next
  // matters: AggiornaPannelloDettaglio and MostraDescrizioneRiga test FormMfat3 before they use
  // it.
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
  AzzeraStatoPosizioniColonne();
  AzzeraStatoNoteDocumento();
  AzzeraStatoTestataDocumento();
}

}  // namespace qo
