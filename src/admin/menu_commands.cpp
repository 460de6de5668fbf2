/*
 * Passes the function's name joined to voce to QO_NON_ANCORA_COSTRUITO, then returns false.
 */
#include "admin/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoAmministrazione(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoAmministrazione ") + voce));
  return false;
}

}  // namespace qo
