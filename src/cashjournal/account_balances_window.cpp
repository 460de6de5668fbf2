#include "cashjournal/journal_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriSaldiMensili() {
  QO_NON_ANCORA_COSTRUITO("ApriSaldiMensili");
}

void ApriSaldiTotali() {
  QO_NON_ANCORA_COSTRUITO("ApriSaldiTotali");
}

}  // namespace qo
