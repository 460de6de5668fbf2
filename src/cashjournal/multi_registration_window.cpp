#include "cashjournal/journal_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriRegistrazioniMultiple() {
  QO_NON_ANCORA_COSTRUITO("ApriRegistrazioniMultiple");
}

}  // namespace qo
