/*
 * Answers each print menu command with false, which callers read as not carried out.
 */
#include "printing/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoStampa(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoStampa ") + voce));
  return false;
}

}  // namespace qo
