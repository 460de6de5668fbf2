#include "documents/store/due_date_code_builder.h"

#include "platform/placeholder.h"

namespace qo {

void CreaCodiceScadenze(const QString& iniziale, bool riporta, QString& risultato) {
  // The builder is not built yet: the code stays as it was.
  QO_NON_ANCORA_COSTRUITO("CreaCodiceScadenze");
  risultato = iniziale;
}

}  // namespace qo
