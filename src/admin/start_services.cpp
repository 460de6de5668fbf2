/*
 * Services for the sorting of a registry and the conversion of statements of account. Each one
 * reports its name through QO_NON_ANCORA_COSTRUITO and returns without touching any data.
 */
#include "admin/start_services.h"

#include "platform/placeholder.h"

namespace qo {

void OrdinaElementiArchivio(RecArchivio* archivio, int campo1, int campo2, bool interattivo,
                            bool crescente) {
  QO_NON_ANCORA_COSTRUITO("OrdinaElementiArchivio");
  Q_UNUSED(archivio);
  Q_UNUSED(campo1);
  Q_UNUSED(campo2);
  Q_UNUSED(interattivo);
  Q_UNUSED(crescente);
}

void ConvertiEstrattiContoVersionePrecedente(bool cancella) {
  QO_NON_ANCORA_COSTRUITO("ConvertiEstrattiContoVersionePrecedente", cancella);
}

}  // namespace qo
