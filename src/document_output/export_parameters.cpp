#include "document_output/export_parameters.h"

#include "platform/placeholder.h"

namespace qo {

bool CaricaListeExport(int tipo) {
  QO_NON_ANCORA_COSTRUITO("CaricaListeExport", tipo);
  return false;
}

}  // namespace qo
