#include "retail/retail_settings.h"

namespace qo {

bool UtentiConPasswordOk = false;

void AzzeraStatoVenditaDettaglio() {
  UtentiConPasswordOk = false;
}

}  // namespace qo
