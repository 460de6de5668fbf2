#include "documents/store/document_store_services.h"

#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/placeholder.h"

namespace qo {

int CriterioDuplicatiDoc() {
  QO_NON_ANCORA_COSTRUITO("CriterioDuplicatiDoc");
  if (CriterioDuplicati > 0) return CriterioDuplicati;
  if (TipoDocAttivo == TipoDocOrdineCliente || TipoDocAttivo == TipoDocOrdineFornitore) return 3;
  if (TipoDocAttivo == TipoDocPreventivo) return 4;
  return 1;
}

QString TestoRifDocumento() {
  QO_NON_ANCORA_COSTRUITO("TestoRifDocumento");
  return QStringLiteral(" (") + (DocDiVendita() ? QLatin1Char('V') : QLatin1Char('A')) +
         QString::number(NumDocAttivo) + CarattereBollettario() + AnnoDueCifre(AnnoDocAttivo) +
         QLatin1Char(')');
}

// No sub-type tags yet: the tag is empty.
QString SottotipoDocXml() {
  QO_NON_ANCORA_COSTRUITO("SottotipoDocXml");
  return QString();
}

// The due dates are not read yet: the text is empty.
QString TestoScadenzeDoc(int larghezza) {
  QO_NON_ANCORA_COSTRUITO("TestoScadenzeDoc");
  return QString();
}

}  // namespace qo
