#include "registry/windows/search_parameters.h"

#include "platform/placeholder.h"

namespace qo {

// The stored results, lock slots and parameter files are not built yet: the search window
// keeps nothing of its searches beyond its history.

void MemorizzaRisultatoRicerca() {
  QO_NON_ANCORA_COSTRUITO("MemorizzaRisultatoRicerca");
}

void MostraRicercaMemorizzata(int maschera) {
  QO_NON_ANCORA_COSTRUITO("MostraRicercaMemorizzata");
}

void RipristinaBlocca(int slot) {
  QO_NON_ANCORA_COSTRUITO("RipristinaBlocca");
}

void MemorizzaBlocca(int slot) {
  QO_NON_ANCORA_COSTRUITO("MemorizzaBlocca");
}

}  // namespace qo
