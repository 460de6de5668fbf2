#pragma once

// The foundation's globals back to their start values. Each file of the foundation that
// holds globals (namespace-scope variables, statics that keep state between calls) has its
// own AzzeraStato… beside them, giving each the value it was declared with, and
// AzzeraStatoFondamenta calls them all. A new global gets its start value in its file's
// reset; a new file with globals gets a reset of its own, called from here.
//
// The tests call it before each test, so that every test starts from the state of a fresh
// process. The program never calls it: a company change re-initialises the foundation's
// settings through IniziaDatiProgr and keeps the folders, the logged-in user and the state
// of the run.

namespace qo {

void AzzeraStatoFondamenta();

}  // namespace qo
