/*
 * Hands the menu entry's name to a placeholder macro, then returns false.
 */
#include "warehouse/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoMagazzino(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoMagazzino ") + voce));
  return false;
}

}  // namespace qo
