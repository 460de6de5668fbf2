/*
 * Keeps one table of callable services for the process, built on the first call of ServiziVicini
 * with bodies that report the service as not built and return false where a result is due, until a
 * caller replaces members through the returned reference.
 */
#include "foundation/windows/neighbour_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSottosistemi ServiziNonCostruiti() {
  ServiziSottosistemi s;
  s.StampaTesto = [](platform::Griglia&, int, const QString&, QString&, int, int, int, int) {
    QO_NON_ANCORA_COSTRUITO("StampaTesto");
  };
  s.VisualizzaTesto = [](const QString&, const QString&, bool, bool) {
    QO_NON_ANCORA_COSTRUITO("VisualizzaTesto");
    return false;
  };
  s.ApriDatiSistema = [](int) { QO_NON_ANCORA_COSTRUITO("ApriDatiSistema"); };
  s.AvviaTeleassistenza = [] { QO_NON_ANCORA_COSTRUITO("AvviaTeleassistenza"); };
  s.OrdinaGriglia = [](platform::Griglia&, const QString&, int, int, int) {
    QO_NON_ANCORA_COSTRUITO("OrdinaGriglia");
    return false;
  };
  s.ScegliFraseNote = [](QString&) {
    QO_NON_ANCORA_COSTRUITO("InserisciFraseManuale");
    return false;
  };
  return s;
}

}  // namespace

ServiziSottosistemi& ServiziVicini() {
  static ServiziSottosistemi servizi = ServiziNonCostruiti();
  return servizi;
}

// Replaces the whole table, so a service installed earlier has to be installed again.
void AzzeraServiziVicini() { ServiziVicini() = ServiziNonCostruiti(); }

}  // namespace qo
