#pragma once

// What the document rows need of the line services of the document store: the special
// row codes and the format of the packages column.

#include <QString>

namespace qo {

// True for a code that marks a special row: the subtotal prefix of the type or a code
// starting with "NOTE_INT".
bool CodiceRigaSpeciale(const QString& codice);
// Number-format code of the packages column: 17 when it holds the delivered quantity,
// else the quantity format.
int FormatoColonnaColli();

}  // namespace qo
