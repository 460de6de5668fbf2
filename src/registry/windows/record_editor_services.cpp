/*
 * Keeps one shared table of callable services and fills it with default bodies, so a caller can
 * invoke a member before a real routine has been assigned to it. The default bodies report the
 * call through the macro and then return false, null or nothing.
 */
#include "registry/windows/record_editor_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSchedaArchivio ServiziSchedaArchivioNonInstallati() {
  ServiziSchedaArchivio s;
  s.LeggiNomeLotto = [](const QString& proposto, const QString&, const QString&, int tipo,
                        QString& nome) {
    QO_SERVIZIO_NON_INSTALLATO("LeggiNomeLotto", proposto, tipo);
    // The proposal goes back unchanged even though the answer is false, so the caller's output
    // never keeps a stale name.
    nome = proposto;
    return false;
  };
  s.CercaArticoloCodice = [](const QString& testo, int tipo) -> ELEM* {
    QO_SERVIZIO_NON_INSTALLATO("CercaArticoloCodice", testo, tipo);
    return nullptr;
  };
  s.RegistraMovimentoAnagrafica = [](int tipo, int, int, const QString&, const QString&,
                                     const QString&, const QString& codice, double, double, int) {
    QO_SERVIZIO_NON_INSTALLATO("RegistraMovimentoAnagrafica", tipo, codice);
  };
  s.ApriTabellaDestPag = [](const QString&, const QString& nome, const QString& iniziale,
                            QString& risultato, int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTabellaDestPag", nome, tipo);
    risultato = iniziale;
    return false;
  };
  s.ApriTabPagamenti = [](const QString& iniziale, QString& risultato) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTabPagamenti", iniziale);
    risultato = iniziale;
    return false;
  };
  s.ApriTipiPagamento = [](const QString& nomeCampo, const QString&, const QString&, int, bool,
                           QString& scelto) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTipiPagamento", nomeCampo);
    scelto.clear();
    return false;
  };
  return s;
}

}  // namespace

ServiziSchedaArchivio& ServiziScheda() {
  // Built on the first call; callers receive a reference and assign members in place.
  static ServiziSchedaArchivio servizi = ServiziSchedaArchivioNonInstallati();
  return servizi;
}

void AzzeraServiziScheda() {
  // Assigns over the same object, so references obtained earlier stay valid and see the default
  // bodies again.
  ServiziScheda() = ServiziSchedaArchivioNonInstallati();
}

}  // namespace qo
