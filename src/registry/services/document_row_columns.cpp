/*
 * Forwards the column rebuild to the shared table of installed services.
 */
#include "registry/services/document_row_columns.h"
#include "registry/services/installed_services.h"

namespace qo {

void RicostruisciColonneRighe() {
  ServiziSuperiori().ImpostaColonneDettaglio();
}

}  // namespace qo
