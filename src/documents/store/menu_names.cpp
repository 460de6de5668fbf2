/*
 * Forwards the transfer names to the InNome functions with the sales flag unchanged, and asks the
 * suppliers registry about shared categories at each call, caching nothing.
 */
#include "documents/store/menu_names.h"

#include "documents/store/texts/type_names.h"
#include "registry/archive/archive_context.h"
#include "registry/services/menu_names.h"

namespace qo {

QString NomeTrasfOrdini(bool vendite) {
  return InNomeOrdini(vendite);
}

QString NomeTrasfDdt(bool vendite) {
  return InNomeDdt(vendite);
}

QString NomeTrasfFatture(bool vendite) {
  return InNomeFatture(vendite);
}

bool CategorieComuniOk() {
  return CampoLogicoPresente(ArchivioFornitori, 38);
}

}  // namespace qo
