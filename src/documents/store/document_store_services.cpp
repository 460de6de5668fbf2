#include "documents/store/document_store_services.h"

#include "platform/placeholder.h"

namespace qo {

// No sub-type tags yet: the tag is empty.
QString SottotipoDocXml() {
  QO_NON_ANCORA_COSTRUITO("SottotipoDocXml");
  return QString();
}

}  // namespace qo
