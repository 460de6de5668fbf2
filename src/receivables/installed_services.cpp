/*
 * Holds the one set of callbacks used by the statement-of-account window, each starting with a
 * default body. ServiziEstrattoConto returns the set by reference, so installing a service means
 * assigning to its member, and the reset overwrites the same object.
 */
#include "receivables/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziFinestraEstrattoConto ServiziFinestraEstrattoContoNonInstallati() {
  ServiziFinestraEstrattoConto s;
  s.VisualizzaDocumentoEC = [](int tipo, int anno, int serie, int numero) {
    QO_SERVIZIO_NON_INSTALLATO("VisualizzaDocumentoEC", tipo, anno, serie, numero);
  };
  s.MostraRigheDocumentiEC = [](platform::Griglia&, int tipo, const QList<QList<int>>& documenti,
                                std::int32_t codice, bool conNumeri) {
    QO_SERVIZIO_NON_INSTALLATO("MostraRigheDocumentiEC", tipo, int(documenti.size()), codice,
                               conNumeri);
    return 0;
  };
  return s;
}

}  // namespace

ServiziFinestraEstrattoConto& ServiziEstrattoConto() {
  // A function-local static is built on the first call, so start-up order does not matter.
  static ServiziFinestraEstrattoConto servizi = ServiziFinestraEstrattoContoNonInstallati();
  return servizi;
}

void AzzeraServiziEstrattoConto() {
  ServiziEstrattoConto() = ServiziFinestraEstrattoContoNonInstallati();
}

}  // namespace qo
