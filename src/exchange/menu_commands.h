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
// The data exchange's globals back to their start values: FormatoEdi. The tests call it before each
// test. The subsystem's globals are all in this file so far: a new one gets its start value here,
// and a file of the folder that gets globals of its own gets a reset called from here.
void AzzeraStatoScambio();

}  // namespace qo
