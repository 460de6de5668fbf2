#include "office/support_log.h"

#include "platform/placeholder.h"

namespace qo {

bool ApriHotLine(int modo, int tipo, const QString& destinazione, const QString& utente,
                 const QString& campo6, const QString& codice, TotaliHotLine& totali) {
  QO_NON_ANCORA_COSTRUITO("ApriHotLine", modo, tipo, destinazione, codice);
  totali = TotaliHotLine{};
  return false;
}

}  // namespace qo
