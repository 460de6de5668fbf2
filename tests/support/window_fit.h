#pragma once

// Whether a window fits the screens the program runs on and shows every caption whole: the
// window inside a 1280x800 screen at its size, able to shrink to the 1024x700 VNC screen
// (scrolling inside where it must), no named control outside the window or its container,
// and every label, button, check box, group title, line edit, combo box and spin box, and the
// window title, wide enough for the text it shows.

#include <QString>
#include <QStringList>

class QWidget;

namespace qo::test {

// The client area a window may take on each screen: the screen less a title bar.
inline constexpr int kLarghezzaSchermo = 1280;
inline constexpr int kAltezzaSchermo = 800 - 30;
inline constexpr int kLarghezzaVnc = 1024;
inline constexpr int kAltezzaVnc = 700 - 30;

// The faults of the window as it stands (shown offscreen first when it is not), one line each,
// "control: what" ; empty when it fits. Every page of its tab widgets is looked at in turn.
QStringList DifettiAdattamento(QWidget& finestra);

}  // namespace qo::test
