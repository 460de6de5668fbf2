#pragma once

// Mail account defaults: the completion of an e-mail account from the sender's address by a
// table of known mail and certified-mail providers: the start-up completion of the
// certified mailbox. The account page of the e-mail window belongs to the office tools.

namespace qo {

// When certified-mail account 2 sends by direct SMTP (AccountTipoInvio[2] = 3), has an SMTP
// host and no AccountPecLettura[2], sets AccountPecLettura[2] and AccountPortaImap[2]
// ("993") from the domain of AccountIndirizzo[2] by the providers' table; a domain that the
// table does not know changes nothing. Called right after the last-used values are loaded.
void CompletaImapPec();

}  // namespace qo
