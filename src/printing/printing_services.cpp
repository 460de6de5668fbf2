#include "printing/printing_services.h"

#include "platform/placeholder.h"

// The default body of a service: the shell installs the routine at start, so this runs only
// where the services were not installed.
#define QO_SERVIZIO_STAMPA_NON_INSTALLATO(nome, ...) \
  ::qo::platform::SegnalaNonCostruito(               \
      (nome), __FILE__, __LINE__ __VA_OPT__(, ::qo::platform::TestoArgomenti(__VA_ARGS__)))

namespace qo {

namespace {

ServiziSottosistemiStampa ServiziNonInstallati() {
  ServiziSottosistemiStampa s;
  s.ArticoloComponenteDistinta = [](ARTC&, int tipoPdp) -> const ELEM* {
    QO_SERVIZIO_STAMPA_NON_INSTALLATO("ArticoloComponenteDistinta", tipoPdp);
    return nullptr;
  };
  s.DatoFatturaElettronicaStampa = [](int n, bool aggiorna) {
    QO_SERVIZIO_STAMPA_NON_INSTALLATO("DatoFatturaElettronicaStampa", n, aggiorna);
    return QString();
  };
  s.CaricaDatiFEStampa = [](const Documento&) {
    QO_SERVIZIO_STAMPA_NON_INSTALLATO("CaricaDatiFEStampa");
  };
  s.RipristinaDatiFEStampa = [] { QO_SERVIZIO_STAMPA_NON_INSTALLATO("RipristinaDatiFEStampa"); };
  s.PreparaStampaVuoti = [](const QString&) {
    QO_SERVIZIO_STAMPA_NON_INSTALLATO("PreparaStampaVuoti");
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
