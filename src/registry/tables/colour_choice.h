#pragma once

// The colour dialog, for a colour number (0xBBGGRR) and for the table window's colour button.

namespace qo::platform {
class Griglia;
}

namespace qo {

// The colour dialog on the start colour (negative: black); the start colour when cancelled.
int ScegliColore(int iniziale);
// The table window's colour button: the digits of the current cell give the start colour, the
// chosen one is written into it as TestoConColore gives it.
void InserisciColoreCella(platform::Griglia& griglia);

}  // namespace qo
