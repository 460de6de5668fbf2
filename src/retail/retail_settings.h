#pragma once

// The retail sale's settings that the documents read.

namespace qo {

// Retail sales are tied to the logged-in user ("Associare agli Utenti registrati con
// password"). Off while the retail settings are not loaded yet.
extern bool UtentiConPasswordOk;
// The retail sales' globals back to their start values: UtentiConPasswordOk. The tests call it
// before each test. The subsystem's globals are all in this file so far: a new one gets its
// start value here, and a file of the folder that gets globals of its own gets a reset called
// from here.
void AzzeraStatoVenditaDettaglio();

}  // namespace qo
