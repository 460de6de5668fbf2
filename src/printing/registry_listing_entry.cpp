/*
 * Takes a registry's print request through access check, choice of elements and listing; a refusal
 * at any of the checks ends it with nothing printed.
 */
#include "foundation/users/users.h"
#include "printing/listing/registry_listing_window.h"
#include "printing/registry_printing.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

namespace qo {

void StampaAnagraficaSelezionati(RecArchivio* archivio, int tipo) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), false, true)) return;
  if (!RicercaElementi(archivio, NomeElementiArchivio(archivio) + QStringLiteral(" da stampare"),
                       false, true, false, false, false, false))
    return;
  // Kind 1 narrows the choice to understocked articles, so it has to follow RicercaElementi.
  if (tipo == 1 && !FiltraSottoscorta(archivio, true)) return;
  StampaAnagrafica(archivio, tipo);
}

}  // namespace qo
