#pragma once

// The check for a newer program version, kept by the administration subsystem.

namespace qo {

// automatico 1 from start-up, 0 when the person asks; true when a newer version exists.
bool ControllaAggiornamenti(int automatico);

}  // namespace qo
