#include "printing/exchange_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziScambioDatiDocumenti ServiziScambioNonInstallati() {
  ServiziScambioDatiDocumenti s;
  s.EsportaDocumentoEdi = [](bool silenzioso, int tipoMessaggio) {
    QO_SERVIZIO_NON_INSTALLATO("EsportaDocumentoEdi", silenzioso, tipoMessaggio);
    return false;
  };
  s.EsportaFatturaEuritmo = [](const QString& codiceFornitore) {
    QO_SERVIZIO_NON_INSTALLATO("EsportaFatturaEuritmo", codiceFornitore);
    return false;
  };
  s.EsportaFilconadTracciato = [](const QString& parteNome, const QString& codiceFornitore,
                                  const QString& codiceCooperativa, bool silenzioso, int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("EsportaFilconadTracciato", parteNome, codiceFornitore,
                               codiceCooperativa, silenzioso, tipo);
    return false;
  };
  s.TipiTracciatoFilconad = [] {
    QO_SERVIZIO_NON_INSTALLATO("TipiTracciatoFilconad");
    return QStringList();
  };
  s.ApriTracciatiFilconad = [](int tipoDocumento, int bollettario) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTracciatiFilconad", tipoDocumento, bollettario);
  };
  s.ApriDatiMittenteEdi = [] { QO_SERVIZIO_NON_INSTALLATO("ApriDatiMittenteEdi"); };
  return s;
}

}  // namespace

ServiziScambioDatiDocumenti& ServiziScambioDati() {
  static ServiziScambioDatiDocumenti servizi = ServiziScambioNonInstallati();
  return servizi;
}

void AzzeraServiziScambioDati() {
  ServiziScambioDati() = ServiziScambioNonInstallati();
}

}  // namespace qo
