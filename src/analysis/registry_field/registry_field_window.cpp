#include "analysis/analysis_windows.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void AnalisiDatiArchivio(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("AnalisiDatiArchivio", archivio);
}

}  // namespace qo
