#include "documents/store/registry_row_completion.h"

#include "platform/placeholder.h"

namespace qo {

// Until it is built the rows stay as they are.
void CompletaRigheDaAnagrafica() {
  QO_NON_ANCORA_COSTRUITO("CompletaRigheDaAnagrafica");
}

}  // namespace qo
