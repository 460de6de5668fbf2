#include "registry/windows/selection_list.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"

namespace qo {

bool SelezioneMultiplaElenco(RecArchivio* archivio, bool conferma) {
  // The list window is not built yet: nothing is confirmed.
  QO_NON_ANCORA_COSTRUITO("SelezioneMultiplaElenco");
  return false;
}

}  // namespace qo
