/*
 * Keeps one table of replaceable functions through which printing and the document output reach
 * the data-exchange routines. The table is built on first use with default bodies that report the
 * service as not installed. Callers get a reference to that same object, so a function assigned by
 * one caller is the one the next caller runs, and the reset writes the defaults back over it.
 */
#include "printing/exchange_services.h"

#include "documents/store/document.h"
#include "platform/placeholder.h"

namespace qo {

namespace {

// The bool services answer false here; for EsportaDocumentoEdi that tells a batch to stop at its
// first document.
ServiziScambioDatiDocumenti ServiziScambioNonInstallati() {
  ServiziScambioDatiDocumenti s;
  s.EsportaDocumentoEdi = [](const Documento& doc, bool silenzioso, int tipoMessaggio) {
    QO_SERVIZIO_NON_INSTALLATO("EsportaDocumentoEdi", doc.Numero, silenzioso, tipoMessaggio);
    return false;
  };
  s.EsportaFatturaEuritmo = [](const Documento& doc, const QString& codiceFornitore) {
    QO_SERVIZIO_NON_INSTALLATO("EsportaFatturaEuritmo", doc.Numero, codiceFornitore);
    return false;
  };
  s.EsportaFilconadTracciato = [](const Documento& doc, const QString& parteNome,
                                  const QString& codiceFornitore, const QString& codiceCooperativa,
                                  bool silenzioso, int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("EsportaFilconadTracciato", doc.Numero, parteNome, codiceFornitore,
                               codiceCooperativa, silenzioso, tipo);
    return false;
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
