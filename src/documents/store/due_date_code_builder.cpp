#include "documents/store/due_date_code_builder.h"

#include "platform/placeholder.h"

namespace qo {

void CreaCodiceScadenze(const QString& iniziale, bool riporta, QString& risultato) {
  QO_NON_ANCORA_COSTRUITO("CreaCodiceScadenze", iniziale, riporta);
  risultato = iniziale;
}

}  // namespace qo
