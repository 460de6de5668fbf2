#pragma once

// The sequence numbers of the last-used values ("qoultima.dat", last_used_values.h) kept as
// soon as a posting consumes them, apart from the whole file's save at the program's end.

namespace qo {

// Writes one integer value of the file (a number that a posting has just consumed:
// VenditaUltimoNumero, ScaricoUltimoNumero, CaricoUltimoNumero) into the own file at once, so
// that a program killed before its end does not hand the same number out again. Only that
// line of the file as it stands on disk changes; a missing or damaged own file is written
// whole (SaveUltima). A value that is no integer line of the file stops the program (a
// programming error). A file that cannot be written is reported and logged; returns whether
// it was written.
bool SalvaValoreUltima(const int& valore);

}  // namespace qo
