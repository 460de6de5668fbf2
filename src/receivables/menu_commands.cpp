/*
 * Answers false to the menu commands and to the registry-field question after passing on their
 * names, and defines the quick-movement button flag together with its reset.
 */
#include "receivables/menu_commands.h"

#include "platform/placeholder.h"

namespace qo {

bool EseguiComandoScadenze(const QString& voce) {
  QO_NON_ANCORA_COSTRUITO(qPrintable(QStringLiteral("EseguiComandoScadenze ") + voce));
  return false;
}

}  // namespace qo

namespace qo {

bool TastoRegMovimentoMenuOk = false;

void AzzeraStatoScadenze() {
  TastoRegMovimentoMenuOk = false;
}

}  // namespace qo

namespace qo {

bool CampiEstrattoContoPresenti(const RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("CampiEstrattoContoPresenti");
  Q_UNUSED(archivio);
  return false;
}

}  // namespace qo
