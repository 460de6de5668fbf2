#pragma once

namespace qo {

// True when one of the three backup folders is enabled and its last backup is older than
// its interval in days.
bool SalvataggioDovuto();

}  // namespace qo
