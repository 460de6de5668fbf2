/*
 * Opens the company data window, keeps its result in a global flag, and puts the administration's
 * shared state back to its start values, partly by direct assignment and partly through other
 * resets.
 */
#include "admin/user_data_window.h"

#include "admin/archive_parameters_window.h"
#include "admin/backup/manual_backup_window.h"
#include "admin/bulk_change_engine.h"
#include "admin/company/company_data_window.h"
#include "admin/company/company_list.h"
#include "admin/data_copy.h"
#include "admin/program_updates.h"
#include "admin/settings_search.h"
#include "admin/system_settings_window.h"

namespace qo {

bool DatiUtenteVariati = false;

void AzzeraStatoAmministrazione() {
  DatiUtenteVariati = false;
  CartellaSalvataggioManuale.clear();
  HelpDatiSistemaVisibileOk = false;
  AzzeraStatoAziende();
  AzzeraStatoCercaOpzioni();
  AzzeraStatoParametriArchivio();
  AzzeraStatoCopiaDati();
  AzzeraStatoAggiornamenti();
  AzzeraStatoModificaRapidaAnagrafica();
}

// The result is assigned, not accumulated, so a false from this opening clears an earlier true.
void ApriFinestraDatiUtente(int modo, int flag) {
  DatiUtenteVariati = ApriDatiAzienda(modo == 1, false, flag == 1);
}

}  // namespace qo
