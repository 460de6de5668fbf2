#include "documents/store/document_store_services.h"

#include "foundation/logs.h"
#include "foundation/messages.h"
#include "platform/placeholder.h"
#include "registry/registry_services.h"

namespace qo {

Rec_TestFatt2v TestataDocAttiva;
int TipoDocAttivo = 0;

// No document-type names can be configured yet: every name is the default one.
QString NomePreventivi() {
  QO_NON_ANCORA_COSTRUITO("NomePreventivi");
  return QStringLiteral("Preventivi");
}

QString NomeDdtOppure(const QString& predefinito, const QString& alternativa, bool vendite) {
  QO_NON_ANCORA_COSTRUITO("NomeDdtOppure");
  return vendite && !alternativa.isEmpty() ? alternativa : predefinito;
}

QString NomeFattureOppure(const QString& predefinito, bool vendite) {
  QO_NON_ANCORA_COSTRUITO("NomeFattureOppure");
  return predefinito;
}

QString NomeOrdiniEsteso(bool vendite) {
  QO_NON_ANCORA_COSTRUITO("NomeOrdiniEsteso");
  return vendite ? QStringLiteral("Lavori-Anticipazioni")
                 : QStringLiteral("Ordini ") + NomeElementiFornitori();
}

int SegnalaTipoDocumento(int n) {
  QO_NON_ANCORA_COSTRUITO("SegnalaTipoDocumento");
  const QString testo = QStringLiteral("Attenzione! Il tipo documento non corrisponde (T=") +
                        QString::number(TipoDocAttivo) + QStringLiteral(" n=") +
                        QString::number(n) + QLatin1Char(')');
  ScriviErroreDebug(testo, 0);
  MostraErrore(testo);
  return n;
}

}  // namespace qo
