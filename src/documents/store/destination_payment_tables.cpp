#include "documents/store/destination_payment_tables.h"

#include "platform/placeholder.h"

namespace qo {

bool SceltaTabellaDestPag = false;

void ApriTabellaDestPag(const QString& suffisso, const QString& tabella, const QString& iniziale,
                        QString& risultato, int tipo) {
  QO_NON_ANCORA_COSTRUITO("ApriTabellaDestPag", suffisso, tabella, tipo);
  SceltaTabellaDestPag = false;
  risultato = iniziale;
}

void ApriTabPagamenti(const QString& iniziale, QString& risultato) {
  QO_NON_ANCORA_COSTRUITO("ApriTabPagamenti", iniziale);
  SceltaTabellaDestPag = false;
  risultato = iniziale;
}

}  // namespace qo
