/*
 * Keeps one set of callbacks for the whole program, built on first use from default bodies that
 * report the service as not installed. Callers receive the set by reference, so a member assigned
 * through it serves the later calls; the reset assigns fresh defaults over whatever was installed.
 */
#include "document_header/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziDettaglioPerTestata ServiziNonInstallatiTestata() {
  ServiziDettaglioPerTestata s;
  s.AggiornaTitoloDettaglio = [] { QO_SERVIZIO_NON_INSTALLATO("AggiornaTitoloDettaglio"); };
  s.ConvertiRimanenzeVuoti = [](const QString& saldo) {
    QO_SERVIZIO_NON_INSTALLATO("ConvertiRimanenzeVuoti", saldo);
    // Handed back unconverted, so the caller still gets a text.
    return saldo;
  };
  s.RicalcolaScadenzeDaAnagrafica = [] {
    QO_SERVIZIO_NON_INSTALLATO("RicalcolaScadenzeDaAnagrafica");
  };
  s.CancellaFattura = [](int tipo, bool soloAggiornamenti, bool, int numero, int, int) {
    QO_SERVIZIO_NON_INSTALLATO("CancellaFattura", tipo, soloAggiornamenti, numero);
  };
  s.CancellaDdt = [](int tipo, bool soloAggiornamenti, bool, int numero, int, int) {
    QO_SERVIZIO_NON_INSTALLATO("CancellaDdt", tipo, soloAggiornamenti, numero);
  };
  return s;
}

}  // namespace

ServiziDettaglioPerTestata& ServiziDettaglioTestata() {
  static ServiziDettaglioPerTestata servizi = ServiziNonInstallatiTestata();
  return servizi;
}

void AzzeraServiziDettaglioTestata() {
  ServiziDettaglioTestata() = ServiziNonInstallatiTestata();
}

}  // namespace qo
