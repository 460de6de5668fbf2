/*
 * Keeps one shared set of replaceable routines, built on first use with defaults that report
 * themselves as not installed. Resetting assigns fresh defaults into the same object, so
 * references already held stay valid but installed routines are lost.
 */
#include "printing/printing_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSottosistemiStampa ServiziNonInstallati() {
  ServiziSottosistemiStampa s;
  s.DatiFEDocumentoStampa = [](const Documento&) -> LettoreDatiFEStampa {
    QO_SERVIZIO_NON_INSTALLATO("DatiFEDocumentoStampa");
    // A callable reader, not an empty std::function, whose call would throw.
    return [](int) { return QString(); };
  };
  s.PreparaStampaVuoti = [](const QString&, int) {
    QO_SERVIZIO_NON_INSTALLATO("PreparaStampaVuoti");
  };
  s.RaggruppaRigheStampa = [](RigheDocumento&) {
    QO_SERVIZIO_NON_INSTALLATO("RaggruppaRigheStampa");
  };
  return s;
}

}  // namespace

ServiziSottosistemiStampa& ServiziStampa() {
  static ServiziSottosistemiStampa servizi = ServiziNonInstallati();
  return servizi;
}

void AzzeraServiziStampa() {
  ServiziStampa() = ServiziNonInstallati();
}

}  // namespace qo
