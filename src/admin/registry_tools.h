#pragma once

// The administration windows that work on a whole registry: its parameters, the fields it
// shows, quick changes to many elements, sorting, import from text files, and the creation,
// duplication and renaming of the fourth registry's archives.

namespace qo {

struct RecArchivio;

// "Parametri Archivio"; true when the person confirmed with OK.
bool ParametriArchivio(RecArchivio* archivio);
// Which fields the registry's windows show ("Personalizzazione Anagrafica").
void PersonalizzazioneAnagrafica(RecArchivio* archivio);
// Quick change of the chosen elements; serie repeats it until the person stops.
void ModificaRapidaAnagrafica(RecArchivio* archivio, bool serie);
// Sorts the registry's records (server station only).
void OrdinaArchivio(RecArchivio* archivio);
// Import from a text file: modo 1 new elements, 0 update of the chosen elements.
void ApriImportaDati(RecArchivio* archivio, int modo);
// A new archive for the fourth registry; true when one was created.
bool ApriCreaArchivio();
// On the fourth registry: modo 1 rename, 2 duplicate, 3 copy elements; true when done.
bool ApriDuplicaArchivio(int modo);

}  // namespace qo
