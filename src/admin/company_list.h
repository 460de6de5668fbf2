#pragma once

// The options of the list of companies that the foundation reads. The list, its window
// and its loading belong to the administration subsystem.

namespace qo {

// "Mantenere la stessa personalizzazione": one set of settings files (system settings
// and last-used values) for every company.
extern bool StessaPersonalizzazioneOk;

// "Utilizzare una cartella di "Scambio" diversa per ogni Azienda": each company keeps its
// exchange folder in its own Pdf subfolder, so the data-folder defaults do not carry the
// current exchange folder over.
extern bool ScambioPerAziendaOk;

}  // namespace qo
