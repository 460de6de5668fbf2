#pragma once

// The shell's globals back to their start values. Each file of the shell that holds
// globals (namespace-scope variables, statics that keep state between calls) has its own
// AzzeraStato… beside them, giving each the value it was declared with, and
// AzzeraStatoShell calls them all. A new global gets its start value in its file's reset;
// a new file with globals gets a reset of its own, called from here.
//
// The tests call it before each test. A company change keeps the shell's state: the flag of
// a change with user management, the main window and the run's schedule belong to the run,
// and IniziaDatiGlobali sets again what follows the company (the working year, the month
// card, the daily backup and the web-shop schedule).

namespace qo {

void AzzeraStatoShell();

}  // namespace qo
