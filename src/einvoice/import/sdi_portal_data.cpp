/*
 * Runs the import window modally on a summary's rows and copies its list back even when nothing
 * was imported.
 */
#include "einvoice/import/sdi_portal_data.h"

#include "einvoice/import/sdi_portal_window.h"
#include "platform/interaction_port.h"

namespace qo {

bool ImportaDatiSdiPortale(QList<QStringList>& riepilogo, int tipoDocumento) {
  TFormDati_Sdi finestra(riepilogo, tipoDocumento);
  platform::MostraModale(finestra);
  riepilogo = finestra.Elenco().righe;
  return finestra.Importato();
}

}  // namespace qo
