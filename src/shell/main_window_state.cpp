#include "shell/main_window_state.h"

namespace qo {

bool FinestraPrincipaleAperta = false;

}  // namespace qo
