/*
 * Keeps one shared table of services in a function-local static, built at first use with a default
 * body that reports the service as not installed, so it can be called before installation.
 */
#include "cashjournal/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSuperioriPrimaNota ServiziSuperioriPrimaNotaNonInstallati() {
  ServiziSuperioriPrimaNota s;
  s.ApriScadenzario = [](int registro, int, int) {
    QO_SERVIZIO_NON_INSTALLATO("ApriScadenzario", registro);
  };
  return s;
}

}  // namespace

ServiziSuperioriPrimaNota& ServiziPrimaNota() {
  static ServiziSuperioriPrimaNota servizi = ServiziSuperioriPrimaNotaNonInstallati();
  return servizi;
}

void AzzeraServiziPrimaNota() {
  ServiziPrimaNota() = ServiziSuperioriPrimaNotaNonInstallati();
}

}  // namespace qo
