#include "documents/store/menu_names.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/services/menu_names.h"

namespace qo {

QString NomeTrasfOrdini(bool vendite) {
  QO_NON_ANCORA_COSTRUITO("NomeTrasfOrdini");
  return vendite ? QStringLiteral("nei Lavori") : QStringLiteral("negli Ordini");
}

QString NomeTrasfDdt(bool vendite) {
  QO_NON_ANCORA_COSTRUITO("NomeTrasfDdt");
  return vendite ? QStringLiteral("nelle Fatture Proforma") : QStringLiteral("nei &DdT");
}

QString NomeTrasfFatture(bool vendite) {
  QO_NON_ANCORA_COSTRUITO("NomeTrasfFatture");
  Q_UNUSED(vendite);
  return QStringLiteral("nelle &Fatture");
}

bool CategorieComuniOk() {
  return CampoLogicoPresente(ArchivioFornitori, 38);
}

}  // namespace qo
