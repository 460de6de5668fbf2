#include "registry/services/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoArchivi(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoArchivi ") + voce));
  return false;
}

}  // namespace qo
