/*
 * Holds the two flags shared with the sale window and answers its register calls: each call goes
 * to the placeholder macro, and those with a result return false, so the caller sees no receipt
 * sent and no takings registered.
 */
#include "retail/fiscal_register.h"

#include "document_header/current_document.h"
#include "platform/placeholder.h"

namespace qo {

bool ChiusoDaAnteprima = false;
bool ScontrinoScaricaMagazzinoOk = false;

void AzzeraStatoRegistratoreCassa() {
  ChiusoDaAnteprima = false;
  ScontrinoScaricaMagazzinoOk = false;
}

bool StampaScontrinoFiscale(const QString& testoTotale, const QString& codiceFiscale,
                            const QString& codiceLotteria, int& tipoPagamento, int chiamata) {
  QO_NON_ANCORA_COSTRUITO("StampaScontrinoFiscale", testoTotale, codiceFiscale, codiceLotteria,
                          tipoPagamento, chiamata);
  // No receipt sent: the row list is freed as the caller expects after a receipt.
  LiberaRigheDoc();
  // The rows are already freed on false too, so a caller cannot retry with the same list.
  return false;
}

void ChiusuraGiornalieraCassa() {
  QO_NON_ANCORA_COSTRUITO("ChiusuraGiornalieraCassa");
}

void ChiusuraGiornalieraRch() {
  QO_NON_ANCORA_COSTRUITO("ChiusuraGiornalieraRch");
}

bool ApriRiepilogoIncassi() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoIncassi");
  return false;
}

}  // namespace qo
