#include "documents/store/header/series_choice.h"

#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "platform/placeholder.h"

namespace qo {

// Without the choice window only the automatic series can be taken.
bool ScegliBollettarioDoc() {
  if (DuplicaSuBollettario && BollettarioDuplica >= 0 && BollettarioDuplica <= 11) {
    ImpostaBollettario(BollettarioDuplica);
    return true;
  }
  QO_NON_ANCORA_COSTRUITO("ScegliBollettarioDoc");
  return false;
}

}  // namespace qo
