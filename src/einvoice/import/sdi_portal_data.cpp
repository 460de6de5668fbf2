#include "einvoice/import/sdi_portal_data.h"

#include "platform/placeholder.h"

namespace qo {

bool ImportaDatiSdiPortale(QList<QStringList>& riepilogo) {
  QO_NON_ANCORA_COSTRUITO("ImportaDatiSdiPortale", static_cast<int>(riepilogo.size()));
  return false;
}

}  // namespace qo
