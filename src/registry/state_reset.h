#pragma once

// The registry's globals back to their start values. Each file of the registry that holds
// globals (namespace-scope variables, statics that keep state between calls) has its own
// AzzeraStato… beside them, giving each the value it was declared with; the two routines
// below call them all. A new global gets its start value in its file's reset; a new file
// with globals gets a reset of its own, called from here (from the company part when its
// state belongs to the company's data).

namespace qo {

// What belongs to the data of the company in use and is not loaded again with the new
// company's registries: the record files left open, the lookup table loaded last (a file of
// that company), its categories, the search history the search window shows, the record
// editor's archive, element and record and the preset values queued for an insertion. The
// company change calls it once the registries of the company left are closed.
void AzzeraStatoArchiviAzienda();

// Everything: the company part, the four registries (freed), the options, counters and
// flags of the registry and its shared windows (freed). The tests call it before each test.
void AzzeraStatoArchivi();

}  // namespace qo
