#include "office/mail_account_defaults.h"

#include "platform/placeholder.h"

namespace qo {

void CompletaImapPec() {
  // Not built yet: no provider is known, so the account stays as it was loaded.
  QO_NON_ANCORA_COSTRUITO("CompletaImapPec");
}

}  // namespace qo
