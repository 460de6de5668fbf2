#include "registry/services/shell_services.h"

#include "platform/interaction_port.h"
#include "platform/placeholder.h"

namespace qo {

QString ScegliCartella(const QString& cartellaIniziale, const QString& titolo) {
  QO_NON_ANCORA_COSTRUITO("ScegliCartella");
  const QString scelta = platform::Porta().ScegliCartella(titolo, cartellaIniziale);
  return scelta.isEmpty() ? cartellaIniziale : scelta;
}

void AvviaTeleassistenza() {
  QO_NON_ANCORA_COSTRUITO("AvviaTeleassistenza");
}

}  // namespace qo
