/*
 * Keeps one process-wide set of service callbacks, built on first use with bodies that report the
 * service as not installed; installing means assigning members through the returned reference.
 */
#include "printing/text/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziFinestreTesto ServiziFinestreTestoNonInstallati() {
  ServiziFinestreTesto s;
  s.EsportaGriglia = [](const platform::Griglia&, int colonne, int ultimaRiga, int primaRiga,
                        const QString& titolo, const QString&, bool) {
    QO_SERVIZIO_NON_INSTALLATO("EsportaGriglia", colonne, ultimaRiga, primaRiga, titolo);
  };
  s.ApriEmailTesto = [](const QString&) { QO_SERVIZIO_NON_INSTALLATO("ApriFinestraEmail"); };
  return s;
}

}  // namespace

ServiziFinestreTesto& ServiziTestoStampa() {
  static ServiziFinestreTesto servizi = ServiziFinestreTestoNonInstallati();
  return servizi;
}

void AzzeraServiziTestoStampa() {
  // Assigns into the existing object, so references already held stay valid.
  ServiziTestoStampa() = ServiziFinestreTestoNonInstallati();
}

}  // namespace qo
