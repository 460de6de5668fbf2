/*
 * Hands the menu entry's name to the placeholder macro and returns false.
 */
#include "cashjournal/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoPrimaNota(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoPrimaNota ") + voce));
  return false;
}

}  // namespace qo
