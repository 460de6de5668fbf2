#include "retail/offline_import.h"

#include "platform/placeholder.h"

namespace qo {

void ImportaDatiOffLine(int modo) {
  QO_NON_ANCORA_COSTRUITO("ImportaDatiOffLine", modo);
}

}  // namespace qo
