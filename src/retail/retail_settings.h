#pragma once

// The retail sales' state. Their settings and the counter user (UtentiConPasswordOk among them)
// live with the goods windows' in warehouse/goods_settings/, which both read.

namespace qo {

// The retail sales' globals back to their start values, the settings of the retail and goods
// windows and the user choice included. The tests call it before each test. A file of the
// folder that gets globals of its own gets a reset called from here.
void AzzeraStatoVenditaDettaglio();

}  // namespace qo
