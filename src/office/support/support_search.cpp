#include "office/support_log.h"

#include "platform/placeholder.h"

namespace qo {

bool RiepilogoHotLine(const QString& codice, const QString& destinazione, const QString& campo6,
                      bool stampa, const QString& campo15, const QString& utente) {
  QO_NON_ANCORA_COSTRUITO("RiepilogoHotLine", codice, destinazione, stampa);
  return false;
}

}  // namespace qo
