#pragma once

#include <QString>

namespace qo {

// A program filter ("Descrizione|*.est|...") as the dialogs take it ("Descrizione (*.est);;...").
QString FiltroDialogo(const QString& filtro);

// Asks a folder, starting from the given one (the Dati folder when blank); the start folder when
// cancelled. With the system setting "previous folder selection" on, the file dialog stands in
// for the folder dialog and the chosen file's folder is the answer.
QString ScegliCartella(const QString& cartellaIniziale, const QString& titolo);

}  // namespace qo
