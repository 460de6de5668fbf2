#include "warehouse/bills_of_materials.h"

#include "platform/placeholder.h"

namespace qo {

bool HaDistintaBase(std::int32_t codiceInterno) {
  // The bills of materials are not built yet: no article has one.
  QO_NON_ANCORA_COSTRUITO("HaDistintaBase");
  return false;
}

}  // namespace qo
