#include "receivables/due_date_register.h"

#include "platform/placeholder.h"

namespace qo {

void ApriScadenzario(int ricerca, int cancella, int periodo) {
  QO_NON_ANCORA_COSTRUITO("ApriScadenzario");
}

void RicostruisciScadenzari() {
  QO_NON_ANCORA_COSTRUITO("RicostruisciScadenzari");
}

}  // namespace qo
