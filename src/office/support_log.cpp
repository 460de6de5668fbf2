/*
 * Both functions pass their arguments to QO_NON_ANCORA_COSTRUITO and return false, which callers
 * read as not confirmed or not mailed. ApriHotLine also resets totali, so no earlier figures
 * survive the call.
 */
#include "office/support_log.h"

#include "platform/placeholder.h"

namespace qo {

bool ApriHotLine(int modo, int tipo, const QString& destinazione, const QString& utente,
                 const QString& campo6, const QString& codice, TotaliHotLine& totali) {
  QO_NON_ANCORA_COSTRUITO("ApriHotLine", modo, tipo, destinazione, codice);
  totali = TotaliHotLine{};
  return false;
}

bool RiepilogoHotLine(const QString& codice, const QString& destinazione, const QString& campo6,
                      bool stampa, const QString& campo15, const QString& utente) {
  QO_NON_ANCORA_COSTRUITO("RiepilogoHotLine", codice, destinazione, stampa);
  return false;
}

}  // namespace qo
