/*
 * Keeps the single set of services that the booking card calls, created with default bodies at the
 * first request. Callers get a reference, so installing or resetting a service takes effect
 * everywhere.
 */
#include "office/appointments/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziAgenda ServiziAgendaNonInstallati() {
  ServiziAgenda s;
  s.NuovoDocumentoCliente = [](int tipoDoc, int passo, ELEM*, QString& numero, QString& data) {
    QO_SERVIZIO_NON_INSTALLATO("ApriGestioneDocumento", tipoDoc, passo);
    // Empty texts tell the card that no invoice was made.
    numero.clear();
    data.clear();
  };
  return s;
}

}  // namespace

ServiziAgenda& ServiziPrenotazioni() {
  static ServiziAgenda servizi = ServiziAgendaNonInstallati();
  return servizi;
}

void AzzeraServiziPrenotazioni() {
  ServiziPrenotazioni() = ServiziAgendaNonInstallati();
}

}  // namespace qo
