/*
 * Passes the command's name to the placeholder macro and then returns false.
 */
#include "analysis/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoAnalisi(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoAnalisi ") + voce));
  return false;
}

}  // namespace qo
