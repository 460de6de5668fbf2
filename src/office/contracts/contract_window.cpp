#include "office/office_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriContratto(int modo, const QString& righe, const QString& scadenze, const QString& ordine,
                   ELEM* controparte, int numero, int anno) {
  QO_NON_ANCORA_COSTRUITO("ApriContratto", modo, righe, scadenze, ordine, numero, anno);
  (void)controparte;
}

}  // namespace qo
