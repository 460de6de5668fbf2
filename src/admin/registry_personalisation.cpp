/*
 * Runs the field-activation window for one registry. A null registry or a failed check ends the
 * call before the window is built, and closing it without OK stores nothing. The ticks are stored
 * under the per-workstation setting as it stood; a change of that setting is saved after them.
 */
#include "admin/registry_personalisation_rules.h"
#include "admin/registry_personalisation_window.h"
#include "admin/registry_tools.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/users/users.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/services/registry_services.h"

namespace qo {

void PersonalizzazioneAnagrafica(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!ControllaArchivioEsiste(archivio->TipoArc7)) return;
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), true, true)) return;

  TFormArcAtt finestra(archivio);
  platform::MostraModale(finestra);
  if (!finestra.ok) return;
  MemorizzaPersonalizzazione(archivio, finestra.Spunte(), finestra.TipoAttivazione(),
                             ModoRete && CampiAnagraficaPerUtenteOk);
  // The per-workstation switch is a system setting: saved at once with the file reloaded.
  const bool perUtente = finestra.PerUtente();
  // Outside network mode the box is hidden, so the setting stays as it is.
  if (ModoRete && perUtente != CampiAnagraficaPerUtenteOk) {
    LoadDatiSistema();
    CampiAnagraficaPerUtenteOk = perUtente;
    SaveDatiSistema();
  }
}

}  // namespace qo
