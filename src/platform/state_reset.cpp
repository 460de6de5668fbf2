/*
 * Runs the resets of file access, I/O observer, interaction, external programs, mail and serial
 * port one after another, with no condition between them.
 */
#include "platform/state_reset.h"

#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/io_events.h"
#include "platform/mail/smtp_client.h"
#include "platform/serial_port.h"

namespace qo::platform {

void AzzeraStatoPiattaforma() {
  AzzeraStatoFileIO();
  AzzeraOsservatoreIO();
  AzzeraStatoInterazione();
  AzzeraStatoProgrammiEsterni();
  AzzeraStatoMail();
  AzzeraStatoPortaSeriale();
}

}  // namespace qo::platform
