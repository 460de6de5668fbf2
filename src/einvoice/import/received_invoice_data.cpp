#include "einvoice/import/received_invoice_data.h"

#include "platform/placeholder.h"

namespace qo {

DatiConservazioneAcquisto DatiConservazioneAcq(const Documento& doc) {
  QO_NON_ANCORA_COSTRUITO("DatiConservazioneAcq", doc.Numero);
  return {};
}

bool RegistraValidazioneAcq(const QString& record, const QString& fileValidazione) {
  QO_NON_ANCORA_COSTRUITO("RegistraValidazioneAcq", record, fileValidazione);
  return false;
}

}  // namespace qo
