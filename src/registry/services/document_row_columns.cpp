#include "registry/services/document_row_columns.h"

#include "documents/lines/column_positions.h"

namespace qo {

void RicostruisciColonneRighe() {
  ImpostaColonneDettaglio();
}

}  // namespace qo
