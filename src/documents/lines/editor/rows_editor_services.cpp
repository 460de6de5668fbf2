#include "documents/lines/editor/rows_editor_services.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"

namespace qo {

void MostraArticoliIntestatario(bool righeDirette) {
  QO_NON_ANCORA_COSTRUITO("MostraArticoliIntestatario", righeDirette);
}

void RicercaArticoliSottoscorta(int modo) {
  QO_NON_ANCORA_COSTRUITO("RicercaArticoliSottoscorta", modo);
}

void DatiPrimaNotaDocumento() {
  QO_NON_ANCORA_COSTRUITO("DatiPrimaNotaDocumento");
}

void VisualizzaLogDocumento(int modo) {
  QO_NON_ANCORA_COSTRUITO("VisualizzaLogDocumento", modo);
}

// Without the under-stock quantities the row keeps its quantity.
QString QuantitaRiordinoArticolo(ELEM* articolo, const QString& quantita) {
  QO_NON_ANCORA_COSTRUITO("QuantitaRiordinoArticolo", quantita);
  return quantita;
}

}  // namespace qo
