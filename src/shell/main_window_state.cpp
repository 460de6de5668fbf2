/*
 * Holds the flag for the open main window and its reset.
 */
#include "shell/main_window_state.h"

namespace qo {

bool FinestraPrincipaleAperta = false;

void AzzeraStatoFinestraPrincipaleAperta() {
  FinestraPrincipaleAperta = false;
}

}  // namespace qo
