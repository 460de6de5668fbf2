/*
 * Each entry point here hands its own name to the QO_NON_ANCORA_COSTRUITO macro, with the cancella
 * flag where it has one; the two that return bool then give false, meaning nothing was restored or
 * made.
 */
#include "admin/data_tools.h"

#include "platform/placeholder.h"

namespace qo {

void ApriEsportaArchivi() {
  QO_NON_ANCORA_COSTRUITO("ApriEsportaArchivi");
}

bool ApriRipristinaArchivi() {
  QO_NON_ANCORA_COSTRUITO("ApriRipristinaArchivi");
  return false;
}

bool ApriCopiaDatiAssistenza() {
  QO_NON_ANCORA_COSTRUITO("ApriCopiaDatiAssistenza");
  return false;
}

void ConvertiDocumentiVersionePrecedente(bool cancella) {
  QO_NON_ANCORA_COSTRUITO("ConvertiDocumentiVersionePrecedente", cancella);
}

void ConvertiDatiVersione2() {
  QO_NON_ANCORA_COSTRUITO("ConvertiDatiVersione2");
}

void RiconvertiEstrattiConto() {
  QO_NON_ANCORA_COSTRUITO("RiconvertiEstrattiConto");
}

}  // namespace qo
