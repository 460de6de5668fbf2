/*
 * Passes the routine's name to the placeholder macro and returns.
 */
#include "documents/lines/saving/header_services.h"

#include "platform/placeholder.h"

namespace qo {

void RicalcolaScadenzeDaAnagrafica() {
  QO_NON_ANCORA_COSTRUITO("RicalcolaScadenzeDaAnagrafica");
}

}  // namespace qo
