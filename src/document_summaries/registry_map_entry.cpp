/*
 * Forwards the two-argument CreaMappaAnagrafiche to the full form with no summary rows.
 */
#include "document_summaries/document_summaries.h"
#include "document_summaries/registry_map.h"

namespace qo {

void CreaMappaAnagrafiche(RecArchivio* archivio, bool daRiepilogo) {
  CreaMappaAnagrafiche(archivio, daRiepilogo, QList<QStringList>());
}

}  // namespace qo
