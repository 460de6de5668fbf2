/*
 * Holds two company options, both off at start and after a reset.
 */
#include "admin/company_list.h"

namespace qo {

bool StessaPersonalizzazioneOk = false;
bool ScambioPerAziendaOk = false;

void AzzeraStatoAmministrazione() {
  StessaPersonalizzazioneOk = false;
  ScambioPerAziendaOk = false;
}

}  // namespace qo
