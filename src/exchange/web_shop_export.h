#pragma once

// The web-shop export, kept by the data-exchange subsystem.

namespace qo {

// Exports the articles, customers and suppliers chosen for the channel (0 or 1); with
// conferma asks first; with messaggio warns when nothing was exported.
void EsportaEcommerce(bool messaggio, bool conferma, int canale);

}  // namespace qo
