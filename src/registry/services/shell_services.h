#pragma once

// Services of the registry subsystem that the shell calls at start and from its windows:
// the category tables, the folder choice and the remote-support launcher.

#include <QString>

namespace qo {

// Loads the category settings file "CatAnalV.dat" of the archives folder into the category
// tables; with conteggio the load counter is raised.
void CaricaCategorie(bool conteggio);

// Asks a folder, starting from the given one; the start folder when cancelled.
QString ScegliCartella(const QString& cartellaIniziale, const QString& titolo);

// Starts the remote-support program, or opens the remote-support address.
void AvviaTeleassistenza();

}  // namespace qo
