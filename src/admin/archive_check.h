#pragma once

// The archive integrity check, kept by the administration subsystem.

namespace qo {

// utente 1 when the person runs it, 0 from start-up (then it runs only when its own
// settings and the days since the last check ask for it).
void ControlloIntegritaArchivi(int utente);

}  // namespace qo
