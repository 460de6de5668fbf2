#include "admin/company_list.h"

namespace qo {

bool StessaPersonalizzazioneOk = false;
bool ScambioPerAziendaOk = false;

}  // namespace qo
