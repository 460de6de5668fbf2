#pragma once

// What the sending (SMTP) and the reading (IMAP) of mail take alike from the stored settings
// of a mail account: the credentials, the file of the authorities to trust, and the lowest
// TLS version of a stored version code.

#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/check_character.h"
#include "platform/mail/smtp_client.h"

namespace qo {

// The user, the password (unmasked) and the provider's own authorities of account k into an
// SMTP or IMAP account record, when the account names a file of them (the certificate check
// stays on either way).
template <typename Conto>
void CredenzialiAccountMail(int k, Conto& c) {
  c.utente = AccountUtente[k].trimmed();
  c.password = MascheraPassword(AccountPassword[k]);
  if (!AccountFileCa[k].trimmed().isEmpty())
    c.fileCa = ConvertiPercorsoWindows(AccountFileCa[k].trimmed());
}

// The lowest TLS version of a stored version code: 3 TLS 1.0, 4 TLS 1.1, 5 TLS 1.2; 0 to 2
// (SSL 2, SSL 2/3, SSL 3: protocols no longer offered) the library's default; any other code
// gives altro.
inline platform::VersioneTlsMinima VersioneTlsAccountMail(int codice,
                                                          platform::VersioneTlsMinima altro) {
  switch (codice) {
    case 0:
    case 1:
    case 2:
      return platform::VersioneTlsMinima::Predefinita;
    case 3:
      return platform::VersioneTlsMinima::Tls1_0;
    case 4:
      return platform::VersioneTlsMinima::Tls1_1;
    case 5:
      return platform::VersioneTlsMinima::Tls1_2;
    default:
      return altro;
  }
}

}  // namespace qo
