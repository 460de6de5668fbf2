/*
 * Sorts movement kinds by number into classes that may overlap: 7 is both production and outgoing,
 * 13 just outgoing.
 */
#include "documents/store/stock_movements.h"

namespace qo {

bool MovimentoCarico(int tipo) {
  return tipo >= 0 && tipo <= 2;
}

bool MovimentoVendita(int tipo) {
  return tipo >= 3 && tipo <= 5;
}

bool MovimentoProduzione(int tipo) {
  return tipo == 6 || tipo == 7;
}

bool MovimentoScarico(int tipo) {
  return MovimentoVendita(tipo) || tipo == 7 || tipo == 13;
}

}  // namespace qo
