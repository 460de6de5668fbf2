#include "warehouse/document_stock_services.h"

#include "documents/store/document_records.h"
#include "platform/placeholder.h"

#include <cstdlib>

namespace qo {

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
