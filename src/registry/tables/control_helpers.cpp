#include "registry/tables/control_helpers.h"

#include "documents/store/document_records.h"
#include "platform/placeholder.h"

namespace qo {

// Only the names: the group keeps its size.
void RiempiRadioBollettari(platform::GruppoRadio& gruppo, int altezza, bool adatta) {
  QO_NON_ANCORA_COSTRUITO("RiempiRadioBollettari");
  QStringList nomi;
  for (int n = 0; n <= UltimoBollettario(); ++n) nomi << NomeBollettario(n);
  gruppo.ImpostaVoci(nomi);
}

}  // namespace qo
