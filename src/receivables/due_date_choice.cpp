#include "receivables/due_date_choice.h"

#include "platform/placeholder.h"

namespace qo {

bool SceltaScadenzario(bool visualizza, bool cancella, bool diretto, const QString& frase,
                       int scadenzario, const QString& filtroPagate, int tipoEsecuzione) {
  Q_UNUSED(visualizza);
  Q_UNUSED(cancella);
  Q_UNUSED(diretto);
  Q_UNUSED(filtroPagate);
  Q_UNUSED(tipoEsecuzione);
  // The book choice window is built on its own branch; until then nothing opens.
  QO_NON_ANCORA_COSTRUITO("SceltaScadenzario", frase, scadenzario);
  return false;
}

}  // namespace qo
