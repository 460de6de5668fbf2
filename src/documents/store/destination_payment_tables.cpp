#include "documents/store/destination_payment_tables.h"

#include "platform/placeholder.h"

namespace qo {

bool SceltaTabellaDestPag = false;

void ApriTabPagamenti(const QString& iniziale, QString& risultato) {
  // The payments window is not built yet: nothing is chosen.
  QO_NON_ANCORA_COSTRUITO("ApriTabPagamenti");
  SceltaTabellaDestPag = false;
  risultato = iniziale;
}

}  // namespace qo
