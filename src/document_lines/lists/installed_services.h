#pragma once

// The retail sale window, which the article lists of the rows editor open to unload the rows
// they wrote: the retail sale stands above the rows editor (it includes it), so the shell
// installs it at start (InstallaServiziDocumenti). Not installed, it says so and completes no
// sale.

#include <functional>

namespace qo {

struct ServiziVenditaPerRighe {
  // ApriVenditaDettaglio: the retail sale window, in sale mode (vendita) or unloading mode,
  // on the exchange file "AppVendDett.tmp" written by the rows editor (scambio); true when a
  // sale was completed in it.
  std::function<bool(bool vendita, bool scambio, int indice)> ApriVenditaDettaglio;
};

// The installed service; always callable.
ServiziVenditaPerRighe& ServiziVenditaRighe();
// The service back to its default body (AzzeraStatoRigheDocumento calls it).
void AzzeraServiziVenditaRighe();

}  // namespace qo
