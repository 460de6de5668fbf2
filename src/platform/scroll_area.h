#pragma once

// Scrolling where a window must: a part of a window that shows whole when there is room and
// scrolls when the window is smaller than that part needs (a 1024x700 screen).

class QScrollArea;
class QWidget;

namespace qo::platform {

// A scroll area named `nome` around `contenuto`, which keeps its minimum size and grows with
// the area; no frame of its own.
QScrollArea* AreaScorrevole(QWidget* genitore, const char* nome, QWidget* contenuto);

// The same for a row of controls: it scrolls sideways only, and its height is the row's
// with room for the scroll bar.
QScrollArea* RigaScorrevole(QWidget* genitore, const char* nome, QWidget* riga);

}  // namespace qo::platform
