#pragma once

// The company choice at start, kept by the administration subsystem with the list of
// companies.

namespace qo {

// Reads the company-list settings file and returns the setting "Chiedere l’Azienda su cui
// si vuole lavorare ad ogni avvio del programma".
bool ChiediAziendaAllAvvio();

}  // namespace qo
