#pragma once

// The ways the search over all fields keeping only letters and digits reads a record
// (TestoCercatoNelRecord with soloLettereCifre): filtering the compact bytes with the
// processor's vector instructions when it has them, else expanding the record code by
// code. Both give the same answers; the tests compare them.

namespace qo {

// Whether the processor has the vector instructions of the filter.
bool FiltroLettereCifreDisponibile();
// Whether the search filters when it can (the default); false makes it expand, for the
// tests that compare the two ways. Not to be changed while searches run.
void UsaFiltroLettereCifre(bool usa);

}  // namespace qo
