/*
 * Forwards the plain opening to ApriScadenzarioFiltro with no phrase or presets.
 */
#include "receivables/due_date_register.h"

namespace qo {

void ApriScadenzario(int ricerca, int cancella, int periodo) {
  ApriScadenzarioFiltro(ricerca, cancella, periodo, QString(), 0, 0);
}

}  // namespace qo
