/*
 * Passes the name of an office menu entry to the placeholder macro and returns false.
 */
#include "office/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoUfficio(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoUfficio ") + voce));
  return false;
}

}  // namespace qo
