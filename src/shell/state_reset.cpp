/*
 * Brings the shell's globals back to their start values by calling the reset of each area in turn;
 * it holds no state of its own.
 */
#include "shell/state_reset.h"

#include "shell/company_switch.h"
#include "shell/first_showing.h"
#include "shell/main_window.h"
#include "shell/program_data.h"
#include "shell/program_entry.h"
#include "shell/shutdown.h"
#include "shell/timed_jobs.h"

namespace qo {

void AzzeraStatoShell() {
  AzzeraStatoCambioAzienda();
  AzzeraStatoPrimaMostra();
  AzzeraStatoFinestraPrincipale();
  AzzeraStatoDatiProgramma();
  AzzeraStatoIngresso();
  AzzeraStatoChiusura();
  AzzeraStatoLavoriProgrammati();
}

}  // namespace qo
