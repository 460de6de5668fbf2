#include "documents/store/document_access.h"

#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

bool AccessoDocumento() {
  if (!ControlloAccessiAttivo() || !AccessiParzialiUtente().contains(QStringLiteral("DOC")))
    return true;
  return TestataDocAttiva.REC.NumUtenteIns5 == NumUtenteAttivo;
}

bool AccessoDocumentoAvvisa() {
  const bool consentito = AccessoDocumento();
  if (!consentito) ErroreTradotto(QStringLiteral("Accesso al documento non autorizzato"));
  return consentito;
}

int ModuloAccessoDocumento(int tipoDocumento) {
  switch (tipoDocumento) {
    case 1:
      return 6;
    case 2:
      return 5;
    case 3:
      return 19;
    case 4:
      return 4;
    case 5:
      return 9;
    case 6:
      return 21;
    case 7:
      return 20;
    default:
      return AvvisoTipoNonCorrispondente(4);
  }
}

}  // namespace qo
