#include "registry/services/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSuperioriArchivi ServiziNonCostruiti() {
  ServiziSuperioriArchivi s;
  s.TabellaPrezzi = [](int numero, const QString& codice, const QString&, int tipo) {
    QO_NON_ANCORA_COSTRUITO("TabellaPrezzi", numero, codice, tipo);
    return numero;
  };
  return s;
}

}  // namespace

ServiziSuperioriArchivi& ServiziSuperiori() {
  static ServiziSuperioriArchivi servizi = ServiziNonCostruiti();
  return servizi;
}

void AzzeraServiziSuperiori() {
  ServiziSuperiori() = ServiziNonCostruiti();
}

}  // namespace qo
