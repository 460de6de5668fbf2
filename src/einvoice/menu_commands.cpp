/*
 * Hands the text of an e-invoice menu command to a placeholder macro, then returns false.
 */
#include "einvoice/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoFattureElettroniche(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoFattureElettroniche ") + voce));
  return false;
}

}  // namespace qo
