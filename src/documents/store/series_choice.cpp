/*
 * Holds the flag that tells whether the parameters are to be edited in succession, and the reset
 * that returns it to its start value.
 */
#include "documents/store/series_choice.h"

#include "platform/placeholder.h"

namespace qo {

bool SuccessioneBollettarioOk = false;

void AzzeraStatoSceltaBollettario() {
  SuccessioneBollettarioOk = false;
}

bool ScegliBollettario(int tipoDocumento, bool forza, bool modificaOk, bool successione) {
  QO_NON_ANCORA_COSTRUITO("ScegliBollettario", tipoDocumento, forza, modificaOk, successione);
  SuccessioneBollettarioOk = false;
  return false;
}

}  // namespace qo
