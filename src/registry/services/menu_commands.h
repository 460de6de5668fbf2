#pragma once

#include <QString>

namespace qo {

// Entry of the main window's menu commands served by the registry archives (record editor,
// structure and field windows, tables, categories, files and folders): voce is the objectName of
// the menu item or tool button. Returns true when the command was carried out (the caller then runs
// the refresh and the log line that follow a confirmed command).
bool EseguiComandoArchivi(const QString& voce);
// Whether the item's command opens a window of the registry archives (not a placeholder).
bool ComandoArchiviCostruito(const QString& voce);

}  // namespace qo
