/*
 * Hands the call's name and party code to the placeholder macro, then returns the empty "none
 * chosen" code.
 */
#include "documents/lines/editor/neighbour_placeholders.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

QString ScegliDaListinoPersonale(int codiceIntestatario) {
  QO_NON_ANCORA_COSTRUITO("ScegliDaListinoPersonale", codiceIntestatario);
  return QString();
}

}  // namespace qo
