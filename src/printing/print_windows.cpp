/*
 * Holds the pointer to the layout designer window and the single reset for the printing subsystem.
 * The reset calls each part's own reset first and frees the designer last, leaving the pointer
 * null.
 */
#include "printing/print_windows.h"

#include "printing/engine/document_print.h"

#include "printing/codes/bar_codes.h"
#include "printing/configurations/saved_configurations.h"
#include "printing/custom_data.h"
#include "printing/dialogs/model_list.h"
#include "printing/labels/label_services.h"
#include "printing/layout/document_layout.h"
#include "printing/listing/registry_listing_window.h"
#include "printing/preview/page_preview.h"
#include "printing/print_module/print_module_file.h"
#include "printing/print_module/print_module_window.h"
#include "printing/text/installed_services.h"

namespace qo {

TFormModPdP* FormModPdP = nullptr;

void AzzeraStatoStampa() {
  AzzeraStatoDatiPersonalizzati();
  AzzeraStatoModuloDocumento();
  AzzeraStatoConfigurazioni();
  AzzeraStatoAnteprimaTesto();
  AzzeraStatoStampaTesto();
  AzzeraStatoCodiciBarre();
  AzzeraStatoAnteprimaStampa();
  AzzeraStatoElencoModelli();
  AzzeraStatoMotoreStampa();
  AzzeraServiziTestoStampa();
  AzzeraStatoStampaAnagrafica();
  AzzeraStatoModuliStampa();
  AzzeraStatoFinestraModulo();
  AzzeraStatoStampaEtichette();
  AzzeraStatoEditorModulo();
  // Deleting a null pointer does nothing, so the reset works before the window is created; nulling
  // it afterwards keeps a second reset from freeing it twice.
  delete FormModPdP;
  FormModPdP = nullptr;
}

}  // namespace qo
