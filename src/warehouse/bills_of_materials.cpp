#include "warehouse/bills_of_materials.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

bool HaDistintaBase(std::int32_t codiceInterno) {
  // The bills of materials are not built yet: no article has one.
  QO_NON_ANCORA_COSTRUITO("HaDistintaBase");
  return false;
}

void VisualizzaAlbero(RecArchivio* archivio, ELEM* elemento) {
  if (archivio == nullptr || elemento == nullptr) return;
  QO_NON_ANCORA_COSTRUITO("VisualizzaAlbero", archivio);
}

}  // namespace qo
