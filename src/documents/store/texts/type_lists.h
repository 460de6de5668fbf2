#pragma once

// A window's list of the seven document types.

class QComboBox;

namespace qo {

// Fills the list with the seven types in order (VociTipiDocumento: item n is type n + 1) and
// selects tipo.
void RiempiTipiDocumento(QComboBox& elenco, int tipo);

}  // namespace qo
