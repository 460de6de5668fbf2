#pragma once

// The retail sale's settings that the documents read.

namespace qo {

// Retail sales are tied to the logged-in user ("Associare agli Utenti registrati con
// password"). Off while the retail settings are not loaded yet.
extern bool UtentiConPasswordOk;

}  // namespace qo
