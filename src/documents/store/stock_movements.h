#pragma once

// The classes of the warehouse movement kinds (TpMovPN): 0-2 loads, 3-5 sales, 6-7
// production, 8-11 current-quantity changes, 12-13 moves between warehouses. The warehouse's
// journal and the store's texts (the counterpart tag of a movement) read them.

namespace qo {

bool MovimentoCarico(int tipo);      // 0, 1, 2
bool MovimentoVendita(int tipo);     // 3, 4, 5
bool MovimentoProduzione(int tipo);  // 6, 7
// The kinds that take goods out of the warehouse: 3, 4, 5, 7 and 13.
bool MovimentoScarico(int tipo);

}  // namespace qo
