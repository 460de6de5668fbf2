#pragma once

// The result viewer of a stored history file and the saved-configurations window.

#include "printing/configurations/configurations_window.h"
#include "printing/text/result_viewer_window.h"
#include "printing/text/text_preview_window.h"

#include <QString>

class QTextEdit;

namespace qo {

// The saved-configurations list window (TFormScNfil) used for the file choices in place of
// the standard dialogs: true when the person chose a file, its full name in NomeFileScelto.
// flags are those of ScegliFile (SceltaFileSalva, SceltaFileSenzaSostituzione); the window
// offers the platform's file dialog and no deletion.
bool ScegliFileConfigurazioni(const QString& titolo, const QString& pulsante,
                              const QString& nomeIniziale, int flags, const QString& filtro,
                              const QString& estensione, const QString& cartella);

}  // namespace qo
