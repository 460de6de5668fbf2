#pragma once

// The user and office data window, kept by the administration subsystem.

namespace qo {

// The company data window (admin/company/company_data_window.h): modo 1 is the initial
// configuration, flag 1 shows only the sender data of the electronic invoice. Sets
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
