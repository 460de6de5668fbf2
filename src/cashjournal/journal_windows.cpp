/*
 * Gives four journal commands an entry point that does nothing except pass its own name to the
 * placeholder macro.
 */
#include "cashjournal/journal_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriRegistrazioniMultiple() {
  QO_NON_ANCORA_COSTRUITO("ApriRegistrazioniMultiple");
}

void ApriSaldiMensili() {
  QO_NON_ANCORA_COSTRUITO("ApriSaldiMensili");
}

void ApriSaldiTotali() {
  QO_NON_ANCORA_COSTRUITO("ApriSaldiTotali");
}

void ApriRiepilogoPrimaNota() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoPrimaNota");
}

}  // namespace qo
