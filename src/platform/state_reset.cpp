#include "platform/state_reset.h"

#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

namespace qo::platform {

void AzzeraStatoPiattaforma() {
  AzzeraStatoFileIO();
  AzzeraStatoInterazione();
  AzzeraStatoProgrammiEsterni();
}

}  // namespace qo::platform
