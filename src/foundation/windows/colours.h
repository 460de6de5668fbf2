#pragma once

// Colours kept as stored colour numbers (red + green * 256 + blue * 65536; negative values
// name a system colour): building one, a lighter or darker shade, the colour of a balance,
// and the window colours given to the main window's header gradient.

#include <QString>

namespace qo {

int ColoreRGB(int rosso, int verde, int blu);
// A lighter (positive change) or darker (negative change) shade of a colour value
// (red in the lowest byte, then green, then blue).
int CambiaLuminosita(int colore, int variazione);
// 255 (red) for a negative balance read with format code 10, 32768 (green) otherwise, 0
// for an empty text.
int ColoreSaldo(const QString& saldo);
// Gives the main window's header gradient the window colours ColoreGradChiaro and
// ColoreGradScuro.
void ColoriFinestreRete();

}  // namespace qo
