#pragma once

// Services of the administration subsystem that the program's start and the company change
// call: the company list, the sorting of a registry and the conversion of the statements of
// account of the previous version.

namespace qo {

struct RecArchivio;

// The company list window "Elenco Aziende"; true when a company was chosen, with
// NumeroAzienda, NomeAzienda and CartellaAziendaScelta set.
bool ScegliAzienda();

// Sorts the registry's elements by two field positions.
void OrdinaElementiArchivio(RecArchivio* archivio, int campo1, int campo2, bool interattivo,
                            bool crescente);

// Converts the statements of account of customers and suppliers of the previous version.
void ConvertiEstrattiContoVersionePrecedente(bool cancella);
// At start: converts the statements of account when a conversion was booked
// (PrenotaConversioneEstrattiConto); the booking is dropped in every case.
void ConvertiEstrattiContoAllAvvio();

}  // namespace qo
