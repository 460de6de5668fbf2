/*
 * Keeps one table of services in a function-local static, built at first use with its default
 * bodies; a reset assigns a fresh default table, so installed functions are dropped while
 * references to the table stay valid.
 */
#include "documents/store/installed_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziSuperioriArchivioDoc ServiziNonInstallatiArchivioDoc() {
  ServiziSuperioriArchivioDoc s;
  s.VociModalitaPagamentoFE = [] {
    QO_SERVIZIO_NON_INSTALLATO("VociModalitaPagamentoFE");
    return QStringList();
  };
  return s;
}

}  // namespace

ServiziSuperioriArchivioDoc& ServiziArchivioDocumenti() {
  static ServiziSuperioriArchivioDoc servizi = ServiziNonInstallatiArchivioDoc();
  return servizi;
}

void AzzeraServiziArchivioDocumenti() {
  ServiziArchivioDocumenti() = ServiziNonInstallatiArchivioDoc();
}

}  // namespace qo
