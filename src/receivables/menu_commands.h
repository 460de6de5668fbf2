#pragma once

#include <QString>

namespace qo {

// Entry of the main window's menu commands served by receivables and payables (statements of
// account, due dates, payment kinds): voce is the objectName of the menu item or tool button.
// Returns true when the command was carried out (the caller then runs the refresh and the log line
// that follow a confirmed command).
bool EseguiComandoScadenze(const QString& voce);

}  // namespace qo

namespace qo {

// Option of the payments window "Visualizza tasto nel menu principale": the main window
// shows the quick-movement buttons "Reg. mov." of its E/Conto tool bar.
extern bool TastoRegMovimentoMenuOk;
// The globals of receivables and payables back to their start values: TastoRegMovimentoMenuOk. The
// tests call it before each test. The subsystem's globals are all in this file so far: a new one
// gets its start value here, and a file of the folder that gets globals of its own gets a reset
// called from here.
void AzzeraStatoScadenze();

}  // namespace qo

namespace qo {

struct RecArchivio;

// True when the options of the customers or suppliers registry assign the
// statement-of-account field (program field 31 for customers, 41 for suppliers) within the
// registry's fields.
bool CampiEstrattoContoPresenti(const RecArchivio* archivio);

}  // namespace qo
