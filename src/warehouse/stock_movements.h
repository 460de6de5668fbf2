#pragma once

// Kinds of stock movement as the documents use them.

namespace qo {

// The kinds that take goods out of the warehouse: 3, 4, 5, 7 and 13.
bool MovimentoScarico(int tipo);

}  // namespace qo
