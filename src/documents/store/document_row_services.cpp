#include "documents/store/document_row_services.h"

#include "foundation/settings/system_settings.h"
#include "platform/placeholder.h"

namespace qo {

// Only the internal-notes prefix is known until the subtotal prefix of the type exists.
bool CodiceRigaSpeciale(const QString& codice) {
  QO_NON_ANCORA_COSTRUITO("CodiceRigaSpeciale");
  return codice.startsWith(QStringLiteral("NOTE_INT"));
}

// The packages column holds packages until the delivered-quantity choice exists.
int FormatoColonnaColli() {
  QO_NON_ANCORA_COSTRUITO("FormatoColonnaColli");
  return CodFormatoQuantita;
}

}  // namespace qo
