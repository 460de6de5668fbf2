/*
 * Passes the command's text, after the function name, to the placeholder macro and returns false
 * for every command.
 */
#include "retail/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoVendita(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoVendita ") + voce));
  return false;
}

}  // namespace qo
