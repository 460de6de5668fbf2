#include "foundation/windows/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoFondamenta(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoFondamenta ") + voce));
  return false;
}

}  // namespace qo
