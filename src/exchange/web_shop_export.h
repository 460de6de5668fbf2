#pragma once

// The web-shop export, kept by the data-exchange subsystem: the registries chosen for a
// channel written by their field specifications, uploaded by FTP, followed by a web command.

namespace qo {

// Exports the articles, customers and suppliers chosen for the channel (0 or 1); with
// conferma asks first; with messaggio warns when nothing was exported (in the e-commerce log
// when the run is unattended: nobody is there to answer a window).
void EsportaEcommerce(bool messaggio, bool conferma, int canale);

// Exports one registry (1 articles, 2 customers, 3 suppliers) on the channel: unattended at
// once with the channel's Default parameters, otherwise through the export window. True when
// the rows were written (and sent, when the upload is asked for).
bool EsportaArchivioEcommerce(int registro, bool nonPresidiata, int canale);

}  // namespace qo
