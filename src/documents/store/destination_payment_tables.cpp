#include "documents/store/destination_payment_tables.h"

#include "platform/placeholder.h"

namespace qo {

bool SceltaTabellaDestPag = false;

void AzzeraStatoTabelleDestPag() {
  SceltaTabellaDestPag = false;
}

void ApriTabPagamenti(const QString& iniziale, QString& risultato) {
  QO_NON_ANCORA_COSTRUITO("ApriTabPagamenti", iniziale);
  SceltaTabellaDestPag = false;
  risultato = iniziale;
}

}  // namespace qo
