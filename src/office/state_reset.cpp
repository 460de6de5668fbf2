#include "office/state_reset.h"

#include "office/contracts/contract_printing.h"
#include "office/contracts/contract_record.h"
#include "office/letters/letter_merge.h"
#include "office/mail/mail_sending.h"
#include "office/mail/mail_window.h"

namespace qo {

void AzzeraStatoUfficio() {
  AzzeraStatoPosta();
  ElementoEmail = nullptr;
  ArchivioEmail = nullptr;
  DestinatarioEmail.clear();
  AzzeraStatoLettere();
  AzzeraStatoContratti();
  TabellaChiaviContrattoScritta = false;
}

}  // namespace qo
