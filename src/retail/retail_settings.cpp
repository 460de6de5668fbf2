#include "retail/retail_settings.h"

namespace qo {

bool UtentiConPasswordOk = false;

}  // namespace qo
