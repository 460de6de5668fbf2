#pragma once

// Routines of the warehouse (price lists, bills of materials, multi-warehouse) that the rows
// editor calls and the warehouse does not give yet. Their owner is src/warehouse/; they move
// there, under the same names, when the warehouse builds them. Also the routines of the
// document store and of the registries that the row operations call and that are not built.

#include <QString>

namespace qo {

struct ELEM;
struct RecArchivio;

// --- Warehouse: multi-warehouse, personal price list, bills of materials.
// The "|" list of warehouse numbers, one item per selected row, that the multi-warehouse
// window leaves for the rows editor; empty while that window is not built.
QString ListaMagazziniRighe();
// The party's personal price list in the table window "Ricerca su Listino Personalizzato";
// the chosen article code, empty when none.
QString ScegliDaListinoPersonale(int codiceIntestatario);
// What the bill-of-materials editor asks the row to carry when it closes: its cost, the price
// made from it, and the cost as text.
struct RiportoDistinta {
  bool costo = false;
  bool prezzo = false;
  QString testoCosto;
};
extern RiportoDistinta RiportoDistintaBase;
// The bill-of-materials editor on the document's own bill of the article (record 99999999 for
// a new bill; the record saved comes back in it); true when confirmed. Not confirmed while
// the editor is not built.
bool ApriDistintaDocumento(RecArchivio* articoli, ELEM* articolo, int& record, int opzione);
// The same editor on the current article's own bill; true when confirmed.
bool ApriDistintaArticolo(RecArchivio* articoli, int opzione, int opzione2);
// Back to the start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoServiziMagazzinoDettaglio();

}  // namespace qo
