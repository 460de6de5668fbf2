/*
 * Forwards the start-up question to ChiediAziendaAvvio, which reloads the stored company
 * parameters.
 */
#include "admin/company_start_choice.h"

#include "admin/company/company_list.h"

namespace qo {

bool ChiediAziendaAllAvvio() {
  return ChiediAziendaAvvio();
}

}  // namespace qo
