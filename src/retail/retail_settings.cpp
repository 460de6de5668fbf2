#include "retail/retail_settings.h"

#include "retail/completion/loyalty_points.h"
#include "retail/editor_settings_window.h"
#include "warehouse/goods_settings/editor_settings.h"

namespace qo {

void AzzeraStatoVenditaDettaglio() {
  AzzeraStatoParametriEditor();
  AzzeraStatoFinestraParametriEditor();
  AzzeraStatoPuntiFedelta();
}

}  // namespace qo
