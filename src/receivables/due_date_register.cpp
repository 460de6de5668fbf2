#include "receivables/due_date_register.h"

#include "platform/placeholder.h"

namespace qo {

void ApriScadenzario(int ricerca, int cancella, int periodo) {
  ApriScadenzarioFiltro(ricerca, cancella, periodo, QString(), 0, 0);
}

void ApriRiepilogoScadenze() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoScadenze");
}

void ApriGestioneScadenzari() {
  QO_NON_ANCORA_COSTRUITO("ApriGestioneScadenzari");
}

}  // namespace qo
