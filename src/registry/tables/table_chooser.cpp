#include "registry/tables/table_chooser.h"

#include "platform/placeholder.h"

namespace qo {

QString TabellaSceltaElenco;

void AzzeraStatoSceltaTabella() {
  TabellaSceltaElenco.clear();
}

bool ScegliTabellaDaElenco(const QString& titolo, const QString& tabella,
                           const QString& estensione) {
  // The table chooser is not built yet: nothing is chosen.
  QO_NON_ANCORA_COSTRUITO("ScegliTabellaDaElenco");
  TabellaSceltaElenco.clear();
  return false;
}

}  // namespace qo
