#include "einvoice/einvoice_commands.h"

#include "platform/placeholder.h"

namespace qo {

void ApriLinkControllo() {
  QO_NON_ANCORA_COSTRUITO("ApriLinkControllo");
}

void ApriConservazione(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriConservazione", tipoDocumento);
}

void ScaricaFeRicevuteDaPec() {
  QO_NON_ANCORA_COSTRUITO("ScaricaFeRicevuteDaPec");
}

void ImportaDocumento(int tipoDocumento, int modo, const QString& paginaHelp,
                      bool fatturaElettronica) {
  QO_NON_ANCORA_COSTRUITO("ImportaDocumento", tipoDocumento, modo, paginaHelp, fatturaElettronica);
}

}  // namespace qo
