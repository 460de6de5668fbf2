#include "admin/data_tools.h"
#include "admin/start_services.h"

#include "platform/placeholder.h"

namespace qo {

void ConvertiDocumentiVersionePrecedente(bool cancella) {
  QO_NON_ANCORA_COSTRUITO("ConvertiDocumentiVersionePrecedente", cancella);
}

void ConvertiDatiVersione2() {
  QO_NON_ANCORA_COSTRUITO("ConvertiDatiVersione2");
}

void RiconvertiEstrattiConto() {
  QO_NON_ANCORA_COSTRUITO("RiconvertiEstrattiConto");
}

void ConvertiEstrattiContoVersionePrecedente(bool cancella) {
  QO_NON_ANCORA_COSTRUITO("ConvertiEstrattiContoVersionePrecedente", cancella);
}

void ConvertiDatiVersionePrecedente(bool cancella) {
  QO_NON_ANCORA_COSTRUITO("ConvertiDatiVersionePrecedente", cancella);
}

void ConvertiPrimaNotaMagazzinoAntica() {
  QO_NON_ANCORA_COSTRUITO("ConvertiPrimaNotaMagazzinoAntica");
}

void PrenotaConversioneEstrattiConto() {
  QO_NON_ANCORA_COSTRUITO("PrenotaConversioneEstrattiConto");
}

void ConvertiEstrattiContoAllAvvio() {
  QO_NON_ANCORA_COSTRUITO("ConvertiEstrattiContoAllAvvio");
}

}  // namespace qo
