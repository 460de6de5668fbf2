#include "documents/lines/saving/header_services.h"

#include "platform/placeholder.h"

namespace qo {

// Without the returnables summary of the rows editor the balance is kept as it is.
QString ConvertiRimanenzeVuoti(const QString& saldo) {
  QO_NON_ANCORA_COSTRUITO("ConvertiRimanenzeVuoti", saldo);
  return saldo;
}

void RicalcolaScadenzeDaAnagrafica() {
  QO_NON_ANCORA_COSTRUITO("RicalcolaScadenzeDaAnagrafica");
}

}  // namespace qo
