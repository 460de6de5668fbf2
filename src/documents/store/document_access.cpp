/*
 * Grants or refuses a document by comparing the user who inserted it with the active one, a test
 * made only while access control is on and the partial accesses contain DOC; the module look-up
 * simply forwards to ModuloAccessoTipo.
 */
#include "documents/store/document_access.h"

#include "documents/store/document.h"
#include "documents/types/document_types.h"
#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

bool AccessoDocumento(const Rec_TestFatt2v& testata) {
  if (!ControlloAccessiAttivo() || !AccessiParzialiUtente().contains(QStringLiteral("DOC")))
    return true;
  return testata.NumUtenteIns5 == NumUtenteAttivo;
}

bool AccessoDocumentoAvvisa(const Documento& doc) {
  const bool consentito = AccessoDocumento(doc.Testata.REC);
  if (!consentito) ErroreTradotto(QStringLiteral("Accesso al documento non autorizzato"));
  return consentito;
}

int ModuloAccessoDocumento(int tipoDocumento) {
  return ModuloAccessoTipo(tipoDocumento);
}

}  // namespace qo
