/*
 * Puts the globals behind the retail sale back to their start values, by running one after another
 * the reset that each part of the retail and goods windows supplies for its own globals.
 */
#include "retail/retail_settings.h"

#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_completion.h"
#include "retail/completion/sale_files.h"
#include "retail/editor_settings_window.h"
#include "retail/offline_import.h"
#include "retail/register/receipt_window.h"
#include "retail/retail_sale.h"
#include "retail/sale/work_files.h"
#include "warehouse/goods_settings/editor_settings.h"

namespace qo {

void AzzeraStatoVenditaDettaglio() {
  AzzeraStatoParametriEditor();
  AzzeraStatoFinestraParametriEditor();
  AzzeraStatoFileLavoroVendita();
  AzzeraStatoFileVendite();
  AzzeraStatoImportazioneOffLine();
  AzzeraStatoPuntiFedelta();
  AzzeraStatoConclusioneVendita();
  // Drops the kept sale date and its lock, so the next opening takes the working date.
  AzzeraStatoAperturaVendita();
  AzzeraStatoRegistratoreCassa();
}

}  // namespace qo
