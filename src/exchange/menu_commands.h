#pragma once

#include <QString>

namespace qo {

// Entry of the main window's menu commands served by data exchange (FILCONAD layouts, EURITMO
// data): voce is the objectName of the menu item or tool button. Returns true when the command was
// carried out (the caller then runs the refresh and the log line that follow a confirmed command).
bool EseguiComandoScambio(const QString& voce);

}  // namespace qo

namespace qo {

// EDI format setting of the EDI settings window: 9 selects the EURITMO files.
extern int FormatoEdi;

}  // namespace qo
