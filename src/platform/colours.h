#pragma once

// Colours stored as numbers the way the Windows programs store them.

#include <QColor>

namespace qo::platform {

// A stored colour number: red in the low byte, then green, then blue (0x00BBGGRR). The high
// byte (a system colour's mark) is not looked at; what a negative number means is the caller's
// to decide before it gets here.
inline QColor ColoreDaBgr(int numero) {
  return QColor(numero & 0xFF, (numero >> 8) & 0xFF, (numero >> 16) & 0xFF);
}

// The stored number of a colour, the inverse of ColoreDaBgr.
inline int BgrDaColore(const QColor& colore) {
  return colore.red() | (colore.green() << 8) | (colore.blue() << 16);
}

}  // namespace qo::platform
