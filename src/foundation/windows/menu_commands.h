#pragma once

#include <QString>

namespace qo {

// Entry of the main window's menu commands served by the foundation's shared windows (calculator,
// log viewer, parameter search, access control, help and information pages, about window): voce is
// the objectName of the menu item or tool button. Returns true when the command was carried out
// (the caller then runs the refresh and the log line that follow a confirmed command).
bool EseguiComandoFondamenta(const QString& voce);
// Whether the item's command is served by a window of the foundation (not a placeholder).
bool ComandoFondamentaCostruito(const QString& voce);

}  // namespace qo
