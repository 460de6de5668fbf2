#pragma once

// Numbers written as fixed digits without separator, as the fixed-record exchange files
// want them.

#include <QString>

namespace qo {

// The value rounded to d decimals as its whole part "0"-filled on the left to i digits
// followed by exactly d decimal digits, no separator; with segno, "+" (from 0 up) or "-" in
// front and the digits of the absolute value. A value within 0.0000009 of zero gives blanks
// over the whole width (1 + i + d with segno, else i + d). A whole part longer than i digits
// is written in full (the caller checks the width); without segno a negative value keeps
// its "-" in front of the digits.
QString FormattaCifreFisse(bool segno, int interi, int decimali, double valore);

}  // namespace qo
