#pragma once

// The list of companies and its options, kept by the administration subsystem. Only the
// options that the foundation reads are declared so far; the company window and the
// loading of the list belong to the administration subsystem.

namespace qo {

// "Mantenere la stessa personalizzazione": one set of settings files (system settings
// and last-used values) for every company.
extern bool StessaPersonalizzazioneOk;

// "Utilizzare una cartella di "Scambio" diversa per ogni Azienda": each company keeps its
// exchange folder in its own Pdf subfolder, so the data-folder defaults do not carry the
// current exchange folder over.
extern bool ScambioPerAziendaOk;

// The administration's globals back to their start values: the two options above. The tests call it
// before each test; a company change keeps them, the list of companies being common to all of them.
// The subsystem's globals are all in this file so far: a new one gets its start value here, and a
// file of the folder that gets globals of its own gets a reset called from here.
void AzzeraStatoAmministrazione();

}  // namespace qo
