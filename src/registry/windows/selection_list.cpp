#include "registry/windows/selection_list.h"

#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/catalogue_window.h"

#include <algorithm>

namespace qo {

bool SelezioneMultiplaElenco(RecArchivio* archivio, bool stampa) {
  if (archivio == nullptr || archivio->PElemtr == nullptr) return false;
  if (!ControllaArchivioEsiste(archivio->TipoArc7)) return false;
  // The archive's load may have changed: the current element must still be in it.
  if (archivio->PElemtr == nullptr) return false;
  const int conteggio = std::min(ContaSelezionati(archivio->PElemtr), MaxElementiCatalogo);

  const QString percorso = NomeFileParametriCatalogo(archivio);
  TFormCatMulti finestra(archivio, conteggio);
  ParametriCatalogo parametri;
  // The window's own caption names it in the messages of the parameter file.
  LeggiParametriCatalogo(percorso, parametri, finestra.windowTitle());
  finestra.PreparaApertura(parametri, stampa);
  platform::MostraModale(finestra);
  ScriviParametriCatalogo(percorso, finestra.LeggiParametri());
  return finestra.Scelto;
}

}  // namespace qo
