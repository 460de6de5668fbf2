/*
 * Holds the one set of services that the table windows call through ServiziTabelle. It starts with
 * default bodies, which report the missing service and return a harmless result, so callers need
 * no test for an empty function.
 */
#include "registry/tables/table_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziTabelleArchivi ServiziTabelleArchiviNonInstallati() {
  ServiziTabelleArchivi s;
  s.AzzeraCacheAliquotaIva = [] { QO_SERVIZIO_NON_INSTALLATO("AzzeraCacheAliquotaIva"); };
  s.CreaCodiceScadenze = [](const QString& iniziale, bool riporta, QString& risultato) {
    QO_SERVIZIO_NON_INSTALLATO("CreaCodiceScadenze", iniziale, riporta);
    // The code passed in comes back unchanged, so a caller that writes the result into a cell
    // loses nothing.
    risultato = iniziale;
  };
  s.ApriTabPagamenti = [](const QString& iniziale, QString& risultato) {
    QO_SERVIZIO_NON_INSTALLATO("ApriTabPagamenti", iniziale);
    risultato = iniziale;
    return false;
  };
  s.ScegliTipoIncasso = [](RecArchivio*, bool incassi, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliTipoIncasso", incassi);
    return QString();
  };
  s.ScegliFileConfigurazioni = [](const QString& titolo, const QString&, const QString&, int,
                                  const QString&, const QString& estensione,
                                  const QString& cartella) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliFileConfigurazioni", titolo, estensione, cartella);
    return false;
  };
  return s;
}

}  // namespace

ServiziTabelleArchivi& ServiziTabelle() {
  static ServiziTabelleArchivi servizi = ServiziTabelleArchiviNonInstallati();
  return servizi;
}

void AzzeraServiziTabelle() {
  // Assigns into the same object, so references already obtained from ServiziTabelle stay valid
  // and see the defaults.
  ServiziTabelle() = ServiziTabelleArchiviNonInstallati();
}

}  // namespace qo
