/*
 * Keeps the EDI format setting, zero at start, and the reset that puts it back to that value.
 */
#include "exchange/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoScambio(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoScambio ") + voce));
  return false;
}

}  // namespace qo

namespace qo {

int FormatoEdi = 0;

void AzzeraStatoScambio() {
  FormatoEdi = 0;
}

}  // namespace qo
