#include "printing/print_windows.h"

#include "printing/engine/document_print.h"

#include "printing/codes/bar_codes.h"
#include "printing/configurations/saved_configurations.h"
#include "printing/custom_data.h"
#include "printing/dialogs/model_list.h"
#include "printing/editor/editor_services.h"
#include "printing/layout/document_layout.h"
#include "printing/preview/page_preview.h"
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
  AzzeraStatoEditorModulo();
  AzzeraServiziEditorModulo();
  delete FormModPdP;
  FormModPdP = nullptr;
}

}  // namespace qo
