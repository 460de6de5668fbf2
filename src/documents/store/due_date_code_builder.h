#pragma once

// The due-date code builder window.

#include <QString>

namespace qo {

// Opens the builder; the result starts as the initial text and, with riporta set and the
// person's "Riporta", becomes the code built.
void CreaCodiceScadenze(const QString& iniziale, bool riporta, QString& risultato);

}  // namespace qo
