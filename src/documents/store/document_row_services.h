#pragma once

// What the document rows need of the line services of the document store: the special
// row codes.

#include <QString>

namespace qo {

// True for a code that marks a special row: the subtotal prefix of the type or a code
// starting with "NOTE_INT".
bool CodiceRigaSpeciale(const QString& codice);

}  // namespace qo
