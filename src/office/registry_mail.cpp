#include "office/registry_mail.h"

#include "platform/placeholder.h"

namespace qo {

void ApriFinestraEmail(const QString& destinatario, const QString& copia, const QString& nascosta,
                       RecArchivio* archivio, ELEM* elemento, int tipo, const QString& testo) {
  QO_NON_ANCORA_COSTRUITO("ApriFinestraEmail", destinatario, tipo);
}

void ImpostaAnagraficaEmail(ELEM* elemento, RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("ImpostaAnagraficaEmail");
}

void AzzeraAnagraficaEmail() {
  QO_NON_ANCORA_COSTRUITO("AzzeraAnagraficaEmail");
}

}  // namespace qo
