#include "warehouse/document_stock_services.h"

#include "documents/store/document_records.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "platform/placeholder.h"

#include <cstdlib>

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

// Without the personal lists every article keeps the price it was given.
QString PrezzoListinoPersonale(const QString& codice, const QString& predefinito) {
  QO_NON_ANCORA_COSTRUITO("PrezzoListinoPersonale", codice);
  return predefinito;
}

QString ScontoListinoPersonale(const QString& codice, const QString& predefinito) {
  QO_NON_ANCORA_COSTRUITO("ScontoListinoPersonale", codice);
  return predefinito;
}

int ListinoTipoPersonale(int codiceIntestatario, int indice) {
  QO_NON_ANCORA_COSTRUITO("ListinoTipoPersonale", codiceIntestatario, indice);
  return 6;
}

void CaricaListinoPersonale(int codiceIntestatario, bool avvisa) {
  QO_NON_ANCORA_COSTRUITO("CaricaListinoPersonale");
}

void AggiornaListiniPersonalizzati(int codiceIntestatario, int giorno, int mese, int anno) {
  QO_NON_ANCORA_COSTRUITO("AggiornaListiniPersonalizzati");
}

void RaggruppaRighe(int modo, bool conDescrizione) {
  QO_NON_ANCORA_COSTRUITO("RaggruppaRighe");
}

// The bills are not copied yet: each link is made positive again, keeping the bill it had.
void DuplicaDistinteRighe() {
  QO_NON_ANCORA_COSTRUITO("DuplicaDistinteRighe");
  for (ARTC* riga = RigheDocAttivo; riga != nullptr; riga = riga->Pasucc) {
    if (riga->REC.nRecDbase < 0) riga->REC.nRecDbase = std::abs(riga->REC.nRecDbase);
  }
}

}  // namespace qo
