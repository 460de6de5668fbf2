/*
 * Runs the quick-change window on records picked from an archive: the existence and access checks
 * come first, then the search, then the modal window, whose choices outlive it in shared
 * variables.
 */
#include "admin/bulk_change_engine.h"
#include "admin/bulk_change_window.h"
#include "admin/registry_tools.h"

#include "foundation/users/users.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

namespace qo {

void ModificaRapidaAnagrafica(RecArchivio* archivio, bool serie) {
  if (archivio == nullptr) return;
  // With serie true, only a failed check, a failed search or an empty selection ends the loop;
  // closing the window starts another round.
  do {
    if (!ControllaArchivioEsiste(archivio->TipoArc7)) return;
    if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), true, true)) return;
    if (!RicercaElementi(archivio,
                         NomeElementiArchivio(archivio) + QStringLiteral(" da modificare rapid."),
                         false, true, false, false, false, false))
      return;
    if (ContaSelezionati(archivio->PElemtr) < 1) return;
    {
      TFormArModR finestra(archivio);
      platform::MostraModale(finestra);
      const int campo = finestra.CampoScelto();
      // Without a positive choice, the field remembered for this archive type stays.
      if (campo > 0)
        CampoModificaRapidaRicordato[std::size_t(IndiceTipoModificaRapida(archivio->TipoArc7))] =
            campo;
      SoloSostituzioneModificaRapida = finestra.SoloSostituzione();
    }
  } while (serie);
}

}  // namespace qo
