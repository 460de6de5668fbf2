#pragma once

// The user and office data window, kept by the administration subsystem.

namespace qo {

// Opens the window in the given mode after the access check of module 17; sets
// DatiUtenteVariati when confirmed.
void ApriFinestraDatiUtente(int modo, int flag);

}  // namespace qo
