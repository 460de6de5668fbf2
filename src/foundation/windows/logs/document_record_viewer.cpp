/*
 * Answers a call for the raw document records with the placeholder macro alone.
 */
#include "foundation/windows/logs/document_record_viewer.h"

#include "platform/placeholder.h"

namespace qo {

void VisualizzaRecordDocumenti() {
  QO_NON_ANCORA_COSTRUITO("VisualizzaRecordDocumenti");
}

}  // namespace qo
