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
// The party's personal price list in the table window "Ricerca su Listino Personalizzato";
// the chosen article code, empty when none.
QString ScegliDaListinoPersonale(int codiceIntestatario);

}  // namespace qo
