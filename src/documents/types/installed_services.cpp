#include "documents/types/installed_services.h"

#include "documents/types/document_type_codes.h"
#include "platform/placeholder.h"

#include <algorithm>

namespace qo {

namespace {

ServiziSuperioriDocumenti ServiziNonCostruiti() {
  ServiziSuperioriDocumenti s;
  s.TipoDocAttivo = [] {
    QO_SERVIZIO_NON_INSTALLATO("TipoDocAttivo");
    return TipoDocPreventivo;
  };
  s.DocDiVendita = [] {
    QO_SERVIZIO_NON_INSTALLATO("DocDiVendita");
    return true;
  };
  s.NomeTipoDocSottotipo = [](int sottotipo) {
    QO_SERVIZIO_NON_INSTALLATO("NomeTipoDocSottotipo", sottotipo);
    return QString();
  };
  s.TestoSerieBollettario = [] {
    QO_SERVIZIO_NON_INSTALLATO("TestoSerieBollettario");
    return QString();
  };
  s.NomeFileSysDoc = [](int tipo) {
    QO_SERVIZIO_NON_INSTALLATO("NomeFileSysDoc", tipo);
    return QString();
  };
  s.ContributiORitenuteTestata = [] {
    QO_SERVIZIO_NON_INSTALLATO("ContributiORitenuteTestata");
    return false;
  };
  s.CaricaNomiDatiAggiuntivi = [](const QString& modulo, const QString& estensione, bool) {
    QO_SERVIZIO_NON_INSTALLATO("CaricaNomiDatiAggiuntivi", modulo, estensione);
    return 0;
  };
  return s;
}

}  // namespace

ServiziSuperioriDocumenti& ServiziDocumenti() {
  static ServiziSuperioriDocumenti servizi = ServiziNonCostruiti();
  return servizi;
}

void AzzeraServiziDocumenti() {
  ServiziDocumenti() = ServiziNonCostruiti();
}

bool TipoDocAttivoTra(std::initializer_list<int> tipi) {
  const int tipo = ServiziDocumenti().TipoDocAttivo();
  return std::find(tipi.begin(), tipi.end(), tipo) != tipi.end();
}

}  // namespace qo
