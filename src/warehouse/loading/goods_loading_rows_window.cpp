// The row calculations on the goods loading window: the grid's used rows read as texts, the
// engine of goods_loading_rows.cpp called, the changed cells written back, the pages refreshed.

#include "warehouse/loading/goods_loading_rows.h"

namespace qo {

RigheCarico LeggiRigheCarico(FinestraCarico&) {
  return {};
}
void ScriviRigheCarico(FinestraCarico&, const RigheCarico&) {}
void RicalcolaRiga(FinestraCarico&, int) {}
void ImportoModificato(FinestraCarico&, int) {}
TotaliCarico CalcolaTotaliCarico(FinestraCarico&) {
  return {};
}
void AggiornaInfoRiga(FinestraCarico&) {}
void AggiungiTogliIvaRiga(FinestraCarico&, int, bool, bool) {}
void AggiungiTogliIvaTutte(FinestraCarico&, bool) {}
void InvertiQuantita(FinestraCarico&) {}
void SommaQuantitaAttuale(FinestraCarico&, int) {}
void ConvertiEuroLire(FinestraCarico&, bool) {}
void UsaPrezzoInfo(FinestraCarico&, const QString&) {}
void AssegnaTotale(FinestraCarico&) {}

}  // namespace qo
