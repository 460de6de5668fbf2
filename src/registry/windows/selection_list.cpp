#include "registry/windows/selection_list.h"

#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/catalogue_window.h"

#include <QPushButton>
#include <QStackedWidget>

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
  LeggiParametriCatalogo(percorso, parametri, finestra.windowTitle());
  finestra.MostraParametri(parametri);
  finestra.ImpostaEtichette();
  finestra.BitBtn_Stampa->setVisible(stampa);
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  finestra.PageControl1->setCurrentWidget(finestra.TabSheet_Vis);
  platform::MostraModale(finestra);
  ScriviParametriCatalogo(percorso, finestra.LeggiParametri());
  return finestra.Scelto;
}

}  // namespace qo
