/*
 * Passes the chosen entry's text to QO_NON_ANCORA_COSTRUITO and has false as its result.
 */
#include "documents/summaries/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoRiepiloghi(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoRiepiloghi ") + voce));
  return false;
}

}  // namespace qo
