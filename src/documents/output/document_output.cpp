/*
 * Keeps UltimoPdfCreato empty: the reset and a print request both clear it, so no earlier value
 * survives.
 */
#include "documents/output/document_output.h"

#include "platform/placeholder.h"

namespace qo {

QString UltimoPdfCreato;

void AzzeraStatoUscitaDocumento() {
  UltimoPdfCreato.clear();
}

void ApriStampaDocumenti(int tipo, int numero, int operazione, ElemElencoDoc* elenco, int azione) {
  QO_NON_ANCORA_COSTRUITO("ApriStampaDocumenti");
  UltimoPdfCreato.clear();
}

}  // namespace qo
