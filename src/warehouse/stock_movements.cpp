/*
 * Classifies a kind by its number alone; unlisted or negative kinds give false.
 */
#include "warehouse/stock_movements.h"

namespace qo {

bool MovimentoScarico(int tipo) {
  switch (tipo) {
    case 3:
    case 4:
    case 5:
    case 7:
    case 13:
      return true;
    default:
      return false;
  }
}

}  // namespace qo
