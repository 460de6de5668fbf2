#pragma once

// The user and office data window, kept by the administration subsystem.

namespace qo {

// Opens the window in the given mode after the access check of module 17; sets
// DatiUtenteVariati when confirmed.
void ApriFinestraDatiUtente(int modo, int flag);
// Set when the user and office data window was confirmed.
extern bool DatiUtenteVariati;

}  // namespace qo
