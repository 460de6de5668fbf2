/*
 * Reports the menu text it is given through a macro and returns false.
 */
#include "documents/types/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoTipiDocumento(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoTipiDocumento ") + voce));
  return false;
}

}  // namespace qo
