#include "printing/printing_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSottosistemiStampa ServiziNonInstallati() {
  ServiziSottosistemiStampa s;
  s.ArticoloComponenteDistinta = [](ARTC&, int tipoPdp) -> const ELEM* {
    QO_SERVIZIO_NON_INSTALLATO("ArticoloComponenteDistinta", tipoPdp);
    return nullptr;
  };
  s.DatoFatturaElettronicaStampa = [](int n, bool aggiorna) {
    QO_SERVIZIO_NON_INSTALLATO("DatoFatturaElettronicaStampa", n, aggiorna);
    return QString();
  };
  s.CaricaDatiFEStampa = [](const Documento&) { QO_SERVIZIO_NON_INSTALLATO("CaricaDatiFEStampa"); };
  s.RipristinaDatiFEStampa = [] { QO_SERVIZIO_NON_INSTALLATO("RipristinaDatiFEStampa"); };
  s.PreparaStampaVuoti = [](const QString&) { QO_SERVIZIO_NON_INSTALLATO("PreparaStampaVuoti"); };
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
