#pragma once

// The user and office data window, kept by the administration subsystem.

namespace qo {

// Opens the window in the given mode after the access check of module 17; sets
// DatiUtenteVariati when confirmed.
void ApriFinestraDatiUtente(int modo, int flag);
// Set when the user and office data window was confirmed.
extern bool DatiUtenteVariati;
// The administration's globals back to their start values: DatiUtenteVariati. The tests call
// it before each test. The subsystem's globals are all in this file so far: a new one gets its
// start value here, and a file of the folder that gets globals of its own gets a reset called
// from here.
void AzzeraStatoAmministrazione();

}  // namespace qo
