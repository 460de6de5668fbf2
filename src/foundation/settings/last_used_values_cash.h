#pragma once

// A last-used value of "qoultima.dat" (last_used_values.h) that only the touch receipt screen
// reads and writes, declared apart so that the files of that screen alone include it. Its line,
// default and reset are in the file's line table with the other values of the cash window.

namespace qo {

// 770: cash window: width of the left summary column (below 10: the default width)
extern int LarghezzaRiepilogoCassa;

}  // namespace qo
