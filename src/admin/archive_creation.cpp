#include "admin/registry_tools.h"

#include "platform/placeholder.h"

namespace qo {

bool ApriCreaArchivio() {
  QO_NON_ANCORA_COSTRUITO("ApriCreaArchivio");
  return false;
}

bool ApriDuplicaArchivio(int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriDuplicaArchivio", modo);
  return false;
}

}  // namespace qo
