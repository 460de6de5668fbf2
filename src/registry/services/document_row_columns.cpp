#include "registry/services/document_row_columns.h"

#include "platform/placeholder.h"

namespace qo {

void RicostruisciColonneRighe() {
  // The document parameters and their grid are not built yet: there is no map to rebuild.
  QO_NON_ANCORA_COSTRUITO("RicostruisciColonneRighe");
}

}  // namespace qo
