#pragma once

#include <QString>

namespace qo {

// Entry of the main window's menu commands served by printing and layouts (registry listings,
// labels, modules, expiry checks): voce is the objectName of the menu item or tool button. Returns
// true when the command was carried out (the caller then runs the refresh and the log line that
// follow a confirmed command).
bool EseguiComandoStampa(const QString& voce);

}  // namespace qo
