#include "receivables/payment_types.h"

#include "platform/placeholder.h"

namespace qo {

QString ScegliTipoIncasso(RecArchivio* archivio, bool incassi, bool soloVisualizza) {
  // The payment types are not built yet: nothing is picked.
  QO_NON_ANCORA_COSTRUITO("ScegliTipoIncasso");
  return QString();
}

}  // namespace qo
