/*
 * Keeps one shared, replaceable set of retail sale functions, whose default reports the missing
 * service and returns false.
 */
#include "document_lines/lists/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziVenditaPerRighe ServiziNonInstallatiVendita() {
  ServiziVenditaPerRighe s;
  s.ApriVenditaDettaglio = [](bool vendita, bool scambio, int indice) {
    QO_SERVIZIO_NON_INSTALLATO("ApriVenditaDettaglio", vendita, scambio, indice);
    return false;
  };
  return s;
}

}  // namespace

ServiziVenditaPerRighe& ServiziVenditaRighe() {
  // Built at the first call and returned by reference, so an installed function serves later
  // callers.
  static ServiziVenditaPerRighe servizi = ServiziNonInstallatiVendita();
  return servizi;
}

void AzzeraServiziVenditaRighe() {
  ServiziVenditaRighe() = ServiziNonInstallatiVendita();
}

}  // namespace qo
