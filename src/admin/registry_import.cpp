/*
 * Opens the import window on one registry once access is granted: modo 1 needs the archive to
 * exist, any other value needs at least one element selected.
 */
#include "admin/registry_import_window.h"
#include "admin/registry_tools.h"
#include "foundation/users/users.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/search_window.h"

namespace qo {

void ApriImportaDati(RecArchivio* archivio, int modo) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(1, true, true)) return;
  if (modo == 1) {
    if (!ControllaArchivioEsiste(int(archivio->TipoArc7))) return;
  } else {
    if (!RicercaElementi(archivio, QStringLiteral("Elementi su cui effettuare l'aggiornamento"),
                         false, true, false, false, false, false))
      return;
    if (ContaSelezionati(archivio->PE) == 0) return;
  }
  TFormImpTxt finestra(archivio, modo);
  // A reference to the remembered name for this kind of registry, so the assignment after the
  // window closes updates it.
  QString& ricordato = NomeParametriRicordato(archivio);
  finestra.PreparaApertura(ricordato);
  platform::MostraModale(finestra);
  ricordato = finestra.ParametriDaRicordare();
}

}  // namespace qo
