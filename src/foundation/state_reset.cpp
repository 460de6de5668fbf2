/*
 * Puts the foundation's process-wide state back to its start by calling one reset routine after
 * another. The function takes no argument, tests no result and has no branch, so the whole list
 * runs on each call. It assigns no variable itself: each routine writes the globals of its own
 * area, and what a routine leaves out stays as the previous run left it.
 */
#include "foundation/state_reset.h"

#include "foundation/dates/dates.h"
#include "foundation/files/log_limits.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/global_totals.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/damaged_files.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/store_version.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/batch_codes.h"
#include "foundation/text/expression_evaluator.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_hooks.h"
#include "foundation/tools/booking_resources.h"
#include "foundation/tools/interest_window.h"
#include "foundation/users/access_log.h"
#include "foundation/users/users.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/charts.h"
#include "foundation/windows/dialogs/company_data_window.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/grids/cell_layout.h"
#include "foundation/windows/grids/table_window.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/logs/log_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "foundation/windows/window_geometry.h"

namespace qo {

// A reset that exists but has no call here has no effect on this function, and nothing reports the
// gap. State would then leak from one run into the next.
void AzzeraStatoFondamenta() {
  AzzeraStatoGlobali();
  AzzeraStatoDate();
  AzzeraStatoRiduzioneLog();
  AzzeraStatoLog();
  AzzeraStatoGiornaleAtti();
  AzzeraStatoBlocchiNominati();
  AzzeraStatoBlocchiPostazioni();
  AzzeraStatoFileDanneggiati();
  AzzeraStatoUltima();
  AzzeraStatoMulti();
  AzzeraStatoFileParametri();
  AzzeraStatoVersioneStore();
  AzzeraStatoSistema();
  // Separate from the settings values: SaveDatiSistema makes its safety copies depending on what
  // the last load read, so that memory has to be forgotten too.
  AzzeraStatoFileSistema();
  AzzeraStatoValutatore();
  // Clears LottoCodifica, LottoGiorni and LottoDataPartenza. The separator and the two switches
  // that CodiceLotto also reads are declared in last_used_values.h and are not touched by this
  // call.
  AzzeraStatoCodificaLotti();
  AzzeraStatoLimitiFlag();
  AzzeraTotaliGlobali();
  AzzeraStatoGrafici();
  AzzeraStatoLayoutCelle();
  AzzeraStatoFormatoNumeri();
  AzzeraStatoLingua();
  AzzeraStatoRisorsePrenotazione();
  AzzeraStatoCalcoloInteressi();
  AzzeraStatoLogAccessi();
  AzzeraStatoUtenti();
  AzzeraStatoFileUtenti();
  AzzeraStatoInformazioni();
  AzzeraStatoDatiAzienda();
  AzzeraStatoIdentitaAzienda();
  AzzeraStatoHelp();
  AzzeraStatoRicercaGriglia();
  AzzeraStatoVisualizzaLog();
  AzzeraStatoDescrizioneLunga();
  AzzeraStatoVisualizzaManuale();
  AzzeraStatoMessaggi();
  AzzeraServiziVicini();
  AzzeraStatoTabella();
  AzzeraStatoAttesa();
  AzzeraStatoGeometria();
}

}  // namespace qo
