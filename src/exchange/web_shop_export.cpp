#include "exchange/web_shop_export.h"

#include "platform/placeholder.h"

namespace qo {

void EsportaEcommerce(bool messaggio, bool conferma, int canale) {
  QO_NON_ANCORA_COSTRUITO("EsportaEcommerce");
}

}  // namespace qo
