#pragma once

// What the search window keeps of its searches: the stored results ("Mostra Precedente Ricerca"
// and "Mostra Ricerca Successiva") and the lock slots ("Blocca").

#include <QString>

namespace qo {

// Stores the elements with ValidoGrd as the archive's next stored result.
void MemorizzaRisultatoRicerca();
// Shows the stored result of a mask bit.
void MostraRicercaMemorizzata(int maschera);
// The parameters of a lock slot (1..8) restored into, or stored from, the window.
void RipristinaBlocca(int slot);
void MemorizzaBlocca(int slot);

}  // namespace qo
