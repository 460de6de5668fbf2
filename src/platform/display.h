#pragma once

// The display the program runs on. `make run` with no display starts on Qt's VNC platform:
// there no desktop theme gives the fonts (Qt falls back to 12 points, where a desktop start
// has 9, and captions were cut) and no window manager places, maximises or resizes windows.

namespace qo::platform {

// A framebuffer platform (VNC and the like): the program's windows are the whole screen.
bool SchermoSenzaGestoreFinestre();

// On such a platform, the application font of a desktop start (the generic "Sans Serif" at
// 9 points), so that every window is laid out as on the desktop. Elsewhere nothing changes.
void UniformaCarattereAlDesktop();

}  // namespace qo::platform
