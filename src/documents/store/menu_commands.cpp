/*
 * Answers false to every menu command, after reporting its text as not yet built.
 */
#include "documents/store/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoDocumenti(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoDocumenti ") + voce));
  return false;
}

}  // namespace qo
