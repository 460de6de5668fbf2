#pragma once

// The import of sales recorded off line, kept by the retail subsystem.

namespace qo {

// modo 0 from start-up, 1 when the person opens it; acts only in the on-line mode.
void ImportaDatiOffLine(int modo);

}  // namespace qo
