#pragma once

// The office tools' globals back to their start values: the mail outcome flags, the last
// subject sent and the registry element of the e-mail window. A new global of the office tools
// gets its start value here.

namespace qo {

void AzzeraStatoUfficio();

}  // namespace qo
