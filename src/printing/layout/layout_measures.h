#pragma once

// Measures of the print layouts (positions, lengths, sizes and steps of items, labels and
// codes) as the layout windows show them in their cells and fields.

#include <QString>

namespace qo {

// The measure with two decimals at most, only those it needs (number-format code 11), and
// empty for a zero, so that an unused measure leaves its cell blank.
QString TestoMisura(double valore);

}  // namespace qo
