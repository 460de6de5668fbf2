#pragma once

// The system settings window, kept by the administration subsystem.

namespace qo {

// Opens the window on the given page after the access check of module 17.
void ApriDatiSistema(int pagina);

}  // namespace qo
