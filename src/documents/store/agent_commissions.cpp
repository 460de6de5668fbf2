#include "documents/store/agent_commissions.h"

#include "platform/placeholder.h"

namespace qo {

QString RegistraProvvigioneAgente(bool agente, int giorno, int mese, int anno,
                               const QString& testoParte, const QString& numeroFattura,
                               const QString& tipoIncasso, double quota) {
  Q_UNUSED(giorno);
  Q_UNUSED(mese);
  Q_UNUSED(anno);
  Q_UNUSED(testoParte);
  Q_UNUSED(numeroFattura);
  Q_UNUSED(tipoIncasso);
  // The commission tables of the agents are not built yet: nothing is recorded.
  QO_NON_ANCORA_COSTRUITO("RegistraProvvigioneAgente", agente, quota);
  return QString();
}

}  // namespace qo
