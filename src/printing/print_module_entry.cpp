#include "foundation/users/users.h"
#include "platform/interaction_port.h"
#include "printing/print_module/print_module_window.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

#include <QApplication>

namespace qo {

void StampaModuloArchivio(RecArchivio* archivio, bool stampa, bool chiediSelezione) {
  if (!archivio) return;
  // One window at a time: it is modal, and a second opening from inside it is refused.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFormStModu*>(w) && w->isVisible()) return;
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), false, true)) return;
  // The standard registry of the kind is loaded (or reloaded) first; another archive is the
  // caller's and already open.
  const Tarchivio tipo = archivio->TipoArc7;
  const bool standard =
      tipo == AArticoli78 || tipo == AClienti7 || tipo == AFornitori7 || tipo == APersonale78;
  if (standard && archivio == ArchivioStandard(tipo) && !ControllaArchivioEsiste(tipo)) return;
  if (stampa && chiediSelezione &&
      !RicercaElementi(archivio, NomeElementiArchivio(archivio) + QStringLiteral(" da stampare"),
                       false, false, false, false, false, false))
    return;
  TFormStModu finestra(archivio, stampa);
  platform::MostraModale(finestra);
}

}  // namespace qo
