#include "platform/state_reset.h"

#include "platform/file_io.h"
#include "platform/interaction_port.h"

namespace qo::platform {

void AzzeraStatoPiattaforma() {
  AzzeraStatoFileIO();
  AzzeraStatoInterazione();
}

}  // namespace qo::platform
