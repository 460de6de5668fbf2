#pragma once

// The ways the search over all fields reads a record (TestoCercatoNelRecord): with the
// processor's vector instructions when it has them (the letters and digits filtered from the
// compact bytes, or a text looked for in the compact bytes 64 at a time), else expanding the
// record code by code or looking in the compact bytes a place at a time. All give the same
// answers; the tests compare them.

namespace qo {

// Whether the processor has the vector instructions of the filter.
bool FiltroLettereCifreDisponibile();
// Whether the search uses the vector instructions when it can (the default); false makes it
// take the other ways, for the tests that compare them. Not to be changed while searches run.
void UsaFiltroLettereCifre(bool usa);
// Whether the search uses them now (available, and not turned off by UsaFiltroLettereCifre).
bool FiltroLettereCifreInUso();

}  // namespace qo
