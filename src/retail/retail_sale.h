#pragma once

// The retail sale window ("Vendita al dettaglio"), as the other subsystems open it.

namespace qo {

// Opens the retail sale window in sale mode (vendita) or unloading mode; with scambio the sale
// starts from the rows that the rows editor wrote to "AppVendDett.tmp" in the temporary
// folder. True when a sale was completed. Nothing is sold while the window is not built.
bool ApriVenditaDettaglio(bool vendita, bool scambio, int indice);

}  // namespace qo
