#include "retail/retail_sale.h"

#include "platform/placeholder.h"

namespace qo {

bool ApriVenditaDettaglio(bool vendita, bool scambio, int indice) {
  QO_NON_ANCORA_COSTRUITO("ApriVenditaDettaglio", vendita, scambio, indice);
  return false;
}

}  // namespace qo
