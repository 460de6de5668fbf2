/*
 * Keeps one shared set of callable services, built on first use with default bodies that only
 * report the missing service; AzzeraServiziCodiciMovimento puts those defaults back.
 */
#include "registry/windows/movement_code_services.h"

#include "platform/placeholder.h"

namespace qo {

namespace {

ServiziCodiciMovimentoArchivi ServiziCodiciMovimentoArchiviNonInstallati() {
  ServiziCodiciMovimentoArchivi s;
  s.ImpostaContoAttivo = [](const QString& descrizione) {
    QO_SERVIZIO_NON_INSTALLATO("ImpostaContoAttivo", descrizione);
  };
  // The empty text counts as no choice, so Button_CodMovClick leaves its cell unchanged.
  s.ScegliCodMov = [](bool, bool, bool) {
    QO_SERVIZIO_NON_INSTALLATO("ScegliCodMov");
    return QString();
  };
  return s;
}

}  // namespace

ServiziCodiciMovimentoArchivi& ServiziCodiciMovimento() {
  static ServiziCodiciMovimentoArchivi servizi = ServiziCodiciMovimentoArchiviNonInstallati();
  return servizi;
}

void AzzeraServiziCodiciMovimento() {
  ServiziCodiciMovimento() = ServiziCodiciMovimentoArchiviNonInstallati();
}

}  // namespace qo
