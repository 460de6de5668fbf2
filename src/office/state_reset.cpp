/*
 * Brings the office tools back to their start values through seven reset routines, from mail to
 * contracts, then lowers the flag TabellaChiaviContrattoScritta itself, since that is a global set
 * directly here.
 */
#include "office/state_reset.h"

#include "office/appointments/appointment_book_window.h"
#include "office/appointments/appointment_parameters.h"
#include "office/contracts/contract_printing.h"
#include "office/contracts/contract_record.h"
#include "office/letters/letter_merge.h"
#include "office/mail/mail_sending.h"
#include "office/mail/mail_window.h"
#include "office/support/support_log_records.h"
#include "office/support/support_search_window.h"

namespace qo {

void AzzeraStatoUfficio() {
  AzzeraStatoPosta();
  AzzeraStatoLettere();
  AzzeraStatoParametriAgenda();
  AzzeraStatoPrenotazioni();
  AzzeraStatoHotLine();
  AzzeraStatoRicercaHotLine();
  AzzeraStatoContratti();
  TabellaChiaviContrattoScritta = false;
}

}  // namespace qo
