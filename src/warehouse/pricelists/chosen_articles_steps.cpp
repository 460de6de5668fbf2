/*
 * Settles which articles a run works on and words its ending. The choice is left as ValidoSel
 * marks on the archive's elements, which the run later follows; only the count is returned.
 */
#include "warehouse/pricelists/chosen_articles_steps.h"

#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/services/registry_services.h"
#include "registry/tables/control_helpers.h"
#include "registry/windows/search_window.h"

#include <QString>

namespace qo {

bool ScegliArticoliDaCalcolare(RecArchivio* a, const QString& titoloRicerca, int& scelti) {
  scelti = 0;
  // The null test comes first because the access check reads a->TipoArc7.
  if (a == nullptr || !ControllaAccesso(ModuloAccessoArchivio(a->TipoArc7), false, true) ||
      !ControllaAccesso(12, false, true))
    return false;
  if (RicercaArticoliMagazzinoOk) {
    // A search that returns false ends the whole operation, and scelti stays 0.
    if (!RicercaElementi(a, titoloRicerca, false, false, false, false, false, false)) return false;
  } else {
    SelezionaArticoliSenzaRicerca();
  }
  scelti = ContaSelezionati(a->PE);
  return true;
}

void MostraEsitoAggiornamentoArticoli(const QString& cosa, int nonScritti) {
  // A single unwritten record is enough to replace the normal ending with the error.
  if (nonScritti > 0) {
    MostraErrore(QStringLiteral("Aggiornamento ") + cosa + QStringLiteral(" non completato: ") +
                 QString::number(nonScritti) + QStringLiteral(" articoli non aggiornati"));
    return;
  }
  MostraTradotto(QStringLiteral("Aggiornamento ") + cosa + QStringLiteral(" terminato"));
}

}  // namespace qo
