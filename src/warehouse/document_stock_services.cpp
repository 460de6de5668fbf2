#include "warehouse/document_stock_services.h"

#include "documents/store/document_records.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "platform/placeholder.h"
#include "warehouse/pricelists/personal_price_lists.h"


namespace qo {

bool CercaSegnaposti(const QString& testo) {
  static const char* const segnaposti[] = {"$NC", "$SC", "$PR", "$PC", "$IM", "$IV",
                                           "$CS", "$CM", "$CA", "$CB", "$CC", "$QT"};
  const QString t = testo.trimmed();
  for (const char* s : segnaposti)
    if (t.contains(QLatin1String(s))) return true;
  for (int n = 1; n <= 12; ++n)
    if (t.contains(SegnapostoColonnaPrezzo(n))) return true;
  return false;
}

QString PrezzoListinoPersonale(const QString& codice, const QString& predefinito) {
  return PrezzoPersonale(codice, predefinito);
}

QString ScontoListinoPersonale(const QString& codice, const QString& predefinito) {
  return ScontoPersonale(codice, predefinito);
}

int ListinoTipoPersonale(int codiceIntestatario, int indice) {
  QO_NON_ANCORA_COSTRUITO("ListinoTipoPersonale", codiceIntestatario, indice);
  return 6;
}

void RaggruppaRighe(int modo, bool conDescrizione) {
  QO_NON_ANCORA_COSTRUITO("RaggruppaRighe");
}

}  // namespace qo
