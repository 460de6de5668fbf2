#include "printing/print_windows.h"

#include "printing/engine/document_print.h"

#include "platform/placeholder.h"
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

TFormModPdP::TFormModPdP(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormModPdP");
  setObjectName(QStringLiteral("FormModPdP"));
  setWindowTitle(QStringLiteral("Modifica Parametri"));
}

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
  delete FormModPdP;
  FormModPdP = nullptr;
}

}  // namespace qo
