/*
 * Holds one shared table of callbacks through which this code reaches windows it cannot call
 * directly. ServiziMagazzino hands the table out by reference, so assigning a member installs a
 * service for later callers. Until then the default bodies report that the service is missing, and
 * those with a result return false.
 */
#include "warehouse/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSuperioriMagazzino ServiziSuperioriMagazzinoNonInstallati() {
  ServiziSuperioriMagazzino s;
  s.ChiediNuovoTotale = [](const QString& caption, const QString&, double&, bool&, bool&, bool&,
                           bool, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ChiediNuovoTotale", caption);
    return false;
  };
  s.ScegliFileImportDettaglio = [](QString& file) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliFileImportDettaglio");
    file.clear();
    return false;
  };
  s.ParametriImportDettaglio = [] { QO_SERVIZIO_NON_INSTALLATO("ParametriImportDettaglio"); };
  s.ParametriEditorMerci = [](int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("ParametriEditorMerci", tipo);
    return false;
  };
  s.ScegliListino = [](bool& aggiorna, int&, bool, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliListino");
    aggiorna = false;
    return false;
  };
  s.AggiornaDettaglioAnagrafica = [](const QString&, QString&, bool&, bool, int) {
    QO_SERVIZIO_NON_INSTALLATO("AggiornaDettaglioAnagrafica");
    return false;
  };
  return s;
}

}  // namespace

ServiziSuperioriMagazzino& ServiziMagazzino() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static ServiziSuperioriMagazzino servizi = ServiziSuperioriMagazzinoNonInstallati();
  return servizi;
}

void AzzeraServiziMagazzino() {
  // Assigns into the same object, so references already handed out stay valid.
  ServiziMagazzino() = ServiziSuperioriMagazzinoNonInstallati();
}

}  // namespace qo
