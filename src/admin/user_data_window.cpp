#include "admin/user_data_window.h"

#include "platform/placeholder.h"

namespace qo {

bool DatiUtenteVariati = false;

void AzzeraStatoAmministrazione() {
  DatiUtenteVariati = false;
}

void ApriFinestraDatiUtente(int modo, int flag) {
  DatiUtenteVariati = false;
  QO_NON_ANCORA_COSTRUITO("ApriFinestraDatiUtente", modo, flag);
}

}  // namespace qo
