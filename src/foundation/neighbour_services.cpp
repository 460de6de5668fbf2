/*
 * Keeps one shared table of callbacks through which foundation code reaches routines of higher
 * subsystems, filled with default bodies until real ones are assigned. ServiziNonCostruiti builds
 * the defaults, ServiziVicini hands out the table by modifiable reference, and AzzeraServiziVicini
 * assigns fresh defaults over it, dropping whatever was installed.
 */
#include "foundation/neighbour_services.h"

#include "foundation/dates/dates.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSottosistemi ServiziNonCostruiti() {
  ServiziSottosistemi s;
  // The defaults return false or 0, which callers read as nothing printed, chosen or sent.
  s.StampaTesto = [](const TabellaTesto&, int, const QString&, QString&, int, int, int, int) {
    QO_SERVIZIO_NON_INSTALLATO("StampaTesto");
  };
  s.VisualizzaTesto = [](const QString&, const QString&, bool, bool) {
    QO_SERVIZIO_NON_INSTALLATO("VisualizzaTesto");
    return false;
  };
  s.ApriDatiSistema = [](int) { QO_SERVIZIO_NON_INSTALLATO("ApriDatiSistema"); };
  s.AvviaTeleassistenza = [] { QO_SERVIZIO_NON_INSTALLATO("AvviaTeleassistenza"); };
  s.OrdinaGriglia = [](platform::Griglia&, const QString&, int, int, int) {
    QO_SERVIZIO_NON_INSTALLATO("OrdinaGriglia");
    return false;
  };
  s.ScegliFraseNote = [](QString&) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliFraseNote");
    return false;
  };
  // The three names give usable text without reporting, since callers build other names from them.
  s.NomeElementiClienti = [] { return QStringLiteral("Clienti"); };
  s.NomeElementiFornitori = [] { return QStringLiteral("Fornitori"); };
  s.NomeElementiArticoli = [] { return QStringLiteral("Articoli"); };
  s.VisualizzaRecordDocumenti = [] { QO_SERVIZIO_NON_INSTALLATO("VisualizzaRecordDocumenti"); };
  s.ApriFinestraEmail = [](const QString& a, const QString&, const QString&, int tipoMail,
                           const QString&, const QString&, const QString&) {
    QO_SERVIZIO_NON_INSTALLATO("ApriFinestraEmail", a, tipoMail);
    return 0;
  };
  return s;
}

}  // namespace

ServiziSottosistemi& ServiziVicini() {
  // Built at the first call, so it does not depend on the initialisation order of other globals.
  static ServiziSottosistemi servizi = ServiziNonCostruiti();
  return servizi;
}

void AzzeraServiziVicini() {
  ServiziVicini() = ServiziNonCostruiti();
}

}  // namespace qo
