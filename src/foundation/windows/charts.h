#pragma once

// What the charts share: the cycle of the series colours and the code of the marks style.

namespace qo {

// The next of the 24 chart colours, as a stored colour number. The cycle is kept for the
// run and advanced before each use, so the first call gives entry 1 and entry 0 follows
// entry 23.
int ColoreSuccessivo();
// The marks style of a chart, 0 to 7: percent + 2 * value + 4 * label.
int CodiceEtichetteGrafico(bool percentuale, bool valore, bool etichetta);

// Starts the cycle of ColoreSuccessivo again (AzzeraStatoFondamenta calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoGrafici();

}  // namespace qo
