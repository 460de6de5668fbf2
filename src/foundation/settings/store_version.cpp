#include "foundation/settings/store_version.h"

#include "platform/placeholder.h"

namespace qo {

bool VersioneStore() {
  QO_NON_ANCORA_COSTRUITO("VersioneStore");
  return false;
}

bool AggiornamentiOnlineAmmessi() {
  return !VersioneStore();
}

void PercorsoAssistenzaRemota(QString& percorso) {
  QO_NON_ANCORA_COSTRUITO("PercorsoAssistenzaRemota");
  percorso.clear();
}

}  // namespace qo
