/*
 * Answers false for every command after passing its name to the placeholder macro.
 */
#include "documents/lines/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoRigheDocumento(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoRigheDocumento ") + voce));
  return false;
}

}  // namespace qo
