/*
 * Keeps one process-wide set of replaceable functions, filled on first use with default bodies
 * that report the missing service, so a caller can invoke a member before anything has been
 * installed.
 */
#include "registry/windows/search_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziRicercaArchivi ServiziRicercaArchiviNonInstallati() {
  ServiziRicercaArchivi s;
  s.VisualizzaAlbero = [](RecArchivio*, ELEM*) { QO_SERVIZIO_NON_INSTALLATO("VisualizzaAlbero"); };
  s.GestioneConfigurazioni = [](const QString& caption, const QString&, const QString& cartella,
                                const QString& tipo, const QString&, const QString&, const QString&,
                                bool, bool, bool) {
    QO_SERVIZIO_NON_INSTALLATO("GestioneConfigurazioni", caption, cartella, tipo);
    return QString();
  };
  return s;
}

}  // namespace

ServiziRicercaArchivi& ServiziRicerca() {
  static ServiziRicercaArchivi servizi = ServiziRicercaArchiviNonInstallati();
  return servizi;
}

void AzzeraServiziRicerca() {
  // Assigns into the same object, so references obtained earlier from ServiziRicerca stay valid
  // and see the defaults.
  ServiziRicerca() = ServiziRicercaArchiviNonInstallati();
}

}  // namespace qo
