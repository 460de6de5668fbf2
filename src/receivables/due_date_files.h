#pragma once

// Due-date books: only the current book, which the foundation resets with the last-used
// values, is declared so far; the book files and lists belong to the receivables subsystem.

#include <QString>

namespace qo {

// The current due-date book, as four-digit text ("0001" to "9999"), and its description;
// every load, save and append of due dates works on the file of the current book. They start
// at the default book (ScadenzarioCodice, ScadenzarioArchivio of the last-used values).
extern QString ScadenzarioCorrente;
extern QString DescrScadenzarioCorrente;

}  // namespace qo
