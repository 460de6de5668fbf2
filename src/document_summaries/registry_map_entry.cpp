#include "document_summaries/document_summaries.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void CreaMappaAnagrafiche(RecArchivio* archivio, bool daRiepilogo) {
  QO_NON_ANCORA_COSTRUITO("CreaMappaAnagrafiche", archivio, daRiepilogo);
}

}  // namespace qo
