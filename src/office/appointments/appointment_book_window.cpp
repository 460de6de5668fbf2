#include "office/office_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriAppuntamenti(bool mese) {
  QO_NON_ANCORA_COSTRUITO("ApriAppuntamenti", mese);
}

}  // namespace qo
